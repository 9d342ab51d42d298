// The mahjong table in the real program on the demo data and the test shard, as a player reaches
// it: a double click on the table beside the player opens the board with its tiles; a tile of
// the wall's top layer is dragged down the board and comes back from the shard, and Ann's move
// that follows shows. Each step keeps a PNG (mahjong_*.png); the shard notes each request.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

// The table lies three tiles west and three south of the player.
constexpr int kTableX = 320 - 6 * 22, kTableY = 248;
// The board's corner on the screen; the wall's first top-layer tile (56th of the wall, tile
// 81) lies at (180, 200) on the board, 30 x 20.
constexpr int kBoardX = 5, kBoardY = 32;
constexpr int kTileX = kBoardX + 180 + 15, kTileY = kBoardY + 200 + 10;
// Where it is put: (180, 400) on the board.
constexpr int kDropX = kTileX, kDropY = kBoardY + 400 + 10;

TEST(MahjongTable, TheTableOpensItsBoardAndAMovedTileComesBackWithAnnsMove) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("mahjong_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    bool opened = false;
    for (int dy = -30; dy <= 18 && !opened; dy += 6) {
        for (int dx = -12; dx <= 12 && !opened; dx += 12) {
            game.DoubleClick(kTableX + dx, kTableY + dy);
            opened = game.WaitUntil([&] { return game.ShardNoted("mahjong table opened"); }, 700ms);
        }
    }
    ASSERT_TRUE(opened) << game.Diagnostics();
    const std::optional<testkit::RgbImage> board = game.WaitForChange(*world, 100000, 10s);
    ASSERT_TRUE(board.has_value()) << "no board came" << game.Diagnostics();
    game.Keep("mahjong_board");
    EXPECT_GT(systemtest::CountChangedPixels(*world, *board, kBoardX, kBoardY, 640, 480), 150000);

    // The tiles slide from the heap to the server's places for a second.
    std::this_thread::sleep_for(1500ms);
    game.Keep("mahjong_board_settled");
    // The tile dragged down in small steps and let go.
    game.Press(Button1, kTileX, kTileY);
    std::this_thread::sleep_for(60ms);
    for (int i = 1; i <= 8; ++i) {
        game.MoveTo(kTileX, kTileY + (kDropY - kTileY) * i / 8);
        std::this_thread::sleep_for(50ms);
    }
    game.Release(Button1, kDropX, kDropY);
    ASSERT_TRUE(
        game.WaitUntil([&] { return game.ShardNoted("mahjong tile 81 to 180,400,0"); }, 10s))
        << game.Diagnostics();
    EXPECT_TRUE(game.ShardNoted("Ann plays tile 13")) << game.ShardOutput();
    const std::optional<testkit::RgbImage> moved = game.WaitForChange(*board, 200, 10s);
    ASSERT_TRUE(moved.has_value()) << game.Diagnostics();
    std::this_thread::sleep_for(1500ms);  // the tiles' slides end
    const testkit::RgbImage settled = game.Keep("mahjong_tile_moved");
    EXPECT_GT(systemtest::CountChangedPixels(*board, settled, kDropX - 15, kDropY - 10, kDropX + 15,
                                             kDropY + 10),
              200)
        << "the tile stands at its new place";
    EXPECT_TRUE(game.ClientAlive());
}

}  // namespace
