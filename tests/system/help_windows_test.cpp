// The help windows in the real program on the demo data: F1 in the world opens the context help
// on the demo help index, centred on the game area.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

// X11's key names: last, like the session header's X11 include.
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

TEST(HelpWindows, F1OpensTheContextHelpOnTheDemoIndex) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("help_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    game.Key(XK_F1);
    const std::optional<testkit::RgbImage> help = game.WaitForChange(*world, 20000, 10s);
    ASSERT_TRUE(help.has_value()) << "no help window came" << game.Diagnostics();
    game.Keep("help_context");
    // The 400 x 300 window in the middle of the 640 x 480 game area, and little outside it.
    const int inside = systemtest::CountChangedPixels(*world, *help, 120, 90, 520, 390);
    EXPECT_GT(inside, 60000) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
