// The credits file, the frame pacer, the scrolling and drawing of the credits and their own
// message loop; and the start-up splash.
#include <gtest/gtest.h>

#include "frontend/credits.h"
#include "frontend/main_menu_gump.h"
#include "frontend/splash.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/colour.h"
#include "gump/core/gump_system.h"
#include "platform/message_queue.h"
#include "tests/frontend/front_end_fixture.h"

namespace {

using fronttest::FrontEndTest;

// Default colour and font outlive a parse, and a message left in the queue could end the next run
// of the credits. Both are therefore cleared before and after each test.
class CreditsTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        ResetCreditDefaults();
        platform::ClearMessages();
    }
    void TearDown() override {
        ResetCreditDefaults();
        platform::ClearMessages();
        FrontEndTest::TearDown();
    }
};

// Each 16-bit unit is cut to one char, which is good enough for the plain ASCII text used here.
std::string Narrow(const CWString& text) {
    std::u16string_view view = text.View();
    return std::string(view.begin(), view.end());
}

TEST_F(CreditsTest, CommandLinesSetTheNextLineOrEveryLaterOne) {
    // "! " changes the next line alone, so "Red" is coloured and "Plain" is back to the defaults.
    // "!=" changes every line from there on. The empty line counts as a line, and the two command
    // lines do not, which leaves five.
    const CreditsText first = ParseCredits(
        "! color #ff0000 font 2 song 7\n"
        "Red\n"
        "Plain\r\n"
        "\n"
        "!=defaultcolor 31 defaultfont 1 bogus song\n"
        "Blue\n"
        "!not a command\n");
    ASSERT_EQ(first.lines.size(), 5u);
    EXPECT_EQ(Narrow(first.lines[0].text), "Red");
    // Colours are kept with five bits to a part: full red is 31 in the top part, 31 x 1024 =
    // 0x7C00.
    EXPECT_EQ(first.lines[0].colour, 0x7C00);
    EXPECT_EQ(first.lines[0].font, 2);
    EXPECT_EQ(Narrow(first.lines[1].text), "Plain");
    EXPECT_EQ(first.lines[1].colour, 0x7777);
    EXPECT_EQ(first.lines[1].font, 0);
    EXPECT_EQ(Narrow(first.lines[2].text), "");
    const auto blue = static_cast<uint16_t>(ParseColorString("31"));
    EXPECT_EQ(first.lines[3].colour, blue);
    EXPECT_EQ(first.lines[3].font, 1);
    // A "!" followed straight by a letter is no command and is shown as text.
    EXPECT_EQ(Narrow(first.lines[4].text), "!not a command");
    // The unknown word is skipped, and the "song" at the end of its line has no number, so it adds
    // nothing.
    EXPECT_EQ(first.songs, (std::vector<int32_t>{7}));
    EXPECT_GT(first.lines[0].width, 0);
    // The defaults stay for the next showing.
    const CreditsText second = ParseCredits("Again\n");
    EXPECT_EQ(second.lines[0].colour, blue);
    EXPECT_EQ(second.lines[0].font, 1);
}

TEST(FramePacer, AFrameOfSeventyMillisecondsOwesOneFrameAndKeepsFour) {
    CFramePacer pacer;
    // The 70 milliseconds from end to start are charged and one frame of 33 is credited: 33 - 70 =
    // -37. A balance below zero is what IsAhead reports.
    pacer.MarkEnd(1000);
    pacer.MarkStart(1070);
    pacer.AddFrame();
    EXPECT_EQ(pacer.Balance(), -37);
    ASSERT_TRUE(pacer.IsAhead());
    // One whole frame of 33 fits into 37, so one extra step is due beside the normal one and -4
    // stays for the next round.
    EXPECT_EQ(1 + pacer.TakeWholeFrames(), 2);
    EXPECT_EQ(pacer.Balance(), -4);
    pacer.MarkEnd(2000);
    pacer.MarkStart(2010);
    pacer.AddFrame();
    // The 930 milliseconds between the last start and this end are not charged. The sum is -4 - 10
    // + 33 = 19, which is handed out to be waited for, and the balance returns to 0.
    EXPECT_EQ(pacer.TakeDebt(), 19);
    EXPECT_EQ(pacer.Balance(), 0);
}

TEST_F(CreditsTest, ALongStepScrollsTwoPixelsWithoutSleeping) {
    harness.DataDir().WriteText("credits.dat", "One\nTwo\n");
    CCreditsScreen credits;
    ASSERT_TRUE(credits.Load());
    // The same 70 milliseconds as in the pacer test, giving a balance of -37 and so one extra
    // frame to make up.
    credits.Pacer().MarkEnd(0);
    credits.Pacer().MarkStart(70);
    credits.Pacer().AddFrame();
    const uint32_t before = harness.clock.TickMs();
    const int32_t offset = credits.Offset();
    credits.Step();
    // One pixel is for the frame itself and one for the frame owed. After a late frame the clock
    // must not move, since a sleep would make the delay worse.
    EXPECT_EQ(credits.Offset(), offset + 2);
    EXPECT_EQ(harness.clock.TickMs(), before);
    // The extra frame brings the balance from -37 to -4, and the step then credits its own 33,
    // which gives 29.
    EXPECT_EQ(credits.Pacer().Balance(), -4 + 33);
}

TEST_F(CreditsTest, LinesLeaveTheTopInTurnAndTheLastOneEndsTheCredits) {
    harness.DataDir().WriteText("credits.dat", "One\nTwo\n");
    CCreditsScreen credits;
    ASSERT_TRUE(credits.Load());
    const int32_t height = credits.Lines()[0].height;
    ASSERT_GT(height, 0);
    // The scroll starts from kStartOffset, so this brings the offset to 480 plus the first line's
    // height, where that line is past the top. Its height is then taken off and the offset is 480
    // for the next line.
    credits.Scroll(height + 480 - CCreditsScreen::kStartOffset);
    EXPECT_EQ(credits.TopLine(), 1);
    EXPECT_EQ(credits.Offset(), 480);
    EXPECT_FALSE(credits.Finished());
    // The second line has its own height left to go, and with no line after it the credits are
    // finished.
    credits.Scroll(credits.Lines()[1].height);
    EXPECT_TRUE(credits.Finished());
}

TEST_F(CreditsTest, DrawsCentredLinesOverTheBackground) {
    harness.DataDir().WriteText("credits.dat", "! color #00ff00\nWWWW\n");
    CCreditsScreen credits;
    ASSERT_TRUE(credits.Load());
    // Scrolls the line into view, as the credits start below where it could be seen in full.
    credits.Scroll(200);
    credits.Draw();
    PresentFrame();
    EXPECT_EQ(harness.ShownPixel(5, 5), fronttest::ArtColour(1280));
    const CreditLine& line = credits.Lines()[0];
    // The scan below looks for this exact colour, so a different one has to stop the test here.
    ASSERT_EQ(line.colour, 0x03E0);
    // The limits start at the opposite edges, so the first inked pixel sets both of them.
    int32_t inked = 0, left = 640, right = 0;
    for (int32_t y = 0; y < 480; ++y) {
        for (int32_t x = 0; x < 640; ++x) {
            if (harness.ShownPixel(x, y) == line.colour) {
                ++inked;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GT(inked, 0);
    // The middle of the ink may be a few pixels off the middle of the line, because letters have
    // blank space at their sides.
    EXPECT_NEAR((left + right) / 2, 320, 3);
}

TEST_F(CreditsTest, AClickEndsTheRunAndTheMenuPictureComesBack) {
    harness.DataDir().WriteText("credits.dat", "One\n");
    ReplaceMainMenu();
    ASSERT_NE(GetMainMenuGump(), nullptr);
    // The credits' own loop takes the click queued for it; the button is pressed as a player
    // does.
    platform::PostMessage({platform::kMessageLButtonDown, 0, 0});
    // The call returns once the credits are over. The message has to be queued beforehand, or
    // their loop would wait for a click that cannot come.
    harness.Click(14 + 4, 330 + 4);
    platform::Message rest;
    EXPECT_FALSE(platform::PeekMessage(rest)) << "the credits ran and took the click";
    // The back buffer is read without presenting a frame, so the menu picture must already be
    // redrawn when the credits return.
    const uint16_t* pixels = GetBackBufferStart();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels[5 * GetBackBufferWidth() + 5], fronttest::ArtColour(CCreditsScreen::kMenuArt));

    platform::PostMessage({platform::kMessageLButtonDown, 0, 0});
    CCreditsScreen credits;
    EXPECT_TRUE(credits.Run());
    EXPECT_TRUE(credits.Finished());
    EXPECT_FALSE(credits.WindowClosed());
    // The queued click is taken before the first scroll, so the offset is still the starting one.
    EXPECT_EQ(credits.Offset(), CCreditsScreen::kStartOffset);
}

TEST_F(CreditsTest, ClosingTheWindowLeavesTheCreditsAsAClose) {
    harness.DataDir().WriteText("credits.dat", "One\n");
    // The mouse move comes first to show that it does not end the run and that the close after it
    // is still reached.
    platform::PostMessage({platform::kMessageMouseMove, 0, 0});
    platform::PostMessage({platform::kMessageClose, 0, 0});
    CCreditsScreen credits;
    // Run answers whether the credits were shown, so it is true here too. WindowClosed is what
    // tells a close from a click.
    EXPECT_TRUE(credits.Run());
    EXPECT_TRUE(credits.WindowClosed());
}

TEST_F(CreditsTest, WithoutTheFileNothingIsShown) {
    CCreditsScreen credits;
    EXPECT_FALSE(credits.Run());
    // This file exists but holds a command and no line to show, and that counts the same as having
    // no file.
    harness.DataDir().WriteText("credits.dat", "! song 3\n");
    EXPECT_FALSE(credits.Run());
}

// It stands outside the test so that the callbacks can count without capturing anything.
int g_splashDone = 0;

TEST_F(CreditsTest, TheSplashShowsOnceForItsTimeThenCallsBack) {
    ShowSplashOnce(277, 5000, [] { ++g_splashDone; });
    CGump* splash = GetTopLevelGumps();
    ASSERT_NE(splash, nullptr);
    // The splash is the modal gump as well as a top-level one, so it holds the input while it is
    // up.
    EXPECT_EQ(GetModalGump(), splash);
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(320, 240), fronttest::ArtColour(277));
    // 4900 is just short of the 5000 asked for, and the next 200 carry the time past it.
    harness.Tick(4900);
    EXPECT_EQ(g_splashDone, 0);
    harness.Tick(200);
    EXPECT_EQ(g_splashDone, 1);
    EXPECT_EQ(GetModalGump(), nullptr);
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
    // The same call again adds no gump, because the splash remembers that it has been shown even
    // after its gump is gone.
    ShowSplashOnce(277, 5000, [] { ++g_splashDone; });
    EXPECT_EQ(GetTopLevelGumps(), nullptr);
}

}  // namespace
