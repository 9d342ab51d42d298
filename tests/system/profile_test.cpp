// The profile window in the real program on the demo data and the test shard: the player opens
// the own paperdoll by a double click on the figure, then the own profile by a double click on
// the paperdoll's scroll; a click starts editing, the typed words show, and closing the window
// by a right click sends the changed text, which the shard stores.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

// The own paperdoll stands at the right edge of the 640-wide game area, its profile scroll
// 23 .. 32 across and 196 .. 210 down inside it.
constexpr int kDollLeft = 640 - 260;
constexpr int kScrollX = kDollLeft + 27, kScrollY = 203;
// The profile window opens at (170, 90), 270 wide and 300 high; its text box below the title.
constexpr int kProfileLeft = 170, kProfileTop = 90;
constexpr int kTextX = kProfileLeft + 120, kTextY = kProfileTop + 150;

TEST(ProfileWindows, TheOwnProfileFromThePaperdollIsEditedAndSent) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("profile_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    const std::optional<testkit::RgbImage> doll = systemtest::OpenOwnPaperdoll(game, *world, error);
    ASSERT_TRUE(doll.has_value()) << error << game.Diagnostics();

    game.DoubleClick(kScrollX, kScrollY);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("profile of"); }, 10s))
        << "the scroll asked for no profile" << game.Diagnostics();
    const std::optional<testkit::RgbImage> shown = game.WaitForChange(*doll, 20000, 10s);
    ASSERT_TRUE(shown.has_value()) << "no profile window came" << game.Diagnostics();
    EXPECT_GT(systemtest::CountChangedPixels(*doll, *shown, kProfileLeft, kProfileTop,
                                             kProfileLeft + 250, kProfileTop + 290),
              200 * 200)
        << game.Diagnostics();

    game.Click(kTextX, kTextY);
    game.Type(" ahoy");
    const std::optional<testkit::RgbImage> typed = game.WaitForChange(*shown, 20, 10s);
    ASSERT_TRUE(typed.has_value()) << "the typed words did not show" << game.Diagnostics();
    game.Keep("profile_own_edited");
    EXPECT_FALSE(game.ShardNoted("profile update")) << "nothing goes before the window closes";

    game.Press(Button3, kTextX, kTextY);
    game.Release(Button3, kTextX, kTextY);
    EXPECT_TRUE(game.WaitUntil(
        [&] { return game.ShardNoted("profile update \"Lights the lamps along the quay. ahoy\""); },
        10s))
        << game.Diagnostics();
    EXPECT_TRUE(game.ClientAlive());
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
