// The mahjong table in the real program on the demo data and the test shard, as a player reaches
// it: a double click on the table beside the player opens the board with its tiles, the journal
// view and, for the operator, the control panel; a tile of the wall's top layer is dragged down
// the board and comes back from the shard, and Ann's move that follows shows; the dice are
// rolled; a right click asks before leaving the table and its OK leaves. Each step keeps a PNG
// (mahjong_*.png); the shard notes each request.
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
// The board is dragged by an empty place above its right seat, (595, 98) on it, 200 left and
// 110 up, so that the control panel (120 x 510, right of the board) and the dice (40 x 20 at
// (515, 530) on the board) come on the 640 x 480 window.
constexpr int kGrabX = kBoardX + 595, kGrabY = kBoardY + 98;
constexpr int kMovedX = kBoardX - 200, kMovedY = kBoardY - 110;
constexpr int kPanelX = kMovedX + 670;
constexpr int kDiceX = kMovedX + 515 + 20, kDiceY = kMovedY + 530 + 10;
// An empty place of the right seat's area, and the leave-table box (240 x 140) at (215, 260)
// with its OK button (40 x 22) at its lower left, inside the frame.
constexpr int kEmptyX = kMovedX + 580, kEmptyY = kMovedY + 420;
constexpr int kBoxX = kMovedX + 215, kBoxY = kMovedY + 260;
constexpr int kOkX = kBoxX + 16 + 5 + 20, kOkY = kBoxY + 140 - 16 - 11;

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
    game.Press(Button1, kGrabX, kGrabY);
    std::this_thread::sleep_for(60ms);
    for (int i = 1; i <= 8; ++i) {
        game.MoveTo(kGrabX + (kMovedX - kBoardX) * i / 8, kGrabY + (kMovedY - kBoardY) * i / 8);
        std::this_thread::sleep_for(50ms);
    }
    game.Release(Button1, kGrabX + kMovedX - kBoardX, kGrabY + kMovedY - kBoardY);
    const std::optional<testkit::RgbImage> dragged = game.WaitForChange(settled, 50000, 10s);
    ASSERT_TRUE(dragged.has_value()) << "the board stayed" << game.Diagnostics();
    game.Keep("mahjong_panel");
    EXPECT_GT(systemtest::CountChangedPixels(settled, *dragged, kPanelX, 30, kPanelX + 120, 480),
              30000)
        << "the operator's control panel follows the board";

    game.DoubleClick(kDiceX, kDiceY);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("mahjong dice"); }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> rolled = game.WaitForChange(*dragged, 20, 10s);
    ASSERT_TRUE(rolled.has_value()) << "the dice show the shard's faces" << game.Diagnostics();
    game.Keep("mahjong_dice_rolled");
    EXPECT_GT(systemtest::CountChangedPixels(*dragged, *rolled, kDiceX - 20, kDiceY - 10,
                                             kDiceX + 20, kDiceY + 10),
              20);

    game.Press(Button3, kEmptyX, kEmptyY);
    std::this_thread::sleep_for(60ms);
    game.Release(Button3, kEmptyX, kEmptyY);
    const std::optional<testkit::RgbImage> asked = game.WaitForChange(*rolled, 5000, 10s);
    ASSERT_TRUE(asked.has_value()) << "no confirmation came" << game.Diagnostics();
    game.Keep("mahjong_confirmation");
    EXPECT_GT(
        systemtest::CountChangedPixels(*rolled, *asked, kBoxX, kBoxY, kBoxX + 240, kBoxY + 140),
        15000);
    EXPECT_FALSE(game.ShardNoted("mahjong board closed")) << "nothing is left before the OK";
    game.Click(kOkX, kOkY);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("mahjong board closed"); }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> left = game.WaitForChange(*asked, 100000, 10s);
    ASSERT_TRUE(left.has_value()) << "the board stayed" << game.Diagnostics();
    game.Keep("mahjong_table_left");
    EXPECT_TRUE(game.ClientAlive());
}

}  // namespace
