// The real program under a private X server against the test shard, for a player who keeps the
// tips on: the login asks for a tip and the window opens with the shard's answer; its next
// button asks for the one after, which replaces it. Both steps keep a PNG (tips_*.png) in the
// build folder.
#include <gtest/gtest.h>

#include <string>

#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;

// The tip window opens at (200, 100); its next button is 24 pixels above the grip (10 high in
// the demo set) from the window's 300-pixel bottom, 16 pixels square.
constexpr int kNextX = 200 + 251 + 8;
constexpr int kNextY = 100 + 300 - 10 - 24 + 8;

class TipsInPlay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("ShowTips=on\r\n", error)) << error;
        ASSERT_TRUE(game.EnterWorld("tips_", error)) << error << game.Diagnostics();
    }

    systemtest::GameSession game;
};

TEST_F(TipsInPlay, ATipShowsAtLoginAndNextAsksForTheOneAfter) {
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("tip 1 sent") > 0; }, 5s))
        << game.ShardOutput();
    game.WaitForChange(testkit::RgbImage{}, 0, 3s);
    const testkit::RgbImage first = game.Keep("tips_at_login");
    game.Click(kNextX, kNextY);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("tip 2 sent") > 0; }, 5s))
        << game.ShardOutput() << game.Diagnostics();
    game.WaitForChange(first, 0, 3s);
    const testkit::RgbImage second = game.Keep("tips_next");
    EXPECT_GT(systemtest::CountChangedPixels(first, second, 200, 100, 272, 300), 100)
        << "the next tip's text replaces the first";
}

}  // namespace
