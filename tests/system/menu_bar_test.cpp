// The menubar in the real program on the demo data: at the top of the game view once the player
// is in the world, collapsed to its stub and opened again with its toggle; its paperdoll,
// backpack, skills and help buttons reach the shard, which answers them, and its context help
// button opens the help window.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

// The demo's arts: buttons from x 30, five narrow ones 62 wide and three wide ones 70; the last
// ends at 550. The toggle's arrow lies at (5, 3).
constexpr int kBarEnd = 30 + 5 * 62 + 3 * 70;
constexpr int kPaperdollX = 30 + 62 + 35;
constexpr int kBackpackX = kPaperdollX + 70;
constexpr int kSkillsX = 30 + 62 + 3 * 70 + 31;
constexpr int kHelpX = kSkillsX + 2 * 62;
constexpr int kContextHelpX = kSkillsX + 3 * 62;

TEST(MenuBar, StandsAtTheTopCollapsesAndItsButtonsOpenWindows) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("menubar_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();
    game.Keep("menubar_world");

    game.Click(15, 12);
    const std::optional<testkit::RgbImage> collapsed = game.WaitForChange(*world, 2000, 10s);
    ASSERT_TRUE(collapsed.has_value()) << "the bar did not collapse" << game.Diagnostics();
    game.Keep("menubar_collapsed");
    // Only the buttons' strip changed: the stub stays, and the world below the bar is as it was.
    EXPECT_GT(systemtest::CountChangedPixels(*world, *collapsed, 40, 0, kBarEnd, 24), 5000);
    EXPECT_LT(systemtest::CountChangedPixels(*world, *collapsed, 0, 40, 640, 480), 2000);

    game.Click(15, 12);
    const std::optional<testkit::RgbImage> open = game.WaitForChange(*collapsed, 2000, 10s);
    ASSERT_TRUE(open.has_value()) << "the bar did not open again" << game.Diagnostics();
    game.Keep("menubar_open");
    EXPECT_LT(systemtest::CountChangedPixels(*world, *open, 0, 0, 640, 27), 500)
        << "open again, the bar looks as it did";

    // Each request is answered by the shard (the skills once more than at the login).
    const size_t skillsAsked = game.ShardNotes("skills of");
    struct Request {
        int x;
        const char* note;
        size_t count;
    };
    for (const Request& r :
         {Request{kPaperdollX, "paperdoll of", 1}, Request{kBackpackX, "backpack opened", 1},
          Request{kSkillsX, "skills of", skillsAsked + 1}, Request{kHelpX, "help request of", 1}}) {
        game.Click(r.x, 12);
        EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNotes(r.note) >= r.count; }, 10s))
            << r.note << game.Diagnostics();
    }
    const testkit::RgbImage before = game.Shot();
    game.Click(kContextHelpX, 12);
    const std::optional<testkit::RgbImage> help = game.WaitForChange(before, 20000, 10s);
    ASSERT_TRUE(help.has_value()) << "no help window came" << game.Diagnostics();
    game.Keep("menubar_context_help");
    // The 400 x 300 window in the middle of the 640 x 480 game area.
    EXPECT_GT(systemtest::CountChangedPixels(before, *help, 120, 90, 520, 390), 60000);
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
