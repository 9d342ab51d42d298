// The skills window in the real program under a private X server, against the test shard: a
// macro key (Open Skills) asks the shard for the skills and its answer opens the window; a
// group is opened, a skill used by its button, a lock cycled, and the skill dragged out of the
// window becomes an icon that uses the skill on a double click. PNGs of each step are kept in
// the build folder (skills_*.png).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "testkit/macro_file_writer.h"
#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using systemtest::CountChangedPixels;

// The window's corner, its first rows and their buttons, as the window lays them out.
constexpr int kLeft = 100, kTop = 100;
constexpr int kRow0 = kTop + 76, kRowHeight = 17;
constexpr int kArrowX = kLeft + 35, kNameX = kLeft + 60;
constexpr int kUseX = kLeft + 28 + 8 + 5, kLockX = kLeft + 255 + 24 + 6;

class SkillsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        // The player's macro: F9 opens the skills. The key names come with the data.
        game.WriteMacros({{"F9 0 0 0", {u"Open Skills"}}}, testkit::ActionForm::Narrow);
        ASSERT_TRUE(game.EnterWorld("skills_", error)) << error << game.Diagnostics();
    }

    testkit::RgbImage Settled(const std::string& name) { return systemtest::Settled(game, name); }

    systemtest::GameSession game;
};

TEST_F(SkillsWindow, AMacroOpensItAndASkillIsUsedLockedAndDraggedOutAsAnIcon) {
    const testkit::RgbImage world = Settled("skills_world");
    game.Key(XK_F9);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("skills asked"); }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> open = game.WaitForChange(world, 20000, 5s);
    ASSERT_TRUE(open) << "no skills window" << game.Diagnostics();
    game.Keep("skills_open");
    EXPECT_GT(CountChangedPixels(world, *open, kLeft, kTop + 20, kLeft + 300, kTop + 280),
              300 * 260 / 2)
        << "the window is not drawn at its place";

    // Miscellaneous holds every skill: its arrow lists them.
    game.Click(kArrowX, kRow0 + 5);
    const std::optional<testkit::RgbImage> listed = game.WaitForChange(*open, 200, 5s);
    ASSERT_TRUE(listed) << "the group did not open" << game.Diagnostics();
    game.Keep("skills_listed");

    // The second skill of the list, Anatomy (skill 1), is used by a button.
    const int anatomyY = kRow0 + 2 * kRowHeight + 5;
    game.Click(kUseX, anatomyY);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("use skill \"1 0\""); }, 10s))
        << game.Diagnostics();
    game.Click(kLockX, anatomyY);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("skill 1 lock 1"); }, 10s))
        << game.Diagnostics();
    const testkit::RgbImage locked = Settled("skills_locked");

    // Dragged past the window's right edge, the skill becomes an icon under the pointer.
    game.Press(Button1, kNameX, anatomyY);
    for (int x = kNameX + 10; x <= 560; x += 20) {
        game.MoveTo(x, anatomyY);
        std::this_thread::sleep_for(40ms);
    }
    std::this_thread::sleep_for(200ms);
    game.Release(Button1, 560, anatomyY);
    const std::optional<testkit::RgbImage> icon = game.WaitForChange(locked, 300, 5s);
    ASSERT_TRUE(icon) << "no icon" << game.Diagnostics();
    game.Keep("skills_icon");
    EXPECT_GT(CountChangedPixels(locked, *icon, 530, anatomyY - 15, 590, anatomyY + 15), 300)
        << "nothing drawn where the icon was let go";

    game.DoubleClick(560, anatomyY);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNotes("use skill \"1 0\"") == 2; }, 10s))
        << "the icon did not use the skill" << game.Diagnostics();
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
