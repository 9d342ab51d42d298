// The server's menus, hue pickers, name answers and text prompts through the dispatch table:
// which window opens, what a second request does, and short packets that change nothing.
#include <string>
#include <tuple>

#include "gump/controls/input_control.h"
#include "gump/controls/pickers.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/object_handles.h"
#include "testkit/cursor_picker_packet_writer.h"
#include "tests/net/handlers/pick_a_player_field.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "windows/character/pickers/hue_gump.h"
#include "windows/world/overlays/name_label_gump.h"
#include "world/speech/speech_line.h"
#include "world/view/local_target.h"

namespace {

using handlertest::Bytes;

// Feeds packets built by the testkit writers to Dispatch, then reads the gump list, the modal
// gump, the control waiting for a target or the bytes sent back. The gump list, modal gump,
// targeting state and pending prompt are shared by the whole process, so the fixture clears them
// after each test that uses it. A separate test pins the writers' byte layouts, which the cut
// sizes further down rely on.
constexpr uint32_t kOther = 0x00000200;

// For the three ids listed, bytes 1 and 2 hold the packet length, high byte first. It is rewritten
// so that the declared length agrees with the shortened packet and the handler meets missing
// fields rather than a wrong length. A menu cut to 20 bytes gets 0, 20. The high byte is set to 0,
// so sizes must stay below 256.
Bytes Cut(Bytes packet, size_t size) {
    packet.resize(size);
    if (size >= 3 && (packet[0] == 0x7C || packet[0] == 0x98 || packet[0] == 0x9A)) {
        packet[1] = 0;
        packet[2] = static_cast<uint8_t>(size);
    }
    return packet;
}

class PickerPromptPackets : public handlertest::WorldHandlerTest {
protected:
    void TearDown() override {
        SetObjectHandlesShown(false, false);
        // The modal gump is unset before the loop deletes the windows, so the modal pointer is not
        // left on a deleted gump. The loop asks for the list's head each time and ends only
        // because deleting a gump takes it off that list.
        SetModalGump(nullptr);
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        ClearPendingServerPrompt();
        EndTargeting();
        SetLocalTargetHandler(0, nullptr);
        handlertest::WorldHandlerTest::TearDown();
    }

    template <typename T>
    int32_t Count() const {
        // Only top-level gumps are walked, not their children, and the dynamic_cast also counts
        // classes derived from T.
        int32_t n = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            n += dynamic_cast<T*>(g) != nullptr;
        }
        return n;
    }
};

TEST(PickerPromptPacketWriters, LayThePacketsOutInNetworkOrder) {
    // The length 19 is 12 bytes up to and including the entry count (id, length, serial, menu id,
    // title length, one title character, count), plus 7 for the entry: two 16-bit numbers, a text
    // length and "ab".
    EXPECT_EQ(testkit::WriteMenuPacket(0x01020304, 0x0506, "T", {{0x10, 0x20, "ab"}}),
              (Bytes{0x7C, 0, 19, 1, 2, 3, 4, 5, 6, 1, 'T', 1, 0, 0x10, 0, 0x20, 2, 'a', 'b'}));
    EXPECT_EQ(testkit::WriteHuePickerPacket(0x01020304, 0x0506, 0x0708),
              (Bytes{0x95, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(testkit::WriteAsciiPromptPacket(1, 2, 3, "q"),
              (Bytes{0x9A, 0, 17, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 'q', 0}));
    EXPECT_EQ(testkit::WriteNamePacket(7, "Al").size(), 37u);
    EXPECT_EQ(testkit::WriteUnicodePromptPacket(1, 2, 3, u"q").size(), 23u);
}

TEST_F(PickerPromptPackets, AMenuOpensTheTextMenuOrTheObjectPicker) {
    struct Case {
        const char* name;
        Bytes packet;
        int32_t textMenus, objectPickers;
        bool modal;
    } cases[] = {
        {"first graphic 0: a modal text menu, whatever follows",
         testkit::WriteMenuPacket(0x11, 3, "Choose", {{0, 0, "one"}, {0x0EED, 5, "two"}}), 1, 0,
         true},
        {"a graphic first: the object picker",
         testkit::WriteMenuPacket(0x12, 4, "Pick", {{0x0EED, 5, "axe"}, {0, 0, ""}}), 0, 1, false},
        {"no entries: nothing", testkit::WriteMenuPacket(0x13, 5, "Empty", {}), 0, 0, false},
        {"entries past the packet: nothing",
         Cut(testkit::WriteMenuPacket(0x14, 6, "Cut", {{0, 0, "one"}, {0, 0, "two"}}), 20), 0, 0,
         false},
    };
    // In the first two cases the second entry is of the opposite kind, so only the first entry's
    // graphic can decide the window. In the cut case the header with the title "Cut" takes 14
    // bytes and the first entry 8, so 20 bytes end inside the first entry's text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(c.packet);
        EXPECT_EQ(Count<CStringPickerGump>(), c.textMenus);
        EXPECT_EQ(Count<CObjPickerGump>(), c.objectPickers);
        CGump* top = GetTopLevelGumps();
        EXPECT_EQ(GetModalGump() != nullptr, c.modal);
        if (c.modal) {
            EXPECT_EQ(GetModalGump(), top);
            EXPECT_EQ(static_cast<CStringPickerGump*>(top)->menuId, 3);
        }
        // Windows are removed after each case, because the counts above expect only what the
        // current packet opened.
        SetModalGump(nullptr);
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
    }
}

// A second request for the same serial keeps the open window with its old reply value, 7 and not
// 8, and only brings it back onto the screen. Another serial gets a window of its own. The last
// packet has 8 of its 9 bytes, so half of the graphic is missing.
TEST_F(PickerPromptPackets, OneHuePickerPerSerial) {
    Dispatch(testkit::WriteHuePickerPacket(0x40000001, 7, 0x0EED));
    ASSERT_EQ(Count<CHueGump>(), 1);
    auto* first = static_cast<CHueGump*>(GetTopLevelGumps());
    EXPECT_EQ((std::tuple(first->serial, first->replyValue, first->graphic)),
              (std::tuple(0x40000001u, uint16_t{7}, uint16_t{0x0EED})));
    first->x = 5000;  // off the screen
    Dispatch(testkit::WriteHuePickerPacket(0x40000001, 8, 0x0EEE));
    EXPECT_EQ(Count<CHueGump>(), 1);
    EXPECT_LT(first->x, 5000);
    EXPECT_EQ(first->replyValue, 7);
    Dispatch(testkit::WriteHuePickerPacket(0x40000002, 8, 0x0EEE));
    EXPECT_EQ(Count<CHueGump>(), 2);
    Dispatch(Cut(testkit::WriteHuePickerPacket(0x40000003, 8, 0x0EEE), 8));
    EXPECT_EQ(Count<CHueGump>(), 2);
}

TEST_F(PickerPromptPackets, ANameFillsTheWaitingFieldAndTheNameLabel) {
    world.Mobile(kOther, 400, 1002, 1001);
    SetObjectHandlesShown(true, true);
    CGump* handle = FindObjectHandle(kOther);
    ASSERT_NE(handle, nullptr);
    auto* label = static_cast<CNameLabelGump*>(handle);

    // No field waits: only the label. A name of 30 characters without a NUL is cut there.
    Dispatch(testkit::WriteNamePacket(kOther, std::string(30, 'x') + "overflow"));
    EXPECT_EQ(label->name, std::string(30, 'x'));
    // Another serial's name leaves the label alone; a packet without its serial is dropped.
    Dispatch(testkit::WriteNamePacket(0x300, "Elsewhere"));
    Dispatch(Cut(testkit::WriteNamePacket(kOther, "Short"), 6));
    EXPECT_EQ(label->name, std::string(30, 'x'));
    // A field waiting for the picked player takes the name as well, and stops waiting.
    handlertest::PickAPlayerField field;
    // The double click makes the field the target request control; without it the name packet
    // would reach only the label.
    field.OnDoubleClickRelease();
    ASSERT_EQ(GetTargetRequestControl(), &field);
    Dispatch(testkit::WriteNamePacket(kOther, "Mira"));
    EXPECT_EQ(label->name, "Mira");
    EXPECT_EQ(std::string(field.Text()), "Mira");
    EXPECT_EQ(GetTargetRequestControl(), nullptr);
}

TEST_F(PickerPromptPackets, TheLatestPromptIsTheOneAnswered) {
    CTextPrompt prompt;
    auto reply = [&](const Bytes& first, const Bytes& second) {
        Dispatch(first);
        Dispatch(second);
        // Sent() keeps growing over the test, so the size before the reply marks where the reply's
        // own bytes begin. Both prompts are dispatched before the answer, so the second must have
        // replaced the first.
        const size_t before = Sent().size();
        EXPECT_TRUE(prompt.IsServerPromptPending());
        prompt.SendPromptReply(1, "ok");
        const Bytes all = Sent();
        EXPECT_FALSE(prompt.IsServerPromptPending());
        return Bytes(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    };
    // An 8-bit prompt after a UTF-16 one is answered in 8 bits, with its own serial and id.
    EXPECT_EQ(reply(testkit::WriteUnicodePromptPacket(0x11, 0x22, 0, u"Name?"),
                    testkit::WriteAsciiPromptPacket(0x33, 0x44, 0, "Rename?")),
              (Bytes{0x9A, 0, 18, 0, 0, 0, 0x33, 0, 0, 0, 0x44, 0, 0, 0, 1, 'o', 'k', 0}));
    // And a UTF-16 prompt after an 8-bit one in UTF-16.
    const Bytes wide = reply(testkit::WriteAsciiPromptPacket(0x33, 0x44, 0, "Rename?"),
                             testkit::WriteUnicodePromptPacket(0x55, 0x66, 0, u"Name?"));
    // The size is asserted first because the iterators below reach up to byte 11. Bytes 3 to 6
    // hold the serial and 7 to 10 the prompt id.
    ASSERT_GE(wide.size(), 11u);
    EXPECT_EQ(wide[0], 0xC2);
    EXPECT_EQ(Bytes(wide.begin() + 3, wide.begin() + 11), (Bytes{0, 0, 0, 0x55, 0, 0, 0, 0x66}));

    // A prompt without its type is dropped.
    Dispatch(Cut(testkit::WriteAsciiPromptPacket(0x77, 0x88, 0, "Cut"), 13));
    Dispatch(Cut(testkit::WriteUnicodePromptPacket(0x77, 0x88, 0, u"Cut"), 13));
    // The replies above left no prompt pending, so one found here could only come from the cut
    // packets.
    EXPECT_FALSE(prompt.IsServerPromptPending());
}

}  // namespace
