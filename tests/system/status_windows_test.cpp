// The status windows in the real program under a private X server against the test shard, as a
// player reaches them: health bars pulled off two mobiles beside the player and snapped into a
// group, the player's own bar pulled off the player and opened into the full status window by a
// double click, and the buff bar from the full window's button. Each step keeps a PNG
// (status_*.png) and checks the part of the window it changes; the shard notes the status
// queries of every bar.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;
using systemtest::CountChangedPixels;
using systemtest::Hex;

// Where the player's figure stands, and where the mobiles beside it stand (two tiles west; two
// up the screen to the right), a little above their tiles' centres.
constexpr int kPlayerX = 320, kPlayerY = 228;
constexpr int kAnnX = 276, kAnnY = 186;
constexpr int kRexX = 392, kRexY = 140;
// The top of the dropped bars, clear of the menubar that stays in front of every window.
constexpr int kTop = 40;
constexpr int kBarW = 150, kBarH = 60;

class StatusWindows : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        ASSERT_TRUE(game.EnterWorld("status_", error)) << error << game.Diagnostics();
        const std::string out = game.ShardOutput();
        const size_t at = out.find("player 0x");
        ASSERT_NE(at, std::string::npos) << out;
        player = static_cast<uint32_t>(std::stoul(out.substr(at + 7, 10), nullptr, 16));
    }

    void PullBar(int fromX, int fromY, int x, int y) {
        systemtest::PullHealthBar(game, {fromX, fromY}, {x, y});
    }
    testkit::RgbImage Settled(const std::string& name) { return systemtest::Settled(game, name); }

    systemtest::GameSession game;
    uint32_t player = 0;
};

TEST_F(StatusWindows, BarsArePulledOffMobilesSnapTogetherAndThePlayersOpensWithItsBuffBar) {
    const testkit::RgbImage world = Settled("status_world");

    // Ann's bar at the top left below the menubar, Rex's dropped just short of its right edge
    // snaps flush to it.
    PullBar(kAnnX, kAnnY, 20, kTop);
    EXPECT_TRUE(
        game.WaitUntil([&] { return game.ShardNoted("status of " + Hex(player + 1)); }, 10s))
        << game.Diagnostics();
    const testkit::RgbImage one = Settled("status_bar_of_ann");
    EXPECT_GT(CountChangedPixels(world, one, 20, kTop, 20 + kBarW, kTop + kBarH), kBarW * kBarH / 2)
        << "no bar where Ann's was dropped";
    PullBar(kRexX, kRexY, 20 + kBarW - 4, kTop + 3);
    EXPECT_TRUE(
        game.WaitUntil([&] { return game.ShardNoted("status of " + Hex(player + 2)); }, 10s))
        << game.Diagnostics();
    const testkit::RgbImage group = Settled("status_group");
    EXPECT_GT(CountChangedPixels(world, group, 20 + kBarW, kTop, 20 + 2 * kBarW, kTop + kBarH),
              kBarW * kBarH * 9 / 10)
        << "Rex's bar is not flush beside Ann's";

    // The player's bar below them; a double click opens the full window where the bar began.
    PullBar(kPlayerX, kPlayerY, 20, 200);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("status of " + Hex(player)); }, 10s))
        << game.Diagnostics();
    const testkit::RgbImage bar = Settled("status_player_bar");
    EXPECT_GT(CountChangedPixels(group, bar, 20, 200, 20 + kBarW, 200 + kBarH), kBarW * kBarH / 2);
    game.DoubleClick(40, 220);
    const int fullX = kPlayerX + 10 - kBarW / 2, fullY = kPlayerY - kBarH / 2;
    std::optional<testkit::RgbImage> full = game.WaitForChange(bar, 20000, 5s);
    ASSERT_TRUE(full) << "no full status window" << game.Diagnostics();
    game.Keep("status_full");
    EXPECT_GT(CountChangedPixels(bar, *full, fullX, fullY, 639, fullY + 170), 300 * 150)
        << "the full window is not where its bar began";

    // Its button opens the buff bar.
    game.Click(fullX + 46, fullY + 55);
    std::optional<testkit::RgbImage> buffs = game.WaitForChange(*full, 500, 5s);
    ASSERT_TRUE(buffs) << "no buff bar" << game.Diagnostics();
    game.Keep("status_buff_bar");
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
