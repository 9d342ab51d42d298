// The escalation dialog, opened from the call page's menu and driven by the mouse and keys: the
// typed note drawn, the 0xEF escalation and the page call's help-queue command, cancelling, and the
// dialog's resize.
#include <string>

#include "chat/help/call_page_menu.h"
#include "chat/help/escalate_gump.h"
#include "chat/help/help_call.h"
#include "chat/help/help_queue.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump_system.h"
#include "testkit/chat_packet_writer.h"
#include "tests/chat/conference/chat_fixture.h"
#include "tests/chat/help/call_menu.h"

namespace chattest {
namespace {

using testkit::HelpCallFields;
using testkit::HelpCallPacket;

// Drives the escalation dialog end to end: a help call packet is dispatched, Escalate is chosen
// from the call page's menu, and the dialog is then worked by clicks at offsets from its opening
// corner and by keys. The tests read the dialog's fields, the shown pixels and the exact bytes
// sent. Escalate() has to run first in a test, since it opens the dialog and clears what was sent
// before it. The fixture saves and restores the global customer mark that a dispatched call
// changes.
constexpr int32_t kLeft = 170, kTop = 90;
// Virtual-key codes, given to KeyDown; characters, and also Backspace, Tab, Enter and Escape, go
// through HandleGameKey instead.
constexpr uint32_t kVkLeft = 0x25, kVkHome = 0x24, kVkDelete = 0x2E, kVkEnd = 0x23;

class EscalateTest : public ChatTest {
protected:
    void AddData() override {
        // Each group of art has its own solid colour, so a pixel read back from the screen tells
        // which part was drawn there. The drawing test relies on 0x0A00 for the background and
        // 0x0E00 for the divider.
        for (uint32_t art = 2080; art <= 2083; ++art) {
            harness.AddSolidGumpArt(art, 300, 40, 0x0A00);
        }
        for (uint32_t art = 2071; art <= 2076; ++art) {
            harness.AddSolidGumpArt(art, 30, 20, 0x0B00);
        }
        harness.AddSolidGumpArt(2094, 16, 8, 0x0C00);
        harness.AddSolidGumpArt(2095, 16, 8, 0x0C10);
        harness.AddSolidGumpArt(31, 8, 8, 0x0D00);
        // The height of 4 matters: the drawing test counts 4 divider rows.
        for (uint32_t art = 92; art <= 94; ++art) {
            harness.AddSolidGumpArt(art, 8, 4, 0x0E00);
        }
        harness.AddSolidGumpArt(2516, 20, 20, 0x0F00);
    }
    void SetUp() override {
        ChatTest::SetUp();
        savedCustomer_ = HelpQueueCustomerSerial;
    }
    void TearDown() override {
        HelpQueueCustomerSerial = savedCustomer_;
        // The calls are forgotten while the chat fixture is still up, so the check below sees that
        // the dialog went with them and was not just swept away by the base teardown.
        ShutdownHelpCalls();
        EXPECT_EQ(Dialog(), nullptr) << "forgetting the calls closes the dialog";
        ChatTest::TearDown();
    }
    static CEscalateGump* Dialog() {
        // Walks the top-level list from its head and returns the first escalation dialog, or null
        // when none is open; no pointer is kept between calls.
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsEscalateGump()) {
                return static_cast<CEscalateGump*>(g);
            }
        }
        return nullptr;
    }
    // The call's page and its Escalate item chosen; the dialog's own sends follow.
    CEscalateGump* Escalate(const HelpCallFields& fields) {
        Dispatch(HelpCallPacket(fields));
        ChooseFromCallPageMenu(harness, "Escalate");
        // Choosing the item sends bytes of its own, so they are dropped here and Sent() then holds
        // only what the dialog sends. A failed ASSERT inside the menu helper returns only from
        // that helper, so callers must still check the result for null.
        ResetSent();
        return Dialog();
    }
    void Type(std::u16string_view text) {
        for (char16_t unit : text) {
            HandleGameKey(unit);
        }
    }
    // Holds only at the opening height of 300; the button moves with the bottom edge.
    void Send() { harness.Click(kLeft + 65 + 5, kTop + 240 + 5); }

private:
    uint32_t savedCustomer_ = 0;
};

TEST_F(EscalateTest, TheTypedNoteEscalatesTheCall) {
    CEscalateGump* dialog = Escalate({});
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(GetCallPage(), nullptr) << "the page waits for the dialog";
    EXPECT_EQ(dialog->reason, 14);
    EXPECT_EQ(dialog->x, kLeft);
    EXPECT_EQ(dialog->height, 300);

    // The click on the note area is what starts editing and takes the keyboard focus.
    harness.Click(kLeft + 20, kTop + 150);
    EXPECT_EQ(GetKeyboardFocus(), dialog);
    EXPECT_EQ(dialog->editing, 1);
    Type(u"Hi");
    harness.Frame();
    Send();
    // 13 bytes in all, as the length 0x000D says: the reason as the text "14" with its zero, then
    // the note's byte count, 4, high byte first, then two units low byte first. The note has no
    // closing zero here, unlike the help-queue form.
    const Bytes expected{0x12, 0x00, 0x0D, 0xEF, '1', '4', 0, 0x00, 0x04, 'H', 0, 'i', 0};
    EXPECT_EQ(Sent(), expected);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(GetCallPage(), nullptr) << "sending closes the call page";
}

TEST_F(EscalateTest, APageCallEscalatesThroughTheHelpQueue) {
    HelpCallFields page;
    page.id = kPageCall;
    page.idText = "Q7";
    ASSERT_NE(Escalate(page), nullptr);
    harness.Click(kLeft + 20, kTop + 150);
    Type(u"up");
    Send();
    const Bytes sent = Sent();
    // The ID text, the command word, then the reason and the note, each with its byte count and
    // the zero unit.
    const Bytes golden{0x12, 0,   33,  0xF7, 'Q', '7', 0, 0,   8,   'E', 'S',
                       'C',  'A', 'L', 'A',  'T', 'E', 0, 6,   '1', 0,   '4',
                       0,    0,   0,   0,    6,   'u', 0, 'p', 0,   0,   0};
    // The lengths add up to 33: 4 for the header and subcommand, 3 for "Q7" and its zero, 2 + 8
    // for the command word, which has no zero, and 2 + 6 twice for "14" and "up", where 6 is three
    // 2-byte units with the zero unit counted.
    EXPECT_EQ(sent, golden);
    EXPECT_EQ(GetCallPage(), nullptr);
}

TEST_F(EscalateTest, AFrameDrawsTheStripDividerAndNote) {
    CEscalateGump* dialog = Escalate({});
    ASSERT_NE(dialog, nullptr);
    // Counts the pixels in the note area that are not background. Only comparisons between counts
    // are used, so the font's exact shapes do not matter.
    const auto changed = [&] {
        int32_t count = 0;
        for (int32_t y = kTop + 60; y < kTop + 230; ++y) {
            for (int32_t x = kLeft + 90; x < kLeft + dialog->width - 70; ++x) {
                count += harness.ShownPixel(x, y) != 0x0A00;
            }
        }
        return count;
    };
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(kLeft + 5, kTop + 5), 0x0A00) << "the background strip";
    int32_t ruleRows = 0;
    for (int32_t y = kTop + 60; y < kTop + 230; ++y) {
        // Looks down a single column, so the total is the divider's height; a second divider would
        // make it 8.
        ruleRows += harness.ShownPixel(kLeft + 50, y) == 0x0E00;
    }
    EXPECT_EQ(ruleRows, 4) << "one divider under the heading";
    const int32_t heading = changed();
    EXPECT_GT(heading, 0) << "the heading";

    harness.Click(kLeft + 20, kTop + 150);
    Type(u"WW");
    harness.Frame();
    const int32_t typed = changed();
    EXPECT_GT(typed, heading) << "the note and its caret";
    // Escape ends editing but keeps the text, so the count drops by the caret alone.
    HandleGameKey(27);
    harness.Frame();
    EXPECT_LT(changed(), typed) << "no caret once editing ends";
}

TEST_F(EscalateTest, CancelClosesOnlyTheDialog) {
    ASSERT_NE(Escalate({}), nullptr);
    harness.Click(kLeft + 190 + 5, kTop + 240 + 5);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_NE(GetCallPage(), nullptr);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EscalateTest, KeysEditTheNoteWhileEditing) {
    CEscalateGump* dialog = Escalate({});
    ASSERT_NE(dialog, nullptr);
    Type(u"ignored");
    EXPECT_TRUE(dialog->note.empty()) << "keys wait for a click";

    harness.Click(kLeft + 20, kTop + 150);
    Type(u"abc");
    // Left puts the caret between b and c, so Backspace takes the b and leaves "ac".
    harness.KeyDown(kVkLeft);
    HandleGameKey(8);  // Backspace
    EXPECT_EQ(dialog->note, u"ac");
    // Home goes before the a and Delete takes it, leaving "c".
    harness.KeyDown(kVkHome);
    harness.KeyDown(kVkDelete);
    EXPECT_EQ(dialog->note, u"c");
    harness.KeyDown(kVkEnd);
    HandleGameKey(9);  // Tab is ignored
    // Enter is stored in the note as a carriage return.
    HandleGameKey(13);
    Type(u"d");
    EXPECT_EQ(dialog->note, u"c\rd");

    // The note takes 254 characters and no more.
    Type(std::u16string(300, u'x'));
    // Three units were there already, so 251 of the 300 are taken and the rest are dropped.
    EXPECT_EQ(dialog->note.size(), kEscalateNoteMax);
    harness.Frame();
    EXPECT_GT(dialog->scrollMax, 0) << "a long note scrolls";
    EXPECT_GT(dialog->scrollOffset, 0) << "the view follows the caret";

    HandleGameKey(27);
    EXPECT_EQ(dialog->editing, 0);
    EXPECT_EQ(GetKeyboardFocus(), nullptr);
    Type(u"y");
    EXPECT_EQ(dialog->note.size(), kEscalateNoteMax);
}

TEST_F(EscalateTest, TheResizeHandleChangesOnlyTheHeight) {
    CEscalateGump* dialog = Escalate({});
    ASSERT_NE(dialog, nullptr);
    const int32_t width = dialog->width;
    // The screen size is global, so it is saved here and put back at the end of the test.
    const int32_t screenW = GetScreenWidth(), screenH = GetScreenHeight();
    SetScreenSize(800, 600);
    const int32_t handleX = kLeft + 137 + 4;
    // The handle (3 pixels over the bottom) opens the outline; the pointer's place in the dialog
    // is its new size.
    const auto drag = [&](int32_t toY) {
        // The handle's place is worked out from the current height, so the drag can be repeated
        // after each resize. At height 300 the press lands at y 381.
        harness.Click(handleX, kTop + dialog->height - 8 - 3 + 2);
        harness.MoveMouse(handleX + 30, toY);
        harness.Tick();
        harness.LeftUp(handleX + 30, toY);
    };
    drag(kTop + 260);
    EXPECT_EQ(dialog->width, width);
    EXPECT_EQ(dialog->height, 260);
    // The buttons in the lower half follow the bottom edge.
    harness.Click(kLeft + 65 + 5, kTop + 200 + 5);
    // At height 260 the Send button sits 40 higher, at 200 instead of 240.
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(Sent().empty());

    // Never below 220.
    dialog = Escalate({});
    // Sending destroyed the first dialog, so the pointer had to be taken anew from Escalate.
    drag(kTop + 100);
    EXPECT_EQ(dialog->height, kEscalateMinHeight);
    // Nor past 20 pixels above the bottom of the screen.
    drag(kTop + 580);
    // The drag asks for 580, but 600 - 90 - 20 leaves 490.
    EXPECT_EQ(dialog->height, 600 - kTop - 20);
    SetScreenSize(screenW, screenH);
}

}  // namespace
}  // namespace chattest
