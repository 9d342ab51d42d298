// The house design tool window in the real program on the demo data and the test shard, as a
// player reaches it: a double click on the house sign beside the player has the shard put the
// player in the house and start design mode, and the tool window opens with the walls overview;
// the stone walls' set is picked, its first wall chosen and placed with a click in the house,
// where it is drawn and the shard takes it; the floors button shows the floors page; a right
// click on the window closes it and leaves the design uncommitted, so the wall goes again. Each
// step keeps a PNG (house_design_*).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/system/game_session.h"
#include "tests/system/pixel_counts.h"
#include "tests/system/world_openers.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

// The window opens at (50, 50), 640 x 172; its cell area is (121, 36) to (518, 156).
constexpr int kWindowX = 50, kWindowY = 50;
constexpr int kCellsLeft = kWindowX + 121, kCellsTop = kWindowY + 36;
constexpr int kCellsRight = kWindowX + 518, kCellsBottom = kWindowY + 156;
// The floors button (28 x 28 in the demo set) at (70, 40).
constexpr int kFloorsX = kWindowX + 70 + 14, kFloorsY = kWindowY + 40 + 14;
// The first cell of a page.
constexpr int kFirstCellX = kWindowX + 155, kFirstCellY = kWindowY + 60;
// The player stands at the house's (0, 1), drawn at about (320, 204); a cell (dx, dy) from the
// player lies at about (320 + 22 (dx - dy), 204 + 22 (dx + dy)). The wall goes to the house's
// (3, 3).
constexpr int kWallX = 320 + 22 * (3 - 2), kWallY = 204 + 22 * (3 + 2);
// Where the wall's picture stands, up from its cell to below the window.
constexpr systemtest::GameSession::Area kWallArea{kWallX - 30, kWindowY + 176, kWallX + 30,
                                                  kWallY + 40};
// A resting place for the pointer over the window, where no preview follows it.
constexpr int kRestX = kWindowX + 600, kRestY = kWindowY + 20;

TEST(HouseDesign, TheSignOpensTheToolWindowAWallIsPlacedWithTheCursorAndARightClickLeaves) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("house_design_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    const bool started = systemtest::DoubleClickUntilNoted(
        game, systemtest::kSignTile, {-30, 18, 6, 10, 10}, "house design started", 700ms);
    ASSERT_TRUE(started) << game.Diagnostics();
    const std::optional<testkit::RgbImage> opened = game.WaitForChange(*world, 20000, 10s);
    ASSERT_TRUE(opened.has_value()) << "no tool window came" << game.Diagnostics();
    const testkit::RgbImage walls = game.Keep("house_design_walls");
    EXPECT_GT(
        systemtest::CountChangedPixels(*world, walls, kWindowX, kWindowY, 640, kWindowY + 172),
        40000)
        << "the tool window stands over the world";

    // The stone walls' set from the overview, then its first wall.
    game.Click(kFirstCellX, kFirstCellY);
    const std::optional<testkit::RgbImage> set = game.WaitForChange(walls, 100, 5s);
    ASSERT_TRUE(set.has_value()) << "the walls' set did not open" << game.Diagnostics();
    game.Keep("house_design_wall_set");
    game.Click(kFirstCellX, kFirstCellY);
    game.MoveTo(kRestX, kRestY);
    const std::optional<testkit::RgbImage> chosen = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(chosen.has_value()) << game.Diagnostics();

    // A click in the house places it: drawn there, and the shard's design takes it.
    game.MoveTo(kWallX, kWallY);
    game.Click(kWallX, kWallY);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("house piece 0x0110 at 3,3,"); }, 5s))
        << "the shard got no wall" << game.Diagnostics();
    game.MoveTo(kRestX, kRestY);
    const std::optional<testkit::RgbImage> placed =
        game.WaitForChangeIn(*chosen, kWallArea, 300, 5s);
    ASSERT_TRUE(placed.has_value()) << "no wall was drawn at the cell" << game.Diagnostics();
    const testkit::RgbImage wall = game.Keep("house_design_wall_placed");

    game.Click(kFloorsX, kFloorsY);
    const std::optional<testkit::RgbImage> floors = game.WaitForChange(wall, 100, 5s);
    ASSERT_TRUE(floors.has_value()) << "the floors page did not come" << game.Diagnostics();
    const testkit::RgbImage floorsPage = game.Keep("house_design_floors");
    EXPECT_GT(systemtest::CountChangedPixels(wall, floorsPage, kCellsLeft, kCellsTop, kCellsRight,
                                             kCellsBottom),
              200)
        << "the floors page shows other pictures in its cells";

    game.Press(Button3, kWindowX + 300, kWindowY + 120);
    game.Release(Button3, kWindowX + 300, kWindowY + 120);
    const std::optional<testkit::RgbImage> closed = game.WaitForChange(floorsPage, 20000, 5s);
    ASSERT_TRUE(closed.has_value()) << "the tool window stayed" << game.Diagnostics();
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("house design exit"); }, 5s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> left = game.WaitForChangeIn(wall, kWallArea, 300, 5s);
    ASSERT_TRUE(left.has_value()) << "the uncommitted wall stayed" << game.Diagnostics();
    const testkit::RgbImage after = game.Keep("house_design_closed");
    // Out of design mode the floor is drawn plainly again, so the cell is compared by degree: it
    // looks far more like the house before the wall than with it.
    const auto changedFrom = [&](const testkit::RgbImage& shot) {
        return systemtest::CountChangedPixels(shot, after, kWallArea.left, kWallArea.top,
                                              kWallArea.right, kWallArea.bottom);
    };
    EXPECT_LT(changedFrom(*chosen) * 2, changedFrom(wall))
        << "the house shows its committed design again";
    EXPECT_TRUE(game.ClientAlive());
}

}  // namespace
