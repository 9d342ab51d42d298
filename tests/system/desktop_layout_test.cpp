// The real program under a private X server against the test shard: a new character starts with
// the demo set's default desktop (paperdoll, status window, backpack, radar, menu bar), the
// player drags the radar elsewhere, opens the skills window and the magery spellbook with macro
// keys, logs out (the desktop is saved) and logs in again, and the windows come back: the
// backpack, the skills and the book asked of the shard again, the radar where it was left and
// the skills window and the book at their places. PNGs (desktop_*.png) in the build folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "testkit/macro_file_writer.h"
#include "tests/system/front_end_points.h"
#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using namespace systemtest::front;

// The default desktop's small radar at (10, 300), 180 pixels wide; dragged 200 pixels right.
constexpr Point kRadarGrip{100, 320};
constexpr int kDragBy = 200;
// The paperdoll's log-out button, the paperdoll at its default place (380, 30).
constexpr Point kLogOutButton{594, 138};
// The skills window opens at (100, 100), 300 wide; the book is centred in the 640 x 480 window
// (372 x 206). Together they cover this rectangle, and the dragged radar's top.
constexpr int kWindowsLeft = 100, kWindowsTop = 100, kWindowsRight = (640 + 372) / 2,
              kWindowsBottom = 400;

class DesktopInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        game.defaultDesktop = true;
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        // The character's macros: F9 opens the skills, F10 the magery spellbook.
        game.WriteMacros({{"F9 0 0 0", {u"Open Skills"}}, {"F10 0 0 0", {u"Open MageSpellbook"}}},
                         testkit::ActionForm::Narrow);
    }

    systemtest::GameSession game;
};

TEST_F(DesktopInPlay, WindowsMovedBeforeALogOutComeBackAtTheirPlacesAfterTheNextLogin) {
    std::string error;
    ASSERT_TRUE(game.EnterWorld("desktop_first_", error)) << error << game.Diagnostics();
    // The default desktop asks for the own paperdoll and the backpack, and shows the radar.
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("paperdoll of"); }, 20s))
        << game.Diagnostics();
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("opened"); }, 20s))
        << game.Diagnostics();
    std::this_thread::sleep_for(2s);
    const testkit::RgbImage fresh = game.Keep("desktop_default");

    // The radar dragged 200 pixels to the right.
    game.MoveTo(kRadarGrip.x, kRadarGrip.y);
    game.Press(Button1, kRadarGrip.x, kRadarGrip.y);
    for (int step = 1; step <= 10; ++step) {
        game.MoveTo(kRadarGrip.x + step * kDragBy / 10, kRadarGrip.y);
        std::this_thread::sleep_for(60ms);
    }
    game.Release(Button1, kRadarGrip.x + kDragBy, kRadarGrip.y);
    std::optional<testkit::RgbImage> dragged = game.WaitForChange(fresh, 2000, 10s);
    ASSERT_TRUE(dragged) << game.Diagnostics();
    game.Keep("desktop_radar_dragged");

    // The skills window and the spellbook opened.
    const size_t skillsAsked = game.ShardNotes("skills asked");
    game.Key(XK_F9);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("skills asked") > skillsAsked; }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> skills = game.WaitForChange(*dragged, 20000, 10s);
    ASSERT_TRUE(skills) << "no skills window" << game.Diagnostics();
    game.Key(XK_F10);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("spellbook"); }, 10s))
        << game.Diagnostics();
    std::optional<testkit::RgbImage> moved = game.WaitForChange(*skills, 20000, 10s);
    ASSERT_TRUE(moved) << "no spellbook" << game.Diagnostics();
    game.Keep("desktop_moved");

    // The player logs out with the paperdoll's button, which saves the desktop; the shard ends
    // the session. Then in again.
    ASSERT_TRUE(systemtest::LogOutByPaperdoll(game, kLogOutButton, *moved,
                                              "desktop_log_out_question", error))
        << error << game.Diagnostics();
    EXPECT_TRUE(systemtest::HasDesktopFile(game.UserConfigDir() / "Desktop")) << game.ReportLog();
    const size_t opened = game.ShardNotes("backpack opened");
    const size_t books = game.ShardNotes("spellbook");
    const size_t skillLists = game.ShardNotes("skills asked");
    game.Keep("desktop_menu");
    ASSERT_TRUE(systemtest::LogInAgain(game, error)) << error << game.Diagnostics();
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("backpack opened") > opened; }, 20s))
        << "the backpack is asked for again" << game.Diagnostics();
    // The reopen queue asks for one window every three seconds.
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("spellbook") > books; }, 30s))
        << "the spellbook is asked for again" << game.Diagnostics();
    // The skills once at the login and once for the saved window.
    EXPECT_TRUE(
        game.WaitUntil([&] { return game.ShardNotes("skills asked") >= skillLists + 2; }, 20s))
        << "the skills are asked for again" << game.Diagnostics();
    std::this_thread::sleep_for(2s);
    const testkit::RgbImage again = game.Keep("desktop_again");
    EXPECT_LT(systemtest::CountChangedPixels(*moved, again, kWindowsLeft, kWindowsTop,
                                             kWindowsRight, kWindowsBottom),
              3000)
        << "the skills window and the book are back at their places";

    // The radar stands where it was dragged, not at its default place.
    const int left = 10 + kDragBy, top = 300;
    EXPECT_LT(systemtest::CountChangedPixels(*moved, again, left, top, left + 170, top + 100), 1200)
        << "the radar is back at its place";
    EXPECT_GT(systemtest::CountChangedPixels(fresh, again, left, top, left + 170, top + 100), 1200)
        << "and not where the default desktop put it";
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
