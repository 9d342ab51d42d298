// The amount picker as a player meets it: pressing on a pile in the world view and moving lifts
// nothing yet but opens the picker under the pointer; typing, the slider, the button, Enter and
// a right click decide what the lift request asks for.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/main_loop.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_system.h"
#include "gump/drag_gump.h"
#include "testkit/font_writer.h"
#include "testkit/reference_image.h"
#include "tests/gump/drag/drag_fixture.h"
#include "windows/character/pickers/stack_gump.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"

namespace drag_test {
namespace {

constexpr uint32_t kPileSerial = 0x40000020;
constexpr uint32_t kBackspace = 8;
constexpr uint32_t kEnter = 13;

class StackPicker : public DragTest {
protected:
    StackPicker() {
        std::array<std::optional<testkit::FontGlyphs>, 25> slots;
        slots[1] = testkit::ReadableFont();
        EXPECT_TRUE(LoadAsciiFontsFrom(testkit::WriteFonts(slots)));
        pile = Item(kPileSerial, kBottle, kPlayerX + 1, kPlayerY + 1, 0, 37);
    }
    ~StackPicker() override { FreeAsciiFonts(); }

    // Presses on the pile and pulls: the picker opens and follows the pointer until the release.
    CStackGump* OpenPicker() {
        int32_t px, py;
        ScreenPointOn(pile, px, py);
        ui.LeftDown(px, py);
        ui.MoveMouse(px + 10, py);
        ui.Tick();
        CStackGump* picker = Picker();
        if (!picker) {
            ADD_FAILURE() << "no picker";
            return nullptr;
        }
        EXPECT_EQ(GetCapturedGump(), picker);
        ui.MoveMouse(px + 30, py + 5);
        ui.Tick();
        EXPECT_EQ(picker->x + picker->width / 2, px + 30) << "its centre follows the pointer";
        EXPECT_EQ(picker->y + picker->height / 2, py + 5);
        ui.LeftUp(px + 30, py + 5);
        EXPECT_EQ(GetCapturedGump(), nullptr);
        return picker;
    }
    static CStackGump* Picker() {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (g->IsStackGump()) {
                return static_cast<CStackGump*>(g);
            }
        }
        return nullptr;
    }
    std::vector<Bytes> Lifts() const { return SentWithId(0x07); }
    static Bytes LiftOf(uint16_t amount) {
        return {0x07,
                0x40,
                0x00,
                0x00,
                0x20,
                static_cast<uint8_t>(amount >> 8),
                static_cast<uint8_t>(amount)};
    }

    CItem* pile = nullptr;
};

TEST_F(StackPicker, TypedDigitsSetTheAmountWithinThePile) {
    struct Case {
        const char* what;
        std::vector<uint32_t> keys;
        std::string text;
        int32_t amount;
    };
    const Case cases[] = {
        {"a first 0 is not taken", {'0'}, "", 0},
        {"a digit past the pile is taken back", {'5', '0'}, "5", 5},
        {"the whole pile", {'3', '7'}, "37", 37},
        {"backspace to empty", {'1', '2', kBackspace, kBackspace, kBackspace}, "", 0},
        {"the first key clears the whole amount", {kBackspace}, "", 0},
        {"other keys do nothing", {'x', ' '}, "37", 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStackGump* picker = OpenPicker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->amountText, "37");
        EXPECT_EQ(GetKeyboardFocus(), picker);
        for (uint32_t key : c.keys) {
            HandleGameKey(key);
        }
        EXPECT_EQ(picker->amountText, c.text);
        EXPECT_EQ(picker->amount, c.amount);
        ui.RightDown(picker->x + 5, picker->y + 5);
        ui.RightUp(picker->x + 5, picker->y + 5);
        EXPECT_EQ(Picker(), nullptr) << "a right click closes it";
    }
    EXPECT_TRUE(Lifts().empty()) << "nothing was lifted";
    EXPECT_EQ(FindObjectBySerial(kPileSerial), pile);
}

TEST_F(StackPicker, EnterLiftsTheTypedAmountAndZeroLiftsNothing) {
    OpenPicker();
    HandleGameKey('0');
    HandleGameKey(kEnter);
    EXPECT_EQ(Picker(), nullptr);
    EXPECT_TRUE(Lifts().empty());

    OpenPicker();
    HandleGameKey('5');
    HandleGameKey('0');
    HandleGameKey(kEnter);
    EXPECT_EQ(Picker(), nullptr);
    EXPECT_EQ(Lifts(), std::vector<Bytes>{LiftOf(5)});
    EXPECT_TRUE(GetHeldItem().held);
    EXPECT_EQ(GetHeldItem().amount, 5);
}

// The button lifts what the slider chose: the track's end gives the whole pile, a point along
// it the same share of the pile.
TEST_F(StackPicker, TheSliderSetsTheAmountAndTheButtonLiftsIt) {
    CStackGump* picker = OpenPicker();
    CThumbGump* thumb = picker->thumb;
    ASSERT_EQ(thumb->x, 122) << "the whole pile puts the thumb at the track's end";
    int32_t tx, ty;
    thumb->GetScreenPosition(tx, ty);
    ui.LeftDown(tx + 4, ty + 4);
    ui.MoveMouse(tx + 4 - 47, ty + 4);
    ui.Tick();
    ui.LeftUp(tx + 4 - 47, ty + 4);
    EXPECT_EQ(thumb->Position(), 47);
    EXPECT_EQ(picker->amount, 47 * 37 / 94);
    EXPECT_EQ(picker->amountText, std::to_string(47 * 37 / 94));

    // Typing moves the thumb to the amount.
    HandleGameKey('3');
    EXPECT_EQ(thumb->x, 28 + 95 * 3 / 37);

    int32_t bx, by;
    picker->button->GetScreenPosition(bx, by);
    ui.LeftDown(bx + 5, by + 5);
    ui.LeftUp(bx + 5, by + 5);
    EXPECT_EQ(Picker(), nullptr);
    EXPECT_EQ(Lifts(), std::vector<Bytes>{LiftOf(3)});
}

// In a real frame the amount is written in the window with the caret after it.
TEST_F(StackPicker, TheFrameShowsTheAmountAndItsCaret) {
    CStackGump* picker = OpenPicker();
    HandleGameKey('1');
    HandleGameKey('2');
    ui.Frame();
    int32_t w = 0, h = 0, ascent = 0;
    ASSERT_TRUE(MeasureAsciiLine(1, "12", w, h, ascent));
    const testkit::PixelRegion window{ui.display.picture.data(),
                                      ui.display.last.width,
                                      picker->x,
                                      picker->y,
                                      picker->width,
                                      picker->height,
                                      false};
    auto inked = [&](int32_t left, int32_t right) {
        int32_t n = 0;
        for (int32_t y = 42; y < 42 + h + 2; ++y) {
            for (int32_t x = left; x < right; ++x) {
                n += ui.ShownPixel(picker->x + x, picker->y + y) != kPictureColour;
            }
        }
        return n;
    };
    EXPECT_GT(inked(29, 29 + w), 0) << "the amount";
    EXPECT_GT(inked(30 + w, 30 + w + 8), 0) << "the caret";
    EXPECT_TRUE(testkit::MatchesReference(window, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                          "stack_gump_caret"));
}

// A pile that left the world while the picker was open is not lifted.
TEST_F(StackPicker, APileGoneFromTheWorldIsNotLifted) {
    OpenPicker();
    pile->Destroy();
    HandleGameKey(kEnter);
    EXPECT_EQ(Picker(), nullptr);
    EXPECT_TRUE(Lifts().empty());
}

}  // namespace
}  // namespace drag_test
