// The house design tool window in the real program on the demo data and the test shard, as a
// player reaches it: a double click on the house sign beside the player has the shard put the
// player in the house and start design mode, and the tool window opens with the walls overview;
// the stone walls' set is picked, its first wall chosen and placed with a click in the house,
// where it is drawn and the shard takes it; the floors button shows the floors page. The second
// floor's button has the shard lift the player to that floor, and the view follows him; a stone
// floor put there where nothing holds it up is marked illegal, and the menu's Commit is refused
// with the grid's message; the first floor's display button hides that floor's walls. The first
// floor's button brings the player down again, and a right click on the window closes it and
// leaves the design uncommitted, so the wall goes again. Each step keeps a PNG (house_design_*).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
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
// The floor buttons at the window's right edge (30 wide, of which the screen shows the left
// part): floor 2 at (583, 73), 16 high, floor 1 at (583, 96), 22 high.
constexpr int kFloorButtonX = kWindowX + 586;
constexpr int kFloor2Y = kWindowY + 73 + 8, kFloor1Y = kWindowY + 96 + 11;
// The first floor's display button at (533, 108), 44 wide.
constexpr int kFloor1DisplayX = kWindowX + 533 + 22, kFloor1DisplayY = kWindowY + 108 + 7;
// The menu button at (69, 100), and the menu's "Commit" at (390, 50).
constexpr int kMenuX = kWindowX + 69 + 14, kMenuY = kWindowY + 100 + 13;
constexpr int kCommitX = kWindowX + 390 + 20, kCommitY = kWindowY + 50 + 10;
// A floor lies 20 above the one below it: the view centred on the player shifts the rest of the
// world 80 pixels down when he goes up a floor.
constexpr int kFloorDrop = 80;
// Trees and grass left of the house, below the window, to be found again 80 pixels lower.
constexpr systemtest::GameSession::Area kLowerLeft{0, kWindowY + 180, 160, 400};
// Inside the house, clear of the player and the wall: the second floor's placeholder tiles
// cover it while the player is up there.
constexpr systemtest::GameSession::Area kInside{368, 268, 432, 318};
// The west wall's end below the window while the player is upstairs.
constexpr systemtest::GameSession::Area kWestWallBelow{160, kWindowY + 174, 212, 330};
// The illegal floor goes to the house's (2, 2) on the second floor, a cell north-west of the
// wall's; it is drawn at the player's height, its middle 28 pixels below the click that picks
// its cell.
constexpr int kUpperFloorX = kWallX, kUpperFloorY = kWallY - 44;
constexpr systemtest::GameSession::Area kUpperFloorArea{kUpperFloorX - 24, kUpperFloorY + 8,
                                                        kUpperFloorX + 24, kUpperFloorY + 48};
// Just past the illegal floor's east corner, on its neighbours' placeholder tiles: the piece
// takes the placeholder away from under itself only.
constexpr systemtest::GameSession::Area kBesideUpperFloor{kUpperFloorX + 23, kUpperFloorY + 20,
                                                          kUpperFloorX + 41, kUpperFloorY + 36};
// System messages stand at the world view's bottom left.
constexpr systemtest::GameSession::Area kMessageArea{0, 300, 640, 480};

// Pixels of the area that pass a test of their colour.
int CountPixels(const testkit::RgbImage& shot, const systemtest::GameSession::Area& area,
                const std::function<bool(int r, int g, int b)>& passes) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const uint8_t* p = shot.At(x, y);
            count += passes(p[0], p[1], p[2]);
        }
    }
    return count;
}
// The demo set's hue 43, the illegal pieces' (a sky blue), and hue 946, the system messages'
// (a violet blue: red and green alike).
bool InIllegalHue(int r, int g, int b) {
    return g > r + 30 && b > g + 20;
}
bool InMessageHue(int r, int g, int b) {
    return b > r + 60 && std::abs(g - r) < 25;
}
// The second floor's placeholder tiles: the demo set's hue 81, a reddish brown, see-through
// over the floor below.
bool InPlaceholderHue(int r, int g, int b) {
    return r >= g + 12 && g >= b + 10;
}
// The walls' grey stone.
bool InStoneGrey(int r, int g, int b) {
    return r > 80 && std::abs(r - g) < 14 && std::abs(g - b) < 14;
}
// Pixels of the area that differ between `a` and `b` drawn `dy` lower.
int CountChangedShifted(const testkit::RgbImage& a, const testkit::RgbImage& b,
                        const systemtest::GameSession::Area& area, int dy) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const uint8_t *p = a.At(x, y), *q = b.At(x, y + dy);
            count += std::abs(p[0] - q[0]) > 16 || std::abs(p[1] - q[1]) > 16 ||
                     std::abs(p[2] - q[2]) > 16;
        }
    }
    return count;
}
int AreaSize(const systemtest::GameSession::Area& area) {
    return (area.right - area.left) * (area.bottom - area.top);
}

TEST(
    HouseDesign,
    TheSignOpensTheToolWindowAWallIsPlacedTheFloorChangesAnIllegalFloorIsMarkedAndARightClickLeaves) {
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

    // The second floor: the shard notes it and lifts the player there. The world below him is
    // drawn a floor's height lower, and the second floor's placeholder tiles cover the house.
    game.Click(kFloorButtonX, kFloor2Y);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("house floor 2"); }, 5s))
        << game.Diagnostics();
    game.MoveTo(kRestX, kRestY);
    const std::optional<testkit::RgbImage> lifted =
        game.WaitForChangeIn(floorsPage, kInside, 1000, 5s);
    ASSERT_TRUE(lifted.has_value()) << "the view stayed on the first floor" << game.Diagnostics();
    const testkit::RgbImage upstairs = game.Keep("house_design_floor_2");
    EXPECT_LT(CountPixels(floorsPage, kInside, InPlaceholderHue), AreaSize(kInside) / 20);
    EXPECT_GT(CountPixels(upstairs, kInside, InPlaceholderHue), AreaSize(kInside) * 4 / 5)
        << "the second floor's tiles cover the house";
    EXPECT_GT(systemtest::CountChangedPixels(floorsPage, upstairs, kLowerLeft.left, kLowerLeft.top,
                                             kLowerLeft.right, kLowerLeft.bottom),
              AreaSize(kLowerLeft) / 5);
    EXPECT_LT(CountChangedShifted(floorsPage, upstairs, kLowerLeft, kFloorDrop),
              AreaSize(kLowerLeft) / 20)
        << "the world stands a floor's height lower";

    // The floors page's stone floor, put at the second floor's (2, 2): nothing holds it up, so it
    // is drawn in the illegal hue.
    game.Click(kFirstCellX, kFirstCellY);
    game.MoveTo(kUpperFloorX, kUpperFloorY);
    game.Click(kUpperFloorX, kUpperFloorY);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("house piece 0x0128 at 2,2,27"); }, 5s))
        << "the shard got no floor" << game.Diagnostics();
    game.MoveTo(kRestX, kRestY);
    const std::optional<testkit::RgbImage> marked =
        game.WaitForChangeIn(upstairs, kUpperFloorArea, 300, 5s);
    const testkit::RgbImage illegal = game.Keep("house_design_illegal_floor");
    ASSERT_TRUE(marked.has_value()) << "no floor was drawn" << game.Diagnostics();
    EXPECT_LT(CountPixels(upstairs, kUpperFloorArea, InIllegalHue), 20);
    EXPECT_GT(CountPixels(illegal, kUpperFloorArea, InIllegalHue), 400)
        << "the floor is drawn in the illegal hue";
    EXPECT_GT(CountPixels(illegal, kBesideUpperFloor, InPlaceholderHue),
              AreaSize(kBesideUpperFloor) * 4 / 5)
        << "the placeholder is taken away beside the floor, not under it";

    // The menu's Commit: the grid names the illegal floor and the commit is refused, both in the
    // system messages' hue; the shard hears of no commit.
    game.Click(kMenuX, kMenuY);
    const std::optional<testkit::RgbImage> menu = game.WaitForChange(illegal, 100, 5s);
    ASSERT_TRUE(menu.has_value()) << "the menu did not open" << game.Diagnostics();
    game.Click(kCommitX, kCommitY);
    game.MoveTo(kRestX, kRestY);
    const std::optional<testkit::RgbImage> refused =
        game.WaitForChangeIn(*menu, kMessageArea, 100, 5s);
    ASSERT_TRUE(refused.has_value()) << "no message came" << game.Diagnostics();
    const testkit::RgbImage notCommitted = game.Keep("house_design_not_committed");
    EXPECT_LT(CountPixels(*menu, kMessageArea, InMessageHue), 20);
    EXPECT_GT(CountPixels(notCommitted, kMessageArea, InMessageHue), 150)
        << "the refusal is written in the system messages' hue";
    EXPECT_FALSE(game.ShardNoted("house commit"));
    EXPECT_GT(CountPixels(notCommitted, kUpperFloorArea, InIllegalHue), 400);

    // The first floor's display button, twice: its walls grow faint, then go.
    game.Click(kFloor1DisplayX, kFloor1DisplayY);
    game.MoveTo(kRestX, kRestY);
    const std::optional<testkit::RgbImage> faint =
        game.WaitForChangeIn(notCommitted, kWestWallBelow, 300, 5s);
    ASSERT_TRUE(faint.has_value()) << "the walls stayed" << game.Diagnostics();
    game.Keep("house_design_floor_1_translucent");
    const int stone = CountPixels(notCommitted, kWestWallBelow, InStoneGrey);
    EXPECT_LT(CountPixels(*faint, kWestWallBelow, InStoneGrey), stone / 2)
        << "the wall is drawn see-through";
    game.Click(kFloor1DisplayX, kFloor1DisplayY);
    game.MoveTo(kRestX, kRestY);
    const std::optional<testkit::RgbImage> hidden =
        game.WaitForChangeIn(*faint, kWestWallBelow, 300, 5s);
    ASSERT_TRUE(hidden.has_value()) << "the walls stayed" << game.Diagnostics();
    game.Keep("house_design_floor_1_hidden");
    EXPECT_LT(CountPixels(*hidden, kWestWallBelow, InStoneGrey), stone / 20)
        << "the wall is not drawn";

    // Down to the first floor again: the view comes back to it, every floor shown again.
    game.Click(kFloorButtonX, kFloor1Y);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("house floor 1"); }, 5s))
        << game.Diagnostics();
    game.MoveTo(kRestX, kRestY);
    const std::optional<testkit::RgbImage> down = game.WaitForChangeIn(*hidden, kInside, 1000, 5s);
    ASSERT_TRUE(down.has_value()) << "the view stayed upstairs" << game.Diagnostics();
    game.Keep("house_design_floor_1");
    EXPECT_LT(CountChangedShifted(*down, upstairs, kLowerLeft, kFloorDrop),
              AreaSize(kLowerLeft) / 20)
        << "the world is back at the first floor's height";
    EXPECT_LT(CountPixels(*down, kInside, InPlaceholderHue), AreaSize(kInside) / 20)
        << "the second floor's tiles are above the player";

    game.Press(Button3, kWindowX + 300, kWindowY + 120);
    game.Release(Button3, kWindowX + 300, kWindowY + 120);
    const std::optional<testkit::RgbImage> closed = game.WaitForChange(*down, 20000, 5s);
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
