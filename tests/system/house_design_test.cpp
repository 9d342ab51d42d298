// The house design tool window in the real program on the demo data and the test shard, as a
// player reaches it: a double click on the house sign beside the player has the shard start
// design mode, and the tool window opens with the walls overview; its floors button shows the
// floors page; a right click on the window closes it. Each step keeps a PNG (house_design_*).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/system/game_session.h"
#include "tests/system/pixel_counts.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

// The sign lies six tiles east of the player, on the path beyond the square.
constexpr int kSignX = 320 + 6 * 22, kSignY = 248 + 6 * 22;
// The window opens at (50, 50), 640 x 172; its cell area is (121, 36) to (518, 156).
constexpr int kWindowX = 50, kWindowY = 50;
constexpr int kCellsLeft = kWindowX + 121, kCellsTop = kWindowY + 36;
constexpr int kCellsRight = kWindowX + 518, kCellsBottom = kWindowY + 156;
// The floors button (28 x 28 in the demo set) at (70, 40).
constexpr int kFloorsX = kWindowX + 70 + 14, kFloorsY = kWindowY + 40 + 14;

TEST(HouseDesign, TheHouseSignOpensTheToolWindowItsPagesChangeAndARightClickClosesIt) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("house_design_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    bool started = false;
    for (int dy = -30; dy <= 18 && !started; dy += 6) {
        for (int dx = -10; dx <= 10 && !started; dx += 10) {
            game.DoubleClick(kSignX + dx, kSignY + dy);
            started =
                game.WaitUntil([&] { return game.ShardNoted("house design started"); }, 700ms);
        }
    }
    ASSERT_TRUE(started) << game.Diagnostics();
    const std::optional<testkit::RgbImage> opened = game.WaitForChange(*world, 20000, 10s);
    ASSERT_TRUE(opened.has_value()) << "no tool window came" << game.Diagnostics();
    const testkit::RgbImage walls = game.Keep("house_design_walls");
    EXPECT_GT(
        systemtest::CountChangedPixels(*world, walls, kWindowX, kWindowY, 640, kWindowY + 172),
        40000)
        << "the tool window stands over the world";

    game.Click(kFloorsX, kFloorsY);
    const std::optional<testkit::RgbImage> floors = game.WaitForChange(walls, 100, 5s);
    ASSERT_TRUE(floors.has_value()) << "the floors page did not come" << game.Diagnostics();
    const testkit::RgbImage floorsPage = game.Keep("house_design_floors");
    EXPECT_GT(systemtest::CountChangedPixels(walls, floorsPage, kCellsLeft, kCellsTop, kCellsRight,
                                             kCellsBottom),
              200)
        << "the floors page shows other pictures in its cells";

    game.Press(Button3, kWindowX + 300, kWindowY + 120);
    game.Release(Button3, kWindowX + 300, kWindowY + 120);
    const std::optional<testkit::RgbImage> closed = game.WaitForChange(floorsPage, 20000, 5s);
    ASSERT_TRUE(closed.has_value()) << "the tool window stayed" << game.Diagnostics();
    const testkit::RgbImage after = game.Keep("house_design_closed");
    EXPECT_LT(
        systemtest::CountChangedPixels(*world, after, kWindowX, kWindowY, 640, kWindowY + 172),
        5000)
        << "the world shows again where the window stood";
    EXPECT_TRUE(game.ClientAlive());
}

}  // namespace
