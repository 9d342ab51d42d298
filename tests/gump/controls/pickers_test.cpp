// The server's dialogs and the bytes they answer with, on every way of closing; and the
// pick-a-player field with its name request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw/colour.h"
#include "gump/controls/input_control.h"
#include "gump/controls/pickers.h"
#include "gump/controls/text_field.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/cursor.h"
#include "net/handlers/picker_packets.h"
#include "platform/input_state.h"
#include "testkit/art_writer.h"
#include "testkit/byte_writer.h"
#include "tests/gump/controls/control_fixture.h"
#include "world/objects/mobile.h"
#include "world/view/local_target.h"

namespace {

using controltest::ControlTest;
using controltest::RecordingWindow;
using controltest::SentPackets;
using Bytes = std::vector<uint8_t>;

// Static arts (graphic + 0x4000) of these widths; graphic 9 has none.
constexpr uint16_t kWide = 1, kNarrow = 2, kTiny = 3, kNoArt = 9;

// The tests open a dialog, close it in some way, and compare the bytes left in the send queue.
// Arts need to be added before OpenData, which writes them to the data files.
class PickerTest : public ControlTest {
protected:
    void SetUp() override {
        harness.AddSolidGumpArt(2320, 300, 130, 0x2320);
        for (uint32_t art : {5002u, 5003u}) {
            harness.AddSolidGumpArt(art, 12, 12, static_cast<uint16_t>(art));
        }
        for (uint32_t art = 5100; art <= 5108; ++art) {
            harness.AddSolidGumpArt(art, 4, 4, 0x5100);
        }
        for (uint32_t art : {5200u, 5201u, 5042u, 5043u, 1141u, 1142u, 1143u, 1144u, 1145u, 1146u,
                             1147u, 1148u, 1149u}) {
            harness.AddSolidGumpArt(art, 30, 16, static_cast<uint16_t>(art));
        }
        harness.AddSolidGumpArt(1140, 400, 240, 0x1140);
        // The widths 44 and 8 also place the items: in a strip starting at x 40 the first covers
        // 40 to 83 and the second 84 to 91. Click positions below are worked out from this.
        AddStatic(kWide, 44);
        AddStatic(kNarrow, 8);
        AddStatic(kTiny, 1);
        OpenData();
        platform::SetDoubleClickTime(500);
    }
    void AddStatic(uint16_t graphic, uint16_t width) {
        const std::vector<uint16_t> pixels(size_t{width} * 10, 0x0123);
        harness.AddStaticArt(0x4000 + graphic, testkit::StaticArtFromPixels(width, 10, pixels));
    }
    // Hues are numbered from 1, so the hue in an answer shows which item was sent: the second item
    // has hue 2.
    CObjPickerGump* ObjPicker(std::vector<uint16_t> graphics) {
        std::vector<uint16_t> hues(graphics.size(), 0);
        for (size_t i = 0; i < hues.size(); ++i) {
            hues[i] = static_cast<uint16_t>(i + 1);
        }
        std::vector<std::string> names(graphics.size(), "item");
        auto* picker =
            new CObjPickerGump(0, 0, "Pick one", 0x01020304, 0x0506, graphics, hues, names);
        picker->Link(nullptr);
        return picker;
    }
    void DoubleClick(int32_t x, int32_t y) {
        harness.Click(x, y);
        // 50 is well within the double-click time of 500 set in SetUp, so the second click counts
        // as part of a double click.
        harness.clock.Advance(50);
        harness.Click(x, y);
    }

    // The queue is not emptied between the dialogs of a test, so later expectations have to
    // include the packets sent earlier.
    SentPackets sent;
};

TEST_F(PickerTest, ObjectPickerAnswersOnEveryWayOfClosing) {
    // Right click: index 0.
    delete ObjPicker({kWide, kNarrow});
    // 13 bytes: the packet number, the 4-byte serial, the 2-byte id, then index, graphic and hue
    // of 2 bytes each. All three are 0 for a cancel.
    const Bytes cancelled = {0x7D, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(sent.Bytes(), cancelled);

    // A double click on the second item: its 1-based index, graphic and hue.
    ObjPicker({kWide, kNarrow});
    // x = 87 is 3 pixels into the second item, behind the strip's start at 40 and the first item's
    // width of 44.
    DoubleClick(40 + 44 + 3, 60);
    const Bytes chosen = {0x7D, 1, 2, 3, 4, 5, 6, 0, 2, 0, kNarrow, 0, 2};
    Bytes both = cancelled;
    both.insert(both.end(), chosen.begin(), chosen.end());
    // Exactly two packets: once a choice has been sent, closing the dialog must not add a cancel.
    EXPECT_EQ(sent.Bytes(), both);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);

    // A single click chooses nothing.
    CObjPickerGump* picker = ObjPicker({kWide});
    harness.Click(45, 60);
    EXPECT_EQ(picker->chosen, 0);
    harness.RightDown(45, 60);
    harness.RightUp(45, 60);
    // The right click closes the third picker with one more cancel, giving 39 bytes. The single
    // click before it sent nothing.
    EXPECT_EQ(sent.Bytes().size(), 3 * 13u);
}

TEST_F(PickerTest, ThePromptIsCutAndTheCountBounded) {
    std::vector<uint16_t> many(300, kWide);
    std::vector<uint16_t> hues(300, 0);
    // 300 graphics arrive without a single name. The names are still brought to 255 entries, so
    // that looking one up by item index stays in range.
    auto* picker = new CObjPickerGump(0, 0, std::string(100, 'p'), 1, 1, many, hues, {});
    EXPECT_EQ(picker->prompt.size(), 79u);
    EXPECT_EQ(picker->count, kPickerEntryLimit);
    EXPECT_EQ(picker->names.size(), 255u);
    delete picker;
}

TEST_F(PickerTest, HoveringAnItemShowsItsName) {
    std::vector<uint16_t> graphics = {kWide, kNarrow};
    std::vector<uint16_t> hues = {0, 0};
    std::vector<std::string> names = {"an axe", "a nail"};
    auto* picker = new CObjPickerGump(0, 0, "Pick", 1, 1, graphics, hues, names);
    // x = 86 is 2 pixels into the second item, which starts at 40 + 44 = 84.
    picker->OnMouseMove(40 + 44 + 2, 60);
    EXPECT_EQ(picker->hovered, 1);
    EXPECT_EQ(std::string(picker->nameLabel->Text()), "a nail");
    // x = 84 belongs to neither neighbour, so the hover ends and the label must be emptied rather
    // than keep the old name.
    picker->OnMouseMove(40 + 44, 60);  // exactly on an item's left edge
    EXPECT_EQ(picker->hovered, -1);
    EXPECT_EQ(std::string(picker->nameLabel->Text()), "");
    delete picker;
}

// The strip (40, 47)-(257, 91), edges included, is filled exactly: not a row above it nor one
// short at the bottom, whatever pixel pairs would round to.
TEST_F(PickerTest, TheObjectStripIsFilledOverItsOwnRows) {
    // A picker without items leaves the strip uncovered, so its fill colour can be read
    // everywhere.
    CObjPickerGump* picker = ObjPicker({});
    const GumpFrame& frame = picker->frames[0];
    const uint16_t fill = RgbTo16(8, 8, 8);
    // The pixels are the four corners, the middle, and one point just outside each edge. The strip
    // is 91 - 47 + 1 = 45 rows high, an odd number, so filling rows in pairs would miss or overrun
    // one.
    struct Pixel {
        int32_t x, y;
        bool filled;
    } pixels[] = {
        {40, 47, true},  {257, 47, true},  {40, 91, true},  {257, 91, true},  {150, 70, true},
        {40, 46, false}, {150, 92, false}, {39, 60, false}, {258, 60, false},
    };
    for (const Pixel& p : pixels) {
        EXPECT_EQ(frame.PixelAt(p.x, p.y) == fill, p.filled) << p.x << "," << p.y;
    }
    delete picker;
}

// Every slide ends, a slide to the right with the next item first, whatever the item's width.
TEST_F(PickerTest, SlidesEndForItemsOfEveryWidth) {
    // The widths are 44, 8 and 1, and the last graphic has no art, so there is no width to slide
    // by.
    for (uint16_t graphic : {kWide, kNarrow, kTiny, kNoArt}) {
        SCOPED_TRACE(graphic);
        CObjPickerGump* picker = ObjPicker({graphic, graphic, graphic});
        picker->ScrollRight();
        int updates = 0;
        // Each Update moves the slide one step. The bound of 100 turns a slide that does not end
        // into a failed check instead of a hanging test.
        while (picker->animating && updates < 100) {
            picker->Update();
            ++updates;
        }
        EXPECT_EQ(picker->animating, 0);
        EXPECT_EQ(picker->firstShown, 1);
        picker->ScrollLeft();
        updates = 0;
        while (picker->animating && updates < 100) {
            picker->Update();
            ++updates;
        }
        EXPECT_EQ(picker->animating, 0);
        EXPECT_EQ(picker->firstShown, 0);
        // A leftover offset would draw the items shifted after the slide is over.
        EXPECT_EQ(picker->slideOffset, 0);
        delete picker;
    }
}

TEST_F(PickerTest, StringPickerOptionsAreRadioButtons) {
    std::vector<uint16_t> ids = {11, 22, 33};
    std::vector<std::string> names = {"one", "two", "three"};
    auto* picker = new CStringPickerGump("Choose", 0x0A0B0C0D, 7, ids, names);
    picker->Link(nullptr);
    EXPECT_EQ(GetModalGump(), picker);
    auto* first = static_cast<ToggleControl*>(picker->options[0]);
    auto* second = static_cast<ToggleControl*>(picker->options[1]);

    // Without a checked option nothing may be sent; the picker stays open behind a message box,
    // which has to be deleted before going on.
    picker->Accept();  // nothing checked yet
    EXPECT_TRUE(sent.Bytes().empty());
    EXPECT_EQ(GetModalGump() != picker, true);  // the message box is modal now
    delete GetModalGump();

    first->OnLButtonUp(0, 0);
    // Checking one option must clear the others, so the first is unchecked here without a click of
    // its own.
    second->OnLButtonUp(0, 0);
    EXPECT_EQ(first->checked, 0);
    EXPECT_EQ(second->checked, 1);
    second->OnLButtonUp(0, 0);  // clicking the checked option keeps it checked
    EXPECT_EQ(second->checked, 1);

    picker->Accept();
    // The answer has the object picker's form: the 1-based index 2, then the option's id 22 in the
    // place of the graphic, and 0 for the hue.
    EXPECT_EQ(sent.Bytes(), (Bytes{0x7D, 0x0A, 0x0B, 0x0C, 0x0D, 0, 7, 0, 2, 0, 22, 0, 0}));
    EXPECT_EQ(GetModalGump(), nullptr);
}

TEST_F(PickerTest, StringPickerCancelAndRightClickAnswerZero) {
    std::vector<uint16_t> ids = {11};
    std::vector<std::string> names = {"one"};
    auto* picker = new CStringPickerGump("Choose", 5, 7, ids, names);
    picker->Link(nullptr);
    picker->Cancel();
    auto* again = new CStringPickerGump("Choose", 5, 7, ids, names);
    again->Link(nullptr);
    again->OnRButtonUp(0, 0);
    // Serial 5 and id 7 come back so the server can match the answer, followed by six zero bytes
    // for index, id and hue. Cancel and the right click each send this once.
    const Bytes zero = {0x7D, 0, 0, 0, 5, 0, 7, 0, 0, 0, 0, 0, 0};
    Bytes twice = zero;
    twice.insert(twice.end(), zero.begin(), zero.end());
    EXPECT_EQ(sent.Bytes(), twice);
}

TEST_F(PickerTest, TextQueryRepliesByStyle) {
    struct Case {
        const char* name;
        uint8_t style;
        bool cancelAllowed;
        uint32_t key;  // typed before the closing key
        uint32_t closeKey;
        Bytes want;
    };
    // The reply is 1 + 2 + 4 + 2 + 1 + 2 + 2 = 14 bytes: packet number, length, serial 9, id 3,
    // the accepted flag, the text length, and the text with its closing zero. Escape changes just
    // the flag and still sends what was typed. A number goes out as its digits, so 7 is the
    // character '7'.
    for (const Case& c : {
             Case{"text, enter",
                  1,
                  true,
                  'h',
                  kKeyEnter,
                  {0xAC, 0, 14, 0, 0, 0, 9, 0, 3, 1, 0, 2, 'h', 0}},
             Case{"text, escape",
                  1,
                  true,
                  'h',
                  kKeyEscape,
                  {0xAC, 0, 14, 0, 0, 0, 9, 0, 3, 0, 0, 2, 'h', 0}},
             Case{"number as decimal text",
                  2,
                  true,
                  '7',
                  kKeyEnter,
                  {0xAC, 0, 14, 0, 0, 0, 9, 0, 3, 1, 0, 2, '7', 0}},
             Case{"escape without cancel", 1, false, 'h', kKeyEscape, {}},
         }) {
        SCOPED_TRACE(c.name);
        // A new connection empties the send queue for each case. sent still works because Bytes
        // asks for the current connection instead of keeping one.
        ShutdownConnections();
        CreateGameConnection();
        SetGamePhase(true);
        auto* query = new CStringQueryGump(9, 3, "Name?", c.cancelAllowed, c.style, 1000, "");
        query->Link(nullptr);
        // Stops the test here if there is no field, since the lines below dereference it.
        ASSERT_NE(query->field, nullptr);
        EXPECT_EQ(GetKeyboardFocus(), query->field);
        EXPECT_EQ(GetModalGump(), query);
        query->field->OnKey(c.key);
        query->field->OnKey(c.closeKey);
        EXPECT_EQ(sent.Bytes(), c.want);
        // Where cancelling is not allowed, Escape sends nothing and leaves the dialog open, so it
        // is deleted by hand. In the other cases it has already closed itself.
        if (c.want.empty()) {
            EXPECT_EQ(GetModalGump(), query);
            delete query;
        }
    }
}

TEST_F(PickerTest, ATextQueryWithoutAFieldSendsAnEmptyText) {
    auto* query = new CStringQueryGump(1, 2, "Sure?", false, 0, 0, "");
    query->Link(nullptr);
    EXPECT_EQ(query->field, nullptr);
    query->Accept();
    // Even without a field the text carries its closing zero, so its length is 1 and the packet is
    // 13 bytes.
    EXPECT_EQ(sent.Bytes(), (Bytes{0xAC, 0, 13, 0, 0, 0, 1, 0, 2, 1, 0, 1, 0}));
}

TEST_F(PickerTest, TheNumberMaximumOfAQueryIsKeptWithinTheField) {
    // Read as a signed 32-bit number, 0xFFFFFFFF would be -1 and no entry could satisfy it, so the
    // maximum is held at INT32_MAX.
    auto* query = new CStringQueryGump(1, 2, "How many?", true, 2, 0xFFFFFFFFu, "");
    query->Link(nullptr);
    EXPECT_EQ(query->field->maximum, INT32_MAX);
    delete query;
}

// A test mobile: a world object that answers as a mobile.
class TestMobile : public CMobile {};

TEST_F(PickerTest, PickAPlayerFillsTheFieldAndAsksForTheName) {
    auto* window = new RecordingWindow();
    auto* field = new InputControl(10, 10, 0, InputControl::Size{100, 20}, kFieldText, 30, 1, 1,
                                   false, false, false);
    field->pickAPlayer = 1;
    field->Link(window);
    // The double click starts targeting: it remembers the field as the one waiting and installs a
    // handler for the picked object. A later pick can then find its way back to the field.
    DoubleClick(15, 15);
    EXPECT_EQ(GetTargetRequestControl(), field);
    EXPECT_TRUE(IsTargeting());
    ASSERT_NE(GetLocalTargetHandler(), nullptr);
    EXPECT_EQ(GetLocalTargetKind(), 2);
    EXPECT_EQ(window->released, 1);

    TestMobile mobile;
    mobile.serial = 0x00112233;
    // Calls the handler as the targeting code would with the object clicked. The handler must
    // remove itself and end the targeting, which is checked below.
    GetLocalTargetHandler()(&mobile);
    // A placeholder until the server answers. The field's number already holds the serial, so the
    // choice is valid before the name is known.
    EXPECT_EQ(std::string(field->Text()), "(mobile)");
    EXPECT_EQ(field->number, 0x00112233);
    EXPECT_EQ(window->changed, 1);
    EXPECT_FALSE(IsTargeting());
    EXPECT_EQ(GetLocalTargetHandler(), nullptr);
    // The name request is 7 bytes: the packet number, its length, and the serial of the picked
    // mobile.
    EXPECT_EQ(sent.Bytes(), (Bytes{0x98, 0x00, 0x07, 0x00, 0x11, 0x22, 0x33}));

    // The name the server sends replaces the text, cut to what the field holds.
    FillTargetRequestName(std::string(300, 'n'));
    EXPECT_EQ(field->Text().size(), 183u);
    // The first name uses up the request. With no field waiting, a second name has no effect.
    EXPECT_EQ(GetTargetRequestControl(), nullptr);
    FillTargetRequestName("ignored");
    EXPECT_EQ(field->Text().size(), 183u);
}

TEST_F(PickerTest, PickingSomethingElseSaysSo) {
    auto* window = new RecordingWindow();
    auto* field = new InputControl(10, 10, 0, InputControl::Size{100, 20}, kFieldText, 30, 1, 1,
                                   false, false, false);
    field->pickAPlayer = 1;
    field->Link(window);
    DoubleClick(15, 15);
    // A null object stands for a pick that is no mobile. Targeting ends, but the text stays empty
    // and no name is asked for.
    OnInputTargetPicked(nullptr);
    EXPECT_EQ(std::string(field->Text()), "");
    EXPECT_FALSE(IsTargeting());
    EXPECT_TRUE(sent.Bytes().empty());
    delete field;
    // A deleted field must not remain as the waiting one, or a name arriving later would be
    // written into freed memory.
    EXPECT_EQ(GetTargetRequestControl(), nullptr);
}

// Builds a request with serial 5, id 6, the prompt "?" and two entries, each holding a graphic, a
// hue and a name with its length in front. The first entry's graphic decides which dialog opens.
Bytes PickerPacket(uint16_t firstGraphic) {
    testkit::ByteWriter w;
    w.U8(0x7C).U16BE(0).U32BE(5).U16BE(6).U8(1).U8('?').U8(2);
    w.U16BE(firstGraphic).U16BE(0).U8(1).U8('a');
    w.U16BE(kNarrow).U16BE(0).U8(1).U8('b');
    Bytes packet = w.Take();
    // The length is known only at the end and goes into the low byte of the 2-byte field. That is
    // enough for 12 + 2 * 6 = 24 bytes; a packet above 255 would need the high byte as well.
    packet[2] = static_cast<uint8_t>(packet.size());
    return packet;
}

TEST_F(PickerTest, TheRequestsOpenTheirDialogs) {
    HandlePickerPacket(PickerPacket(kWide));
    ASSERT_NE(GetTopLevelGumps(), nullptr);
    EXPECT_STREQ(GetTopLevelGumps()->GetDebugName(), "objpicker gump");
    delete GetTopLevelGumps();

    // A first graphic of 0 means the entries are plain texts, so the modal string picker opens
    // instead of the object picker.
    HandlePickerPacket(PickerPacket(0));
    ASSERT_NE(GetModalGump(), nullptr);
    EXPECT_STREQ(GetModalGump()->GetDebugName(), "stringpicker gump");
    delete GetModalGump();
    sent.Bytes();

    Bytes cut = PickerPacket(kWide);
    // Takes away the last name's one character while its length byte still says 1. The packet
    // length is corrected to 23, so the fault lies in the entry alone, and no dialog may open from
    // it.
    cut.resize(cut.size() - 1);
    cut[2] = static_cast<uint8_t>(cut.size());
    HandlePickerPacket(cut);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);

    testkit::ByteWriter w;
    // The fields are serial 1, id 2, the prompt with a 2-byte length, the cancel and style bytes,
    // the maximum 10, and a second text of length 0.
    w.U8(0xAB).U16BE(0).U32BE(1).U16BE(2).U16BE(1).U8('?').U8(1).U8(1).U32BE(10).U16BE(0);
    Bytes query = w.Take();
    query[2] = static_cast<uint8_t>(query.size());
    HandleTextEntryDialogPacket(query);
    ASSERT_NE(GetModalGump(), nullptr);
    EXPECT_STREQ(GetModalGump()->GetDebugName(), "Stringquery gump");
}

}  // namespace
