// Message boxes, plain picture gumps and signs.
#include <gtest/gtest.h>

#include "frontend/main_menu_gump.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/draw/back_buffer.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/input_control.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/dialogs/dumb_gump.h"
#include "gump/dialogs/message_box.h"
#include "gump/dialogs/sign_gump.h"
#include "gump/dialogs/waiting_gump.h"
#include "net/login/in_world.h"
#include "testkit/gump_harness.h"
#include "tests/gump/core/test_gumps.h"
#include "tests/gump/test_fonts.h"

namespace {

// An input field that puts itself in the top-level list on construction and counts its repaints
// instead of drawing, so a test can tell when the focus change made it redraw.
class TestField : public InputControl {
public:
    TestField() : InputControl(0, 0, 0, Size{10, 10}, kFieldText, 10, 1, 1, true, false, false) {
        Link(nullptr);
    }
    void Redraw() override { ++redraws; }
    int redraws = 0;
};

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These arts make up the box's frame and background. They share one colour, so untouched
        // background reads 0x2222 wherever a test samples it, and a reference page filled with
        // 0x2222 is comparable with the box.
        for (uint32_t id = 2600; id <= 2608; ++id) {
            harness.AddSolidGumpArt(id, 10, 10, 0x2222);
        }
        // The button arts are 8 high, which is the last term of the heights expected below, and
        // their colours (0x347E for 1150) differ from the background.
        for (uint32_t id = 1150; id <= 1155; ++id) {
            harness.AddSolidGumpArt(id, 20, 8, static_cast<uint16_t>(0x3000 + id));
        }
        harness.AddSolidGumpArt(9, 150, 220, 0x1111);
        // The font files have to be in the data directory before the data is opened and the fonts
        // are loaded from it.
        WriteTestUnicodeFonts(harness.DataDir());
        harness.OpenData();
        LoadUnicodeFonts();
        SetSpaceWidth(3);
    }
    void TearDown() override { UnloadUnicodeFonts(); }
    testkit::GumpHarness harness;
};

// The text stands 44 pixels in from the corner whatever the frame arts measure (10 here), with
// as much room on the right and the button (8 high) below it: a small box is 44 + 115 + 44
// wide and 44 + 33 + 6 + 2 x 8 high, a blocking one 44 + 312 + 44 by 44 + 200 + 6 + 2 x 8.
TEST_F(MessageBoxTest, TheBoxIsCentredOnTheLoginScreenOrOnTheGameView) {
    CWaitingGump* box = ShowMessageBox("Connecting...", nullptr, 0, false);
    EXPECT_EQ(box->width, 203);
    EXPECT_EQ(box->height, 99);
    // Both coordinates are packed into one number, which is unambiguous while y stays within 0 to
    // 999. Halves are rounded down: 203 / 2 is 101 and 99 / 2 is 49, so the corner is at 219, 191
    // and the number is 219191.
    EXPECT_EQ(box->x * 1000 + box->y, (320 - 101) * 1000 + (240 - 49));
    EXPECT_EQ(GetModalGump(), box);
    EXPECT_EQ(GetKeyboardFocus(), box);
    delete box;
    EXPECT_EQ(GetModalGump(), nullptr);

    harness.SetInWorld(true);
    // In the world the centre follows the screen size, here 400, 300, and no longer the login
    // screen's fixed 320, 240.
    SetScreenSize(800, 600);
    CWaitingGump* large = ShowMessageBox("You are dead.", nullptr, 1, false);
    EXPECT_EQ(large->width, 400);
    EXPECT_EQ(large->height, 266);
    EXPECT_EQ(large->x * 1000 + large->y, (400 - 200) * 1000 + (300 - 133));
    // Its place counts from the game area's corner.
    SetGameAreaOffset(16, 8);
    EXPECT_EQ(large->GetScreenRect().left, 400 - 200 + 16);
    delete large;
}

// Every text is drawn whole: the pixels it changes on the box's background are as many as the
// same text wrapped at the box's width changes on a page of the background's colour, and the
// button lies below them.
TEST_F(MessageBoxTest, ABoxGrowsToHoldItsWholeText) {
    const std::string refusal =
        "Error (DizaDizaro) : StringId Not Found : 3000036. Please try again in a few moments, "
        "or ask the shard's staff why the account could not log in.";
    const std::u16string wide(refusal.begin(), refusal.end());
    struct Case {
        const char* name;
        bool wideText;
        bool blocking;
        std::string text;
    } cases[] = {{"short 8-bit", false, false, "Connecting..."},
                 {"long 8-bit", false, false, refusal},
                 {"long wide", true, false, refusal},
                 {"blocking, very long", false, true, refusal + " " + refusal + " " + refusal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string wideText(c.text.begin(), c.text.end());
        // The two constructors differ in the text's type alone. Both take a view, so the strings
        // behind it are kept alive in the loop's scope while the box is built.
        auto* box = c.wideText ? new CWaitingGump(0, 0, std::u16string_view(wideText), nullptr, 0,
                                                  c.blocking, false, false)
                               : new CWaitingGump(0, 0, std::string_view(c.text), nullptr, 0,
                                                  c.blocking, false, false);
        box->Link(nullptr);
        // Frame 0 carries the text and frame 1 the same box without it, so a pixel that differs
        // between them is ink. The button is a child gump and is in neither count.
        const GumpFrame& text = box->frames[0];
        const GumpFrame& background = box->frames[1];
        int32_t inked = 0, lowest = -1;
        for (int32_t y = 0; y < box->height; ++y)
            for (int32_t x = 0; x < box->width; ++x)
                if (text.PixelAt(x, y) != background.PixelAt(x, y)) {
                    ++inked;
                    // Rows are walked downwards, so the last assignment leaves the lowest inked
                    // row.
                    lowest = y;
                }
        // This recovers the wrap width the box chose from its final width: 203 - 88 = 115 for a
        // short text, 400 - 88 = 312 for a blocking box.
        const int32_t wrap = box->width - 2 * 44;
        std::vector<uint16_t> page(size_t{600} * 600, 0x2222);
        const Rect all{0, 0, 600, 600};
        if (c.wideText) {
            // The style and font must match those the box writes with, or the glyphs would cover a
            // different number of pixels. The page's text starts at 20, 20 and the box's at 44,
            // 44, which does not matter because pixel counts are compared, not places.
            SetTextStyle(6);
            SelectFont(0);
            UnicodeFont::DrawWrapped(page.data(), wrap, 600, wideText, 20, 20, 0x7FFF, all, false);
            RestoreTextStyle();
        } else {
            DrawAsciiTextWrapped(20, 20, 1, 902, c.text, wrap, page.data(), 600, all, 0, 0, false);
        }
        const auto whole =
            std::count_if(page.begin(), page.end(), [](uint16_t p) { return p != 0x2222; });
        // Without this, a text drawn nowhere would pass the next check as 0 equal to 0.
        EXPECT_GT(whole, 0);
        EXPECT_EQ(inked, whole);
        CGump* button = box->firstChild;
        ASSERT_NE(button, nullptr);
        EXPECT_GT(button->y, lowest);
        EXPECT_LE(button->y + button->height, box->height);
        // However long the text, the box must still fit the 640 x 480 login screen.
        EXPECT_LE(box->width, 640);
        EXPECT_LE(box->height, 480);
        delete box;
    }
}

TEST_F(MessageBoxTest, EnterOrTheButtonClosesTheBoxAndShowsTheOpenerAgain) {
    auto* opener = new TestGump(0, 0, 10, 10);
    opener->visible = 0;
    CWaitingGump* box = ShowMessageBox("Enter", opener, 0, false);
    // Escape must leave the box open and modal; Enter, sent next, closes it. The pointer is not
    // used after that.
    box->OnKey(27);
    ASSERT_EQ(GetModalGump(), box);
    box->OnKey(13);
    EXPECT_EQ(GetModalGump(), nullptr);
    EXPECT_EQ(opener->visible, 1);

    opener->visible = 0;
    box = ShowMessageBox("Click", opener, 0, false);
    CGump* button = box->firstChild;
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsButtonGump());
    // A point one pixel inside the button, converted to screen coordinates because the button's
    // own position is relative to the box.
    int32_t bx = 1, by = 1;
    button->LocalToScreen(bx, by);
    harness.Click(bx, by);
    EXPECT_EQ(GetTopLevelGumps(), opener);
    EXPECT_EQ(opener->visible, 1);
}

TEST_F(MessageBoxTest, AnOkThatLogsOutClosesTheWindowsAndLeavesTheWorld) {
    harness.SetInWorld(true);
    // A window with no link to the box. The logout has to close it too, which the empty sibling
    // pointer of the main menu shows below.
    new TestGump(0, 0, 10, 10);
    CWaitingGump* box = ShowMessageBox("Connection lost", nullptr, 0, true);
    EXPECT_TRUE(box->LogsOutOnOk());
    box->OnKey(13);
    // Only the fresh main menu is left.
    ASSERT_NE(GetMainMenuGump(), nullptr);
    EXPECT_EQ(GetTopLevelGumps(), GetMainMenuGump());
    EXPECT_EQ(GetMainMenuGump()->nextSibling, nullptr);
    EXPECT_EQ(InWorldFlag, 0);
}

TEST_F(MessageBoxTest, ClosingTheBoxGivesTheFocusBackToTheFieldThatHadIt) {
    auto* field = new TestField();
    SetKeyboardFocus(field);
    // The box has to remember the focused field at this moment, since it takes the focus itself as
    // soon as it is shown.
    CWaitingGump* box = ShowMessageBox(u"Wide text", nullptr, 0, false);
    EXPECT_EQ(GetKeyboardFocus(), box);
    field->redraws = 0;  // losing the focus to the box repainted it
    box->OnKey(13);
    EXPECT_EQ(GetKeyboardFocus(), field);
    EXPECT_EQ(field->redraws, 1);
}

// A UTF-16 box writes in the normal font (glyphs 5 wide), not the small one (2 wide) that its
// text style would select; the font in use before is selected again.
TEST_F(MessageBoxTest, AWideBoxWritesInTheNormalFont) {
    // A font other than the normal one is selected first, so that a box which failed to restore
    // the selection would be noticed.
    SelectFont(1);
    CWaitingGump* box = ShowMessageBox(u"W", nullptr, 0, false);
    EXPECT_EQ(GetCurrentFont(), 1);
    const GumpFrame& text = box->frames[0];
    const GumpFrame& background = box->frames[1];
    int32_t right = -1;
    // The window covers the first text line's corner: rows 44 to 76 and columns 44 to 59. A 2-wide
    // glyph starting at 44 ends at column 45 and a 5-wide one at 48, so reaching 47 tells the two
    // fonts apart.
    for (int32_t y = 44; y < 77; ++y) {
        for (int32_t x = 44; x < 60; ++x) {
            if (text.PixelAt(x, y) != background.PixelAt(x, y)) {
                right = std::max(right, x);
            }
        }
    }
    EXPECT_GE(right, 44 + 3);
    delete box;
}

TEST_F(MessageBoxTest, ABlockingBoxWithAButtonStyleHoldsTheBusyCursor) {
    auto* box = new CWaitingGump(-1, -1, "Please wait", nullptr, 1, true, false, true);
    box->Link(nullptr);
    EXPECT_EQ(GetBusyCursorCount(), 1);
    EXPECT_EQ(GetCursorType(), kCursorBusy);  // on the login screen too
    // A request for another cursor has no visible effect while the busy count is above zero. It is
    // not kept for later either: once the box is gone the cursor is the normal one, not the
    // targeting one.
    SetCursorType(kCursorTargeting);
    EXPECT_EQ(GetCursorType(), kCursorBusy);
    // It catches the mouse everywhere and cannot be dragged.
    EXPECT_TRUE(box->HitTest(-500, -500));
    int32_t x = box->x;
    harness.LeftDown(box->x + 5, box->y + 5);
    harness.MoveMouse(box->x + 105, box->y + 5);
    harness.Tick();
    EXPECT_EQ(box->x, x);
    delete box;
    EXPECT_EQ(GetBusyCursorCount(), 0);
    EXPECT_EQ(GetCursorType(), kCursorNormal);
}

TEST_F(MessageBoxTest, ASmallBoxIsDraggedByItsFrame) {
    CWaitingGump* box = ShowMessageBox("Drag me", nullptr, 0, false);
    int32_t x = box->x, y = box->y;
    // The press lands 2 pixels inside the corner, on the 10-pixel frame art. The box keeps that
    // grip, so it moves by exactly the mouse's 40, 20.
    harness.LeftDown(x + 2, y + 2);
    harness.MoveMouse(x + 42, y + 22);
    harness.Tick();
    EXPECT_EQ(box->x * 1000 + box->y, (x + 40) * 1000 + (y + 20));
    harness.LeftUp(x + 42, y + 22);
    EXPECT_EQ(GetCapturedGump(), nullptr);
    harness.Frame();
    // This is the moved box's own pixel 1, 1, which shows the frame colour.
    EXPECT_EQ(harness.ShownPixel(x + 41, y + 21), 0x2222);
}

TEST_F(MessageBoxTest, ADumbGumpIsSeenButNeverClicked) {
    auto* behind = new TestGump(0, 0, 100, 100);
    // The picture covers 10 to 49 across and 10 to 39 down. The click at 20, 20 is therefore on
    // it, yet its two events reach the gump behind, while the drawn pixel there is the picture's.
    // At 60, 60 the gump behind shows through.
    std::vector<uint16_t> pixels(40 * 30, 0x0707);
    (new CDumbGump(10, 10, 0, 40, 30, 0, pixels, -1))->Link(nullptr);
    harness.Click(20, 20);
    EXPECT_EQ(behind->events.size(), 2u);
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(20, 20), 0x0707);
    EXPECT_EQ(harness.ShownPixel(60, 60), 0x1234);
}

TEST_F(MessageBoxTest, ASignWritesItsTextInsideItsItemAreaAndClosesOnARightClick) {
    auto* sign =
        new CSignGump(100, 50, 9, "", "WELCOME TO THE TOWN OF QUILLMOOR, TRAVELLER", nullptr);
    sign->Link(nullptr);
    // The right and bottom edges are exclusive, so the area is 104 wide and 111 high within the
    // 150 x 220 art.
    Rect area{20, 85, 124, 196};
    int inked = 0;
    for (int32_t y = 0; y < sign->height; ++y) {
        for (int32_t x = 0; x < sign->width; ++x) {
            bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
            // The sign's art is one solid colour, so a pixel other than 0x1111 belongs to the
            // text. The first one outside the area stops the test and names its place.
            bool ink = sign->frames[0].PixelAt(x, y) != 0x1111;
            ASSERT_FALSE(ink && !inside) << x << "," << y;
            inked += ink ? 1 : 0;
        }
    }
    // A sign with no text at all would satisfy the check for stray pixels, so a minimum of ink is
    // required as well.
    EXPECT_GT(inked, 50);
    harness.LeftDown(110, 60);
    harness.MoveMouse(130, 70);
    harness.Tick();
    harness.LeftUp(130, 70);
    // The drag of 20, 10 takes the corner from 100, 50 to 120, 60, packed as 120 x 1000 + 60.
    EXPECT_EQ(sign->x * 1000 + sign->y, 120060);
    // The right click aims at the sign's new place, 5 pixels inside its corner. Closing must also
    // release the mouse capture, or later input would still go to a gump that is gone.
    harness.RightDown(125, 65);
    harness.RightUp(125, 65);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
    EXPECT_EQ(GetCapturedGump(), nullptr);
}

}  // namespace
