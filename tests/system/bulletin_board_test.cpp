// The bulletin board in the real program on the demo data and the test shard, as a player uses
// it: a double click on the board beside the player opens its list of posts, a click on the
// first post's marker shows its reply, a double click on the post opens the message, and its
// reply button composes an answer that is posted and shown under the post. Each step keeps a PNG
// (board_*.png).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "tests/system/game_session.h"
#include "tests/system/world_openers.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;
using systemtest::Hex;

using systemtest::Point;

// The board window (400 x 360) opens centred on the game area; its lines start at (109, 159),
// 18 pixels apart.
constexpr Point kBoard{120, 60};
constexpr int kBoardW = 400, kBoardH = 360;
constexpr Point kFirstLine{kBoard.x + 109, kBoard.y + 159};
constexpr int kLineHeight = 18;
// The message window opens at the top left, 300 high; its reply or post button lies 34 pixels
// above its bottom, its text box from (30, 120).
constexpr int kMessageW = 280, kMessageH = 300;
constexpr Point kMessageButton{67, 276};
constexpr Point kTextBox{100, 140};

class BulletinBoardInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        ASSERT_TRUE(game.EnterWorld("board_", error)) << error << game.Diagnostics();
        const uint32_t player = game.PlayerSerial();
        ASSERT_NE(player, 0u) << game.ShardOutput();
        board = 0x4E000000u | player;
        const auto steady = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
        ASSERT_TRUE(steady.has_value()) << game.Diagnostics();
        world = *steady;
    }

    // Double clicks up the board's picture until the shard hears the use.
    bool OpenBoard() {
        return systemtest::DoubleClickUntilNoted(game, systemtest::kBoardTile, {-8, -48, -8, 0, 0},
                                                 "use " + Hex(board), 1500ms);
    }
    // Changed pixels of a line's text right of where the message windows reach.
    int ChangedOnBoard(const testkit::RgbImage& a, const testkit::RgbImage& b, int line) {
        const int top = kFirstLine.y + line * kLineHeight;
        return systemtest::CountChangedPixels(a, b, kMessageW + 10, top, kFirstLine.x + 246,
                                              top + kLineHeight);
    }

    // A step seen by its own rectangle changing, then kept.
    std::optional<testkit::RgbImage> WaitInRect(const testkit::RgbImage& before, int left, int top,
                                                int right, int bottom, int pixels,
                                                const std::string& name) {
        const auto shot = game.WaitForChangeIn(before, {left, top, right, bottom}, pixels, 10s);
        if (shot)
            game.Keep(name);
        return shot;
    }

    systemtest::GameSession game;
    testkit::RgbImage world;
    uint32_t board = 0;
};

TEST_F(BulletinBoardInPlay, TheBoardListsItsPostsAndOpensAMessageAndAReply) {
    ASSERT_TRUE(OpenBoard()) << game.Diagnostics();
    const auto listed = WaitInRect(world, kBoard.x, kBoard.y, kBoard.x + kBoardW,
                                   kBoard.y + kBoardH, kBoardW * kBoardH * 3 / 4, "board_list");
    ASSERT_TRUE(listed.has_value()) << "the board is not drawn" << game.Diagnostics();
    EXPECT_GT(ChangedOnBoard(world, *listed, 0), 100) << "the first post is not listed";

    // The first post's marker: one click, which counts once the double-click time has passed,
    // shows the reply under the post.
    game.Click(kFirstLine.x + 6, kFirstLine.y + kLineHeight / 2);
    const int replyTop = kFirstLine.y + kLineHeight;
    const auto opened = WaitInRect(*listed, kMessageW + 10, replyTop, kFirstLine.x + 246,
                                   replyTop + kLineHeight, 100, "board_reply_shown");
    ASSERT_TRUE(opened.has_value()) << "the reply did not show" << game.Diagnostics();

    // A double click on the post asks for it; the message window opens at the top left.
    game.DoubleClick(kFirstLine.x + 80, kFirstLine.y + kLineHeight / 2);
    ASSERT_TRUE(
        game.WaitUntil([&] { return game.ShardNoted("board message 0x4E100001 asked"); }, 10s))
        << game.Diagnostics();
    const auto read =
        WaitInRect(*opened, 0, 30, kMessageW, kMessageH, kMessageW * 270 / 3, "board_message");
    ASSERT_TRUE(read.has_value()) << "the message is not drawn" << game.Diagnostics();

    // Its reply button composes an answer (the post button in the reply's place); typed into
    // the body and posted, it goes to the shard, and the board lists it under the post.
    game.Click(kMessageButton.x, kMessageButton.y);
    const auto composing =
        WaitInRect(*read, kMessageButton.x - 30, kMessageButton.y - 10, kMessageButton.x + 30,
                   kMessageButton.y + 10, 30, "board_reply_composing");
    ASSERT_TRUE(composing.has_value()) << "no reply window" << game.Diagnostics();
    game.Click(kTextBox.x, kTextBox.y);
    game.Type("thank you");
    const auto typed = WaitInRect(*composing, 30, 120, 245, 140, 30, "board_reply_written");
    ASSERT_TRUE(typed.has_value()) << "the typing does not show" << game.Diagnostics();
    game.Click(kMessageButton.x, kMessageButton.y);
    ASSERT_TRUE(game.WaitUntil(
        [&] {
            return game.ShardNoted("reply to 0x4E100001 \"RE: Wolves on the north road\" 1 lines");
        },
        10s))
        << game.Diagnostics();
    const int postedTop = kFirstLine.y + 2 * kLineHeight;
    const auto posted = WaitInRect(*opened, kMessageW + 10, postedTop, kFirstLine.x + 246,
                                   postedTop + kLineHeight, 100, "board_reply_posted");
    EXPECT_TRUE(posted.has_value()) << "the new reply is not listed" << game.Diagnostics();
    EXPECT_TRUE(game.ClientAlive());
}

}  // namespace
