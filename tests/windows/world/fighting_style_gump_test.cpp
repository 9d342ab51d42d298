// The fighting-style window through the mouse: the sliders give 0 and 100 at their ends, the
// nudges move them a pixel inside the track, one style always stays chosen, style B hides the
// sliders and keeps their values, and apply, OK, default and close send what they should as
// 0x72; both styles drawn against reference pictures.
#include "windows/world/fighting_style_gump.h"

#include <gtest/gtest.h>

#include <vector>

#include "gump/controls/button_gump.h"
#include "gump/controls/thumb_gump.h"
#include "testkit/gump_harness.h"
#include "testkit/reference_image.h"
#include "windows/world/fighting_style.h"
#include "world/actions/war_mode.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Works the fighting-style window by mouse and checks the 0x72 packets it sends. The fixture
// supplies plain arts, a player and a sender that collects outgoing packets in a list. The
// war-mode echo bytes must be set before the window opens, because it takes its starting style and
// slider places from them. Clicks and drags are given in window coordinates, and the tests then
// look at the slider positions, the toggles, the collected packets and the pictures.
constexpr int32_t kX = 100;
constexpr int32_t kY = 80;
// A slider's x is its left edge. The track runs from 92 to 197, so the largest x is 197 - 10 =
// 187.
constexpr int32_t kSliderW = 10;

class FightingStyleWindow : public ::testing::Test {
protected:
    void SetUp() override {
        harness.AddSolidGumpArt(2110, 290, 210, 0x2108);
        harness.AddSolidGumpArt(2131, 60, 30, 0x4210);
        for (int32_t art = 2111; art <= 2116; ++art) {
            // The remainders are 7 for art 2111 and 0 to 4 for the other five, so each of the six
            // gets its own shade.
            harness.AddSolidGumpArt(art, 20, 20, static_cast<uint16_t>(0x0C00 + art % 8 * 0x0842));
        }
        harness.AddSolidGumpArt(2117, kSliderW, 14, 0x7C00);
        harness.AddSolidGumpArt(2118, kSliderW, 14, 0x7E00);
        for (int32_t art = 2119; art <= 2130; ++art) {
            harness.AddSolidGumpArt(art, 40, 20, static_cast<uint16_t>(0x0010 + art % 3 * 0x0300));
        }
        harness.OpenData();
        harness.MakePlayer();
        ResetWarMode();
        // The bytes are copied because the span only views the caller's buffer. The lambda keeps a
        // pointer to this fixture, so TearDown has to take it out again.
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    }
    void TearDown() override {
        // Some tests have closed the window already; deleting null does nothing. The window goes
        // while the sender is still set.
        delete GetFightingStyleGump();
        SetWorldPacketSender(nullptr);
        // War mode is global state, so it is reset here too, or it would leak into later tests.
        ResetWarMode();
    }
    CFightingStyleGump* Open() {
        auto* window = new CFightingStyleGump(kX, kY);
        window->Link(nullptr);
        return window;
    }
    // Drags a slider's thumb by its middle to a window x.
    void DragSlider(const CThumbGump& slider, int32_t toX) {
        // The grab point, 5 across and 7 down, is the middle of the 10 by 14 thumb.
        const int32_t y = kY + slider.y + 7;
        harness.LeftDown(kX + slider.x + 5, y);
        harness.MoveMouse(kX + toX, y);
        harness.Tick(5);
        harness.LeftUp(kX + toX, y);
    }
    void Press(int32_t wx, int32_t wy) { harness.Click(kX + wx, kY + wy); }
    bool Matches(const char* name) {
        harness.Frame();
        const testkit::PixelRegion region{
            harness.display.picture.data(), harness.display.last.width, kX, kY, 290, 210, false};
        return testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                         name);
    }

    testkit::GumpHarness harness;
    std::vector<Bytes> sent;
};

TEST_F(FightingStyleWindow, SlidersGiveZeroAndAHundredAtTheirEnds) {
    SetWarModeEchoBytes(1, 50, 50);
    CFightingStyleGump* window = Open();
    ASSERT_TRUE(window->slider1->visible) << "style A shows its sliders";
    EXPECT_TRUE(Matches("fighting_style_a"));
    // Both targets, 0 and 280, lie beyond the track, so the thumbs have to stop at its ends.
    DragSlider(*window->slider1, 0);
    DragSlider(*window->slider2, 280);
    EXPECT_EQ(window->slider1->x, 92);
    EXPECT_EQ(window->slider2->x, 197 - kSliderW);
    Press(88 + 5, 178 + 5);  // apply
    ASSERT_EQ(sent.size(), 1u);
    // After the packet id and a zero come the style, 1 for A, and the two slider values, 0 and
    // 0x64, which is 100.
    EXPECT_EQ(sent.back(), (Bytes{0x72, 0x00, 0x01, 0x00, 0x64}));
    EXPECT_EQ(GetFightingStyle().value2, 100) << "the choice is kept for war-mode requests";
    RequestWarMode(1);
    // Only the second byte differs from the applied packet; style and values are taken from the
    // stored choice.
    EXPECT_EQ(sent.back(), (Bytes{0x72, 0x01, 0x01, 0x00, 0x64}));
}

TEST_F(FightingStyleWindow, TheNudgesMoveOnePixelInsideTheTrack) {
    // Values 0 and 100 start the sliders at opposite ends, so each has one nudge that must do
    // nothing.
    SetWarModeEchoBytes(1, 0, 100);
    CFightingStyleGump* window = Open();
    ASSERT_EQ(window->slider1->x, 92);
    Press(85, 112);  // slider 1 left, at the track's start already
    EXPECT_EQ(window->slider1->x, 92);
    Press(200, 112);  // slider 1 right
    Press(200, 112);
    EXPECT_EQ(window->slider1->x, 94);
    Press(200, 155);  // slider 2 right, at its end already
    EXPECT_EQ(window->slider2->x, 197 - kSliderW);
    Press(85, 155);
    // One pixel back from 187 gives 186.
    EXPECT_EQ(window->slider2->x, 196 - kSliderW);
    EXPECT_TRUE(sent.empty()) << "nudges send nothing";
}

TEST_F(FightingStyleWindow, StyleBHidesTheSlidersAndKeepsTheirValues) {
    SetWarModeEchoBytes(1, 0, 100);
    CFightingStyleGump* window = Open();
    Press(85 + 5, 64 + 5);  // style B
    EXPECT_EQ(window->styleBToggle->currentFrame, 1);
    EXPECT_EQ(window->styleAToggle->currentFrame, 0) << "the other style goes off";
    EXPECT_FALSE(window->slider1->visible || window->slider2->visible);
    Press(85 + 5, 64 + 5);  // style B again
    EXPECT_EQ(window->styleBToggle->currentFrame, 1) << "one style stays chosen";
    EXPECT_TRUE(Matches("fighting_style_b"));
    Press(85, 112);           // a hidden nudge
    Press(213 + 5, 177 + 5);  // OK
    // A single packet shows that the press on the hidden nudge sent nothing and that OK sent once.
    ASSERT_EQ(sent.size(), 1u);
    // The style byte is now 0, while the slider values still travel with it.
    EXPECT_EQ(sent.back(), (Bytes{0x72, 0x00, 0x00, 0x00, 0x64}));
    EXPECT_EQ(GetFightingStyleGump(), nullptr) << "OK closes the window";
}

TEST_F(FightingStyleWindow, DefaultChoosesStyleBAndCloseSendsNothing) {
    SetWarModeEchoBytes(1, 30, 40);
    CFightingStyleGump* window = Open();
    // Read back from the slider, not taken as 30: the thumb has 96 positions, too few for all 101
    // values, so the value may shift a little on opening.
    const int32_t value1 = CFightingStyleGump::SliderValue(*window->slider1);
    Press(151 + 5, 177 + 5);  // default
    EXPECT_EQ(window->styleBToggle->currentFrame, 1);
    EXPECT_FALSE(window->slider1->visible);
    Press(151 + 5, 64 + 5);  // style A again
    EXPECT_TRUE(window->slider1->visible);
    EXPECT_EQ(CFightingStyleGump::SliderValue(*window->slider1), value1);
    Press(25 + 5, 177 + 5);  // close
    EXPECT_EQ(GetFightingStyleGump(), nullptr);
    EXPECT_TRUE(sent.empty());
}

TEST_F(FightingStyleWindow, ARightClickClosesAndASecondWindowReplacesTheFirst) {
    // The result is dropped because the second window takes this one's place; the pointer would be
    // stale after the next line.
    Open();
    CFightingStyleGump* second = Open();
    EXPECT_EQ(GetFightingStyleGump(), second);
    harness.RightDown(kX + 10, kY + 10);
    harness.RightUp(kX + 10, kY + 10);
    EXPECT_EQ(GetFightingStyleGump(), nullptr);
}

}  // namespace
