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
#include "tests/system/world_openers.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;
using namespace systemtest::mahjong;

TEST(MahjongTable, TheTableOpensItsBoardAndAMovedTileComesBackWithAnnsMove) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("mahjong_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    const bool opened = systemtest::DoubleClickUntilNoted(
        game, systemtest::kTableTile, {-30, 18, 6, 12, 12}, "mahjong table opened", 700ms);
    ASSERT_TRUE(opened) << game.Diagnostics();
    const std::optional<testkit::RgbImage> board = game.WaitForChange(*world, 100000, 10s);
    ASSERT_TRUE(board.has_value()) << "no board came" << game.Diagnostics();
    game.Keep("mahjong_board");
    EXPECT_GT(systemtest::CountChangedPixels(*world, *board, kBoardX, kBoardY, 640, 480), 150000);

    // The tiles slide from the heap to the server's places for a second.
    std::this_thread::sleep_for(1500ms);
    game.Keep("mahjong_board_settled");
    // The tile dragged down in small steps and let go.
    systemtest::Drag(game, {kTileX, kTileY}, {kDropX, kDropY}, 8, 50ms);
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
    systemtest::Drag(game, {kGrabX, kGrabY},
                     {kGrabX + kMovedX - kBoardX, kGrabY + kMovedY - kBoardY}, 8, 50ms);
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
