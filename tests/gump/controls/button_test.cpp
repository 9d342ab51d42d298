// Buttons, text buttons, thumbs and check boxes under scripted mouse input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gump/controls/button_gump.h"
#include "gump/controls/input_control.h"
#include "gump/controls/text_button_gump.h"
#include "gump/controls/text_field.h"
#include "gump/controls/thumb_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_callbacks.h"
#include "tests/gump/controls/control_fixture.h"
#include "world/speech/journal_entry.h"

namespace {

using controltest::ControlTest;
using controltest::RecordingWindow;

constexpr int32_t kNormal = 100, kPressed = 101, kHover = 102, kFlash = 103, kHoles = 104;
// One distinct colour for each art, so a single pixel tells which art was drawn.
constexpr uint16_t kNormalColour = 0x0011, kPressedColour = 0x0022, kHoverColour = 0x0033,
                   kFlashColour = 0x0044;

// A global, because the callback is a plain function that receives nothing but the gump. SetUp
// sets it to 0, and a test that loops over cases does so again for each.
int g_calls = 0;
void CountCall(CGump*) {
    ++g_calls;
}

// Registers solid art of known sizes, opens the data and makes one window that records what its
// controls report. Tests drive a control through the harness, which routes the mouse as in play,
// or call its handlers directly to count single events.
class ButtonTest : public ControlTest {
protected:
    void SetUp() override {
        g_calls = 0;
        harness.AddSolidGumpArt(kNormal, 20, 10, kNormalColour);
        harness.AddSolidGumpArt(kPressed, 20, 10, kPressedColour);
        harness.AddSolidGumpArt(kHover, 20, 10, kHoverColour);
        harness.AddSolidGumpArt(kFlash, 20, 10, kFlashColour);
        // Opaque only in its left half.
        harness.AddGumpArt(kHoles, 20, 10, [](int32_t x, int32_t) { return x < 10 ? 0x0055 : 0; });
        // The thumb art. Its height of 12 sets how far a thumb can travel in the tests below.
        harness.AddSolidGumpArt(254, 10, 12, 0x0066);
        harness.AddSolidGumpArt(5002, 12, 12, 0x0077);
        harness.AddSolidGumpArt(5003, 12, 12, 0x0078);
        // One pixel wider than the other two toggle arts, to give a toggle an odd width.
        harness.AddSolidGumpArt(5004, 13, 12, 0x0079);
        for (uint32_t art = 3000; art <= 3008; ++art) {
            harness.AddSolidGumpArt(art, 2, 2, 0x0300);
        }
        OpenData();
        window = new RecordingWindow();
    }

    // The button covers 50 to 70 across and 40 to 50 down, so the pointer at 55,45 is on it and
    // equals 5,5 in the button's own coordinates.
    CButtonGump* MakeButton(int32_t mode, int32_t frame = 0) {
        auto* button = new CButtonGump(50, 40, 0, mode, frame, CountCall, kNormal, kPressed, 0);
        button->Link(window);
        return button;
    }
    // The pixel the last frame shows at the middle of the button.
    uint16_t Shown() {
        // Reading a pixel needs a fresh frame, because the tests change the button's fields
        // directly.
        harness.Frame();
        return harness.ShownPixel(60, 45);
    }

    RecordingWindow* window = nullptr;
};

TEST_F(ButtonTest, EventSequencesByMode) {
    struct Case {
        const char* name;
        int32_t mode;
        int32_t startFrame;
        bool releaseOff;  // the pointer has left the button when it is released
        int wantCalls;
        int32_t wantFrame;
        int wantChanged;
    };
    // The callback runs once in every case. Only a toggle keeps its new frame and reports a change
    // to the window; the others are back at frame 0 after the release.
    for (const Case& c : {
             Case{"push", kButtonPush, 0, false, 1, 0, 0},
             Case{"push released off the button", kButtonPush, 0, true, 1, 0, 0},
             Case{"toggle on", kButtonToggle, 0, false, 1, 1, 1},
             Case{"toggle off", kButtonToggle, 1, false, 1, 0, 1},
             Case{"repeat acts on the press only", kButtonRepeat, 0, false, 1, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        g_calls = 0;
        window->changed = 0;
        CButtonGump* button = MakeButton(c.mode, c.startFrame);
        harness.LeftDown(55, 45);
        // At x 200 the pointer is well off the button, yet the release still reaches it through
        // the capture, and a push still acts.
        harness.LeftUp(c.releaseOff ? 200 : 55, 45);
        EXPECT_EQ(g_calls, c.wantCalls);
        EXPECT_EQ(button->currentFrame, c.wantFrame);
        EXPECT_EQ(window->changed, c.wantChanged);
        EXPECT_EQ(GetCapturedGump(), nullptr);
        // The next case puts its button at the same place, so this one has to go first.
        delete button;
    }
}

TEST_F(ButtonTest, ARepeatButtonActsAgainAtTheSixthHoverThenEveryHover) {
    CButtonGump* button = MakeButton(kButtonRepeat);
    button->OnLButtonDown(5, 5);
    EXPECT_EQ(button->currentFrame, 1);
    std::vector<int> callsAfterHover;
    for (int i = 0; i < 8; ++i) {
        button->OnHover();
        callsAfterHover.push_back(g_calls);
    }
    // The press itself makes the first call. Hovers one to five add nothing, the sixth makes it 2,
    // and the seventh and eighth add one each.
    EXPECT_EQ(callsAfterHover, (std::vector<int>{1, 1, 1, 1, 1, 2, 3, 4}));
    // The release ends the repeating: a later hover adds no call and the frame returns to 0.
    button->OnLButtonUp(5, 5);
    button->OnHover();
    EXPECT_EQ(g_calls, 4);
    EXPECT_EQ(button->currentFrame, 0);
}

TEST_F(ButtonTest, ADisabledButtonIsPressedButDoesNothing) {
    for (int32_t mode : {kButtonPush, kButtonToggle, kButtonRepeat}) {
        CButtonGump* button = MakeButton(mode);
        button->disabled = 1;
        button->OnLButtonDown(5, 5);
        // The press is still recorded; what a disabled button leaves out is the frame change, the
        // callback and the report to the window.
        EXPECT_EQ(button->pressed, 1);
        button->OnHover();
        button->OnLButtonUp(5, 5);
        EXPECT_EQ(button->currentFrame, 0);
        delete button;
    }
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(window->changed, 0);
}

TEST_F(ButtonTest, ReportIdWritesTheIdBeforeTheCallback) {
    CButtonGump* button = MakeButton(kButtonPush);
    // This callback passes the id on to the window, so a recorded 7 shows that the id was already
    // written when the callback ran.
    button->callback = ForwardButtonId;
    button->id = 7;
    button->reportId = 1;
    button->OnLButtonDown(5, 5);
    button->OnLButtonUp(5, 5);
    EXPECT_EQ(window->buttons, std::vector<int32_t>{7});
}

TEST_F(ButtonTest, ACallbackThatClosesTheWindowEndsTheRelease) {
    CButtonGump* button = MakeButton(kButtonToggle);
    button->callback = OnCloseGump;
    // The window is closed from inside this call, so neither the button nor the window may be used
    // afterwards. The test only looks at the list of top-level gumps.
    button->OnLButtonUp(5, 5);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
}

TEST_F(ButtonTest, TheArtShownByState) {
    CButtonGump* button = MakeButton(kButtonPush);
    button->hoverArt = kHover;
    button->flashArt = kFlash;
    EXPECT_EQ(Shown(), kNormalColour);
    button->hover = 1;
    EXPECT_EQ(Shown(), kHoverColour);
    button->hover = 0;
    // The flash is lit at updates 11 and 12 of each cycle. Eleven updates reach it, and two more
    // lead to the first update of the next cycle, which is dark.
    for (int i = 0; i < 11; ++i) {
        button->Update();
    }
    EXPECT_EQ(Shown(), kFlashColour);
    button->Update();
    button->Update();
    EXPECT_EQ(Shown(), kNormalColour);
    button->currentFrame = 1;
    EXPECT_EQ(Shown(), kPressedColour);
    // Without a pressed art nothing is drawn in the pressed frame; the normal art does not stand
    // in for it.
    button->pressedArt = 0;
    EXPECT_EQ(Shown(), 0);  // nothing over the empty world
    button->currentFrame = 0;
    button->disabled = 1;
    EXPECT_EQ(Shown(), kDisabledButtonHue);  // the numbered hues: hue 960 draws 960
}

TEST_F(ButtonTest, TheFlashCycleIsTwelveUpdatesWithTheLastTwoLit) {
    CButtonGump* button = MakeButton(kButtonPush);
    std::string states;
    for (int i = 0; i < 24; ++i) {
        button->Update();
        states += button->flashState ? '#' : '.';
    }
    // The state is read after each update, so ten dark marks and two lit ones make a cycle of 12,
    // shown here twice.
    EXPECT_EQ(states, "..........##..........##");
}

TEST_F(ButtonTest, PixelHitTestingFollowsTheNormalArt) {
    auto* button = new CButtonGump(0, 0, 0, kButtonPush, 0, CountCall, kHoles, kPressed, 0);
    button->Link(window);
    EXPECT_TRUE(button->HitTest(2, 2));
    // Column 15 falls in the transparent half of the art. With the pixel test off the same point
    // counts, while column 25 is beyond the width of 20 either way.
    EXPECT_FALSE(button->HitTest(15, 2));
    button->pixelHitTest = 0;
    EXPECT_TRUE(button->HitTest(15, 2));
    EXPECT_FALSE(button->HitTest(25, 2));

    // An art-less button reacts over its whole rectangle, which is made even.
    auto* plain = new CButtonGump({0, 0, 12, 8}, 0, kButtonPush, 0, CountCall, 0);
    plain->Link(window);
    // The rectangle's 12 becomes a width of 14, so column 13 is the last one that reacts.
    EXPECT_EQ(plain->width, 14);
    EXPECT_TRUE(plain->HitTest(13, 8));
}

TEST_F(ButtonTest, RightClicksGoToTheWindow) {
    CButtonGump* button = MakeButton(kButtonPush);
    harness.RightDown(55, 45);
    harness.RightUp(55, 45);
    auto* thumb = new CThumbGump(0, 0, true, 100, window, 254);
    thumb->Link(window);
    // The thumb's handlers are called directly, so the window counts one right click from the
    // routed button and one from here.
    thumb->OnRButtonDown(1, 1);
    thumb->OnRButtonUp(1, 1);
    EXPECT_EQ(window->rightDowns, 2);
    EXPECT_EQ(window->rightUps, 2);
    EXPECT_EQ(g_calls, 0);
    (void)button;
}

TEST_F(ButtonTest, TextButtonLabelsNeverStartOutsideTheButton) {
    auto* button = new CTextButtonGump(0, 0, 0, kButtonPush, 0, CountCall, kNormal, kPressed, 0);
    button->Link(window);
    button->SetLabel(u"ab");  // 12 of 20 pixels
    // Centred: (20 - 12) / 2 = 4. For the longer label the same sum would be negative, and it is
    // held at 0.
    EXPECT_EQ(button->labelX, 4);
    EXPECT_EQ(button->labelY, 0);
    button->SetLabel(u"a much longer label");
    EXPECT_EQ(button->labelX, 0);
}

TEST_F(ButtonTest, TextButtonsFlashElevenUpdatesNormalAndSixLit) {
    auto* button = new CTextButtonGump(0, 0, 0, kButtonPush, 0, CountCall, kNormal, kPressed, 0);
    button->flashArt = 1;
    std::string states;
    for (int i = 0; i < 34; ++i) {
        button->Update();
        states += button->flashState ? '#' : '.';
    }
    // The light comes on with update 11, so the first dark run shows only ten marks. It stays on
    // for updates 11 to 16, and after eleven dark updates it is on again from 28 to 33, a cycle of
    // 17.
    EXPECT_EQ(states, "..........######...........######.");
    delete button;
}

TEST_F(ButtonTest, ThumbPositions) {
    auto* thumb = new CThumbGump(5, 20, true, 112, window, 254);  // 12 high: y 20..100
    thumb->Link(window);
    // The thumb starts at 20 and can go down to 112 - 12 = 100, a travel of 80, so 5 of 10 gives
    // 20 + 40 = 60. A range of 0 gives the top, and values outside the range stop at the ends.
    struct Case {
        int32_t value, range, wantY;
    };
    for (Case c : {Case{0, 10, 20}, Case{10, 10, 100}, Case{5, 10, 60}, Case{3, 0, 20},
                   Case{50, 10, 100}, Case{-4, 10, 20}}) {
        thumb->SetPosition(c.value, c.range);
        EXPECT_EQ(thumb->y, c.wantY) << c.value << "/" << c.range;
    }
}

TEST_F(ButtonTest, DraggingAThumbStaysOnItsTrackAndReports) {
    auto* thumb = new CThumbGump(5, 20, true, 112, window, 254);
    thumb->Link(window);
    // Grips the thumb 2 pixels below its top, and the drag keeps that distance: a pointer at 52
    // puts the thumb at 50. The sideways move to 100 is ignored.
    harness.LeftDown(8, 22);
    harness.MoveMouse(100, 52);
    harness.Tick();
    EXPECT_EQ(thumb->x, 5);
    EXPECT_EQ(thumb->y, 50);
    harness.MoveMouse(8, 400);
    harness.Tick();
    EXPECT_EQ(thumb->y, 100);
    harness.LeftUp(8, 400);
    ASSERT_FALSE(window->scrolls.empty());
    // Reports hold the distance from the top of the track and the whole travel: 50 - 20 = 30 of
    // 80. The release sends a final report of its own, here at the bottom end.
    EXPECT_EQ(window->scrolls.front(), (RecordingWindow::Pair{30, 80}));
    EXPECT_EQ(window->scrollsDone, (std::vector<RecordingWindow::Pair>{{80, 80}}));
    EXPECT_EQ(GetCapturedGump(), nullptr);
}

TEST_F(ButtonTest, AThumbFollowsTheJournalsWrappedHeights) {
    auto* thumb = new CThumbGump(0, 0, true, 112, window, 254);  // y 0..100
    thumb->Link(window);
    // Three one-line entries of equal height: the view starts at the third.
    CJournalEntry third{"ccc"}, second{"bbb", &third}, first{"aaa", &second};
    thumb->SyncToTextList({0, 199, &first, &third, 0});
    // Two of three equal entries lie above the view, so the thumb stands two thirds down: 202 / 3
    // = 67 in whole numbers.
    EXPECT_EQ(thumb->y, 101 * 2 / 3);
    thumb->SyncToTextList({0, 199, nullptr, nullptr, 0});
    EXPECT_EQ(thumb->y, 0);
}

TEST_F(ButtonTest, ToggleControls) {
    auto* toggle = new ToggleControl(10, 10, 0, 5002, 5003, 1, 1, "ab", false, 5002, 5003);
    toggle->Link(window);
    EXPECT_EQ(toggle->width % 2, 0);
    // The art is 12 wide, the two letters take 6 each, and 4 are added.
    EXPECT_EQ(toggle->width, 12 + 12 + 4);
    EXPECT_EQ(toggle->frames[0].PixelAt(1, 1), 0x0077);
    harness.Click(12, 12);
    EXPECT_EQ(toggle->checked, 1);
    // The click redraws the control's own frame at once, with the checked art in place of the
    // unchecked one.
    EXPECT_EQ(toggle->frames[0].PixelAt(1, 1), 0x0078);
    EXPECT_EQ(window->changed, 1);
    // Disabling stops the left click only; a right click still goes on to the window.
    toggle->disabled = 1;
    harness.Click(12, 12);
    EXPECT_EQ(toggle->checked, 1);
    EXPECT_EQ(window->changed, 1);
    harness.RightDown(12, 12);
    harness.RightUp(12, 12);
    EXPECT_EQ(window->rightUps, 1);

    auto* odd = new ToggleControl(10, 40, 0, 5004, 5003, 1, 1, "a", false, 5004, 5003);
    // 13 + 6 + 4 = 23 is odd, so one pixel is added to make the width even.
    EXPECT_EQ(odd->width, 13 + 6 + 4 + 1);
    // This control was never linked to the window, so the test deletes it itself.
    delete odd;
}

// The framed field of the character screens: its text takes the hover hue under the pointer,
// and its icon sits at the right.
TEST_F(ButtonTest, TheVariantFieldsHueAndIcon) {
    auto* field = new CInputControlVariant(0, 0, 0, InputControl::Size{80, 20}, kFieldText, 20, 1,
                                           5, false, false, false);
    field->Link(window);
    field->hoverHue = 7;
    field->iconArt = kNormal;
    field->SetText("ww");
    field->Redraw();
    // Counts the pixels of one colour in the field's current frame. The frame is read anew on each
    // call, so the counts follow a redraw.
    auto inkOf = [&](uint16_t colour) {
        int n = 0;
        for (uint16_t p : field->frames[0].pixels) {
            n += p == colour;
        }
        return n;
    };
    EXPECT_GT(inkOf(5), 0);
    EXPECT_EQ(inkOf(7), 0);
    // The icon is 20 wide and ends 3 pixels before the right edge of the 80-wide field, so it
    // starts at column 57.
    EXPECT_EQ(field->frames[0].PixelAt(80 - 20 - 3, 2), kNormalColour);
    // No Redraw follows here: the mouse move itself must redraw the text in the hover hue, leaving
    // no ink of the old one.
    field->OnMouseMove(1, 1);
    EXPECT_EQ(inkOf(5), 0);
    EXPECT_GT(inkOf(7), 0);
}

// The routing calls a held button under the pointer twice a tick (hovered and captured), so it
// repeats at twice the rate of the hover calls.
TEST_F(ButtonTest, AHeldRepeatButtonUnderThePointerActsTwiceATick) {
    MakeButton(kButtonRepeat);
    harness.LeftDown(55, 45);
    std::vector<int> calls;
    for (int i = 0; i < 4; ++i) {
        harness.Tick();
        calls.push_back(g_calls);
    }
    harness.LeftUp(55, 45);
    // Two hovers a tick: the first two ticks reach hover four and add nothing, the third contains
    // the sixth hover and adds one call, and the fourth adds two.
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 2, 4}));
}

}  // namespace
