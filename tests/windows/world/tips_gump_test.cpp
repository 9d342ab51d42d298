// The tips window from the 0xA6 handler and the mouse: tips, version notices and notices; text
// cut to 100 lines of 79 bytes; the thumb's mapping to lines; a held press in the track paging
// by 10 every second update; the grip keeping the bottom controls; next and previous sending
// 0xA7 byte for byte and closing; the settings written on closing; a tip and a notice drawn
// against reference pictures.
#include "windows/world/tips_gump.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/settings/config_file.h"
#include "app/settings/config_keys.h"
#include "app/settings/config_values.h"
#include "gfx/draw/hues.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/thumb_gump.h"
#include "gump/controls/toggle_control.h"
#include "gump/core/gump_system.h"
#include "net/handlers/small_packets.h"
#include "testkit/font_writer.h"
#include "testkit/gump_harness.h"
#include "testkit/hues_writer.h"
#include "testkit/reference_image.h"
#include "testkit/small_packet_writer.h"
#include "testkit/temp_user_dirs.h"
#include "world/objects/world_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Feeds 0xA6 packets to the tips window's handler and then works the window with the mouse. The
// handler decides between a tip, a notice and a bare version number; a test then scrolls, resizes,
// presses a button or closes the window, and checks its fields, the packets sent and the settings
// written. The settings live in globals that closing a tip changes, so the fixture saves them,
// sets known values and puts them back once the windows are gone.
constexpr int32_t kWidth = 304;  // art 2080 is 300 wide, rounded up to 8
// Height of both grip arts; the tests work out the grip's and buttons' places from it, counted up
// from the window's bottom.
constexpr int32_t kGripH = 16;

std::string Lines(int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i) {
        text += (i ? "\r" : "") + std::string("Line ") + std::to_string(i);
    }
    return text;
}

class TipsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        harness.AddSolidGumpArt(2080, 300, 40, 0x6B5A);
        harness.AddSolidGumpArt(2081, 300, 30, 0x6318);
        harness.AddSolidGumpArt(2082, 300, 30, 0x5AD6);
        harness.AddSolidGumpArt(2083, 300, 30, 0x6B5A);
        harness.AddSolidGumpArt(2093, 30, 12, 0x4210);
        harness.AddSolidGumpArt(2094, 30, kGripH, 0x4210);
        harness.AddSolidGumpArt(2095, 30, kGripH, 0x5294);
        harness.AddSolidGumpArt(2084, 14, 14, 0x2108);
        harness.AddSolidGumpArt(2085, 14, 14, 0x2108);
        harness.AddSolidGumpArt(2091, 220, 4, 0x3186);
        harness.AddSolidGumpArt(31, 16, 16, 0x7C00);
        harness.AddSolidGumpArt(2506, 50, 20, 0x001F);
        harness.AddSolidGumpArt(2507, 60, 30, 0x001F);
        harness.AddSolidGumpArt(2508, 24, 18, 0x03E0);
        harness.AddSolidGumpArt(2509, 24, 18, 0x03E0);
        harness.AddSolidGumpArt(2510, 14, 14, 0x7FFF);
        harness.AddSolidGumpArt(2511, 14, 14, 0x0000 + 1);
        harness.AddSolidGumpArt(2514, 80, 20, 0x7C1F);
        harness.AddSolidGumpArt(2515, 60, 30, 0x7C1F);
        harness.OpenData();
        // Only fonts 1, 6 and 9 get glyphs; the other slots of the 25 stay empty.
        std::array<std::optional<testkit::FontGlyphs>, 25> fonts;
        for (size_t font : {size_t{1}, size_t{6}, size_t{9}}) {
            fonts[font] = testkit::ReadableFont(0x0842);
        }
        FreeAsciiFonts();
        LoadAsciiFontsFrom(testkit::WriteFonts(fonts));
        // Every hue a dark blue, so the box's label shows on the parchment.
        std::vector<testkit::HueRecord> hues(3000);
        for (testkit::HueRecord& hue : hues) {
            hue.colours.fill(0x0010);
        }
        LoadHuesFrom(testkit::WriteHues(hues));
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
        // Known starting values. With tips on, a new tip opens with its box unchecked.
        g_ShowTips = 1;
        g_LastTip = 0;
        g_CurrentVer = 0;
    }
    void TearDown() override {
        // Deletes windows until none is found. This has to come before the globals are restored,
        // because closing a tip writes g_ShowTips and would overwrite the restored value.
        while (CTipsGump* window = Find()) {
            delete window;
        }
        SetWorldPacketSender(nullptr);
        g_ShowTips = showTips_;
        g_LastTip = lastTip_;
        g_CurrentVer = currentVer_;
    }
    // Returns the first tips window in the top-level list, so a test that opens several must
    // delete the old one before it looks for the next.
    static CTipsGump* Find() {
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (auto* tips = dynamic_cast<CTipsGump*>(g)) {
                return tips;
            }
        }
        return nullptr;
    }
    // Returns null when the packet opens no window, as with kind 1.
    CTipsGump* Receive(uint8_t kind, uint32_t number, const std::string& text) {
        HandleTipWindowPacket(testkit::TipWindowPacket(kind, number, text));
        return Find();
    }
    // A press held at a window point over `ticks` game ticks, then let go.
    void Hold(CTipsGump* w, int32_t wx, int32_t wy, int32_t ticks) {
        harness.LeftDown(w->GetX() + wx, w->GetY() + wy);
        for (int32_t i = 0; i < ticks; ++i) {
            harness.Tick(1);
        }
        harness.LeftUp(w->GetX() + wx, w->GetY() + wy);
    }
    // Draws a frame itself, so the picture shows the window's current state.
    bool Matches(const CTipsGump* w, const char* name) {
        harness.Frame();
        const testkit::PixelRegion region{harness.display.picture.data(),
                                          harness.display.last.width,
                                          w->GetX(),
                                          w->GetY(),
                                          w->width,
                                          w->height,
                                          false};
        return testkit::MatchesReference(region, QM_WINDOWS_REFERENCE_DIR, QM_WINDOWS_OUTPUT_DIR,
                                         name);
    }

    // Declared before the harness, so it is built first and destroyed last, and the directories
    // last as long as the harness does.
    testkit::TempUserDirs userDirs;
    testkit::GumpHarness harness;
    std::vector<Bytes> sent;

private:
    // These initialisers run when the fixture is constructed, before SetUp changes the globals, so
    // they hold the values from before the test.
    uint8_t showTips_ = g_ShowTips;
    int32_t lastTip_ = g_LastTip;
    int32_t currentVer_ = g_CurrentVer;
};

TEST_F(TipsWindow, TheTypeByteChoosesATipAVersionOrANotice) {
    struct Case {
        uint8_t kind;
        bool window, tip;
        int32_t x, y, lastTip, currentVer;
    };
    // Number 42 goes to g_LastTip for kind 0 and to g_CurrentVer for kind 1, which opens no
    // window. Kinds 2 and 255 both give a notice at 20, 20 and store nothing.
    for (const Case& c :
         {Case{0, true, true, 200, 100, 42, 0}, Case{1, false, false, 0, 0, 0, 42},
          Case{2, true, false, 20, 20, 0, 0}, Case{255, true, false, 20, 20, 0, 0}}) {
        // Converted to int so that a failure prints the kind as a number and not as a character.
        SCOPED_TRACE(int{c.kind});
        g_LastTip = 0;
        g_CurrentVer = 0;
        CTipsGump* w = Receive(c.kind, 42, "A tip\rof two lines");
        ASSERT_EQ(w != nullptr, c.window);
        EXPECT_EQ(g_LastTip, c.lastTip);
        EXPECT_EQ(g_CurrentVer, c.currentVer);
        if (w) {
            EXPECT_EQ(w->isTip, c.tip);
            EXPECT_EQ(w->GetX(), c.x);
            EXPECT_EQ(w->GetY(), c.y);
            EXPECT_EQ(w->DontShowToggle() != nullptr, c.tip) << "only a tip has the box";
            // Without this, Find could return the window of an earlier case.
            delete w;
        }
    }
}

TEST_F(TipsWindow, LongTextIsCutToAHundredRowsOfSeventyNineBytes) {
    CTipsGump* w = Receive(2, 0, Lines(150));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->lines.size(), kTipsMaxLines);
    EXPECT_EQ(w->lines.back(), "Line 99");
    delete w;

    // Built without a packet, to show that the constructor itself cuts a row of 120 bytes to 79.
    // TearDown deletes this window.
    auto* direct = new CTipsGump(0, 0, {std::string(120, 'x'), "short"}, true);
    direct->Link(nullptr);
    ASSERT_EQ(direct->lines.size(), 2u);
    EXPECT_EQ(direct->lines[0], std::string(79, 'x'));
    EXPECT_EQ(direct->lines[1], "short");
}

TEST_F(TipsWindow, TheThumbMapsItsEndsToTheFirstAndLastLine) {
    CTipsGump* w = Receive(0, 1, Lines(60));
    ASSERT_NE(w, nullptr);
    CThumbGump* thumb = w->Thumb();
    // The thumb art is 16 by 16, so adding 8 takes hold of its middle.
    const int32_t tx = w->GetX() + thumb->x + 8;
    harness.LeftDown(tx, w->GetY() + thumb->y + 8);
    harness.MoveMouse(tx, w->GetY() + 400);
    harness.Tick(1);
    harness.LeftUp(tx, w->GetY() + 400);
    // At the end of the track the plain proportion would give 60, one past the last line, so the
    // result has to be held to 59.
    EXPECT_EQ(w->FirstLine(), 59) << "the end of the track shows the last line";
    // The thumb's y is read afresh because the first drag moved it.
    harness.LeftDown(tx, w->GetY() + thumb->y + 8);
    harness.MoveMouse(tx, w->GetY() + thumb->y + 8 - 40);
    harness.Tick(1);
    harness.LeftUp(tx, w->GetY() + thumb->y + 8);
    const int32_t middle = w->FirstLine();
    // The multiplication comes first; dividing first would give 0 for each position short of the
    // end.
    EXPECT_EQ(middle, thumb->Position() * 60 / thumb->Range());
    harness.LeftDown(tx, w->GetY() + thumb->y + 8);
    harness.MoveMouse(tx, w->GetY() - 100);
    harness.Tick(1);
    harness.LeftUp(tx, w->GetY() - 100);
    EXPECT_EQ(w->FirstLine(), 0);
}

TEST_F(TipsWindow, AHeldPressInTheTrackPagesByTenEverySecondUpdate) {
    CTipsGump* w = Receive(0, 1, Lines(25));
    ASSERT_NE(w, nullptr);
    const int32_t trackX = kWidth - 30;
    // Below the thumb: one page per two updates, stopping at the last line.
    Hold(w, trackX, w->TextBottom() - 2, 1);
    // One update is enough for the first page, so a short press already scrolls.
    EXPECT_EQ(w->FirstLine(), 10);
    harness.Tick(1);
    EXPECT_EQ(w->FirstLine(), 10) << "let go, the track stops paging";
    Hold(w, trackX, w->TextBottom() - 2, 4);
    // Four updates page twice: from 10 to 20, then to 30, which is held to 24, the last of 25
    // lines.
    EXPECT_EQ(w->FirstLine(), 24);
    // Above the thumb: back by ten, then the top; the thumb never rises above its track.
    Hold(w, trackX, 70, 1);
    EXPECT_EQ(w->FirstLine(), 14);
    Hold(w, trackX, 70, 4);
    // Two pages back from 14 give 4 and then the top, not a negative line.
    EXPECT_EQ(w->FirstLine(), 0);
    EXPECT_GE(w->Thumb()->y, w->Thumb()->minY);
    // A press outside the track scrolls nothing.
    Hold(w, 60, 150, 4);
    EXPECT_EQ(w->FirstLine(), 0);
}

TEST_F(TipsWindow, TheGripKeepsTheBottomControlsAtTheirDistance) {
    CTipsGump* w = Receive(0, 1, Lines(40));
    ASSERT_NE(w, nullptr);
    // Taken before the resize, to compare with the same distances afterwards.
    const int32_t fromBottom = w->height - w->DontShowToggle()->y;
    const int32_t trackEnd = w->height - w->Thumb()->maxY;
    // The 30 pixel grip is centred in the 304 wide window: (304 - 30) / 2 is 137. The 10 goes
    // inside it.
    const int32_t gripX = w->GetX() + 137 + 10;
    // The grip ends 3 pixels above the window's bottom, and 8 is half its height.
    const int32_t gripY = w->GetY() + w->height - kGripH - 3 + 8;
    // A full click starts the resize. The pointer then moves with no button down, and the release
    // at the new place sets the height.
    harness.Click(gripX, gripY);
    // The outline follows the pointer: its height is the pointer's distance from the top.
    harness.MoveMouse(gripX, w->GetY() + 250);
    harness.Tick(1);
    harness.LeftUp(gripX, w->GetY() + 250);
    EXPECT_EQ(w->height, 250);
    EXPECT_EQ(w->width, kWidth);
    EXPECT_EQ(w->height - w->DontShowToggle()->y, fromBottom);
    EXPECT_EQ(w->height - w->Thumb()->maxY, trackEnd);
    EXPECT_EQ(w->TextBottom(), 250 - 78);
    // Not below the smallest height.
    const int32_t grip2Y = w->GetY() + w->height - kGripH - 3 + 8;
    harness.Click(gripX, grip2Y);
    // With the height at 250 the grip point is 239 from the top, so 200 up asks for a height of
    // 39. The window stops at kTipsMinHeight instead.
    harness.MoveMouse(gripX, grip2Y - 200);
    harness.Tick(1);
    harness.LeftUp(gripX, grip2Y - 200);
    EXPECT_EQ(w->height, kTipsMinHeight);
    EXPECT_EQ(w->height - w->DontShowToggle()->y, fromBottom);
}

TEST_F(TipsWindow, NextAndPreviousAskForATipAndClose) {
    struct Case {
        int32_t buttonX;
        Bytes expected;
    };
    for (const Case& c :
         {Case{251 + 5, {0xA7, 0x01, 0x02, 0x01}}, Case{35 + 5, {0xA7, 0x01, 0x02, 0x00}}}) {
        // Each case expects exactly one packet, so the one from the case before has to go.
        sent.clear();
        // The number has two different bytes, so the expected 0x01, 0x02 also proves that the high
        // byte is sent first. The last byte is 1 for the button at 251 and 0 for the one at 35.
        CTipsGump* w = Receive(0, 0x0102, "Tip");
        ASSERT_NE(w, nullptr);
        harness.Click(w->GetX() + c.buttonX, w->GetY() + w->height - kGripH - 24 + 5);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.expected);
        // The button has closed the window already, so there is nothing left to delete.
        EXPECT_EQ(Find(), nullptr);
    }
}

TEST_F(TipsWindow, ClosingATipWritesShowTipsAndLastTip) {
    CTipsGump* w = Receive(0, 77, "Tip");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->DontShowToggle()->checked);
    ToggleControl* box = w->DontShowToggle();
    harness.Click(w->GetX() + box->x + 5, w->GetY() + box->y + 5);
    EXPECT_TRUE(box->checked);
    // Changed after the window opened with 77. The saved value is expected to be 78, so closing
    // writes the global and not the number the window was opened with.
    g_LastTip = 78;
    harness.RightDown(w->GetX() + 60, w->GetY() + 150);
    harness.RightUp(w->GetX() + 60, w->GetY() + 150);
    EXPECT_EQ(Find(), nullptr);
    EXPECT_EQ(g_ShowTips, 0);
    EXPECT_EQ(ReadConfigValue(ConfigKind::ShowTips), "no");
    EXPECT_EQ(ReadConfigValue(ConfigKind::LastTip), "78");
    // The next tip opens with the box checked, and leaving it unchecked turns the tips on.
    w = Receive(0, 79, "Tip");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->DontShowToggle()->checked);
    box = w->DontShowToggle();
    harness.Click(w->GetX() + box->x + 5, w->GetY() + box->y + 5);
    // Deleting the window directly saves the setting as well, so it does not depend on the right
    // click.
    delete w;
    EXPECT_EQ(g_ShowTips, 1);
    EXPECT_EQ(ReadConfigValue(ConfigKind::ShowTips), "yes");
    // A notice leaves the setting alone.
    g_ShowTips = 0;
    delete Receive(2, 0, "Notice");
    EXPECT_EQ(ReadConfigValue(ConfigKind::ShowTips), "yes");
}

TEST_F(TipsWindow, ATipAndANoticeAreDrawn) {
    CTipsGump* tip = Receive(0, 5, "Welcome to the isle.\rThe bank is north of the well.");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(Matches(tip, "tips_tip"));
    // Must go before the next packet, so that Receive returns the notice and not this tip.
    delete tip;
    // Kind 3 is one more value that opens a notice.
    CTipsGump* notice = Receive(3, 0, Lines(30));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(Matches(notice, "tips_notice"));
}

}  // namespace
