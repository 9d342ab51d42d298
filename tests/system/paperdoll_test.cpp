// The paperdoll in the real program on the demo data and the test shard: a double click on the
// player opens the own paperdoll dressed by the shard, its log-out button asks the quit question
// and "no" leaves the game running; a double click on the woman beside the player opens hers.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

// The woman two tiles west of the player.
constexpr int kWomanX = 320 - 44, kWomanY = 248 - 44 - 28;
// The bottom of a new paperdoll at the top right.
using systemtest::kDollLeft;
constexpr int kDollBottom = 290;
// The quit box is centred, its "no" button at (37, 75).
constexpr int kNoX = 320 - 90 + 37 + 15, kNoY = 240 - 55 + 75 + 10;

TEST(PaperdollWindows, TheOwnAndAnothersPaperdollAndTheQuitQuestion) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("paperdoll_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    const std::optional<testkit::RgbImage> own = systemtest::OpenOwnPaperdoll(game, *world, error);
    ASSERT_TRUE(own.has_value()) << error << game.Diagnostics();
    game.Keep("paperdoll_own");
    EXPECT_GT(systemtest::CountChangedPixels(*world, *own, kDollLeft, 0, 640, kDollBottom),
              200 * 250)
        << game.Diagnostics();

    game.Click(systemtest::kDollLogOut.x, systemtest::kDollLogOut.y);
    const std::optional<testkit::RgbImage> asked = game.WaitForChange(*own, 5000, 10s);
    ASSERT_TRUE(asked.has_value()) << "no quit question came" << game.Diagnostics();
    game.Keep("paperdoll_quit_question");
    const int questionPixels = systemtest::CountChangedPixels(*own, *asked, 230, 185, 410, 295);
    EXPECT_GT(questionPixels, 10000);
    game.Click(kNoX, kNoY);
    const std::optional<testkit::RgbImage> answered = game.WaitForChange(*asked, 5000, 10s);
    ASSERT_TRUE(answered.has_value()) << "the quit question stayed" << game.Diagnostics();
    // The box is gone: little but the moving world (torches, walkers) differs there from before
    // the question, far less than the question itself changed.
    EXPECT_LT(systemtest::CountChangedPixels(*own, *answered, 230, 185, 410, 295),
              questionPixels / 3)
        << "the question is gone";
    EXPECT_TRUE(game.ClientAlive());

    // The own paperdoll closed by a right click, then the woman's opened.
    game.Press(Button3, kDollLeft + 100, 150);
    game.Release(Button3, kDollLeft + 100, 150);
    const std::optional<testkit::RgbImage> closed = game.WaitForChange(*answered, 20000, 10s);
    ASSERT_TRUE(closed.has_value()) << "the paperdoll stayed" << game.Diagnostics();
    game.DoubleClick(kWomanX, kWomanY);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("paperdoll of") >= 2; }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> hers = game.WaitForChange(*closed, 20000, 10s);
    ASSERT_TRUE(hers.has_value()) << "no paperdoll came for the woman" << game.Diagnostics();
    game.Keep("paperdoll_other");
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
