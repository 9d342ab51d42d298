// A secure trade in the real program on the demo data and the test shard, as a player makes
// one: the barrel beside the player dragged onto Tamsin, the trading partner, opens the trade
// window with the barrel in the player's pane and her book in hers; the player's accept box,
// then hers, and the book comes into the backpack. Each step keeps a PNG (trade_*.png).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;
using systemtest::Hex;

struct Point {
    int x, y;
};

// The player's tile on the screen; the barrel lies two tiles east and one south, Tamsin stands
// one west and two north (her body reaches some 40 pixels above her tile).
constexpr Point kPlayerTile{320, 248};
constexpr Point kBarrel{kPlayerTile.x + 22, kPlayerTile.y + 66 - 8};
constexpr Point kTamsin{kPlayerTile.x + 22, kPlayerTile.y - 66 - 24};
// The trade window (310 x 200) opens at the top left; the player drags it down by its lower
// part, out from under the menu bar, and the own accept box lies at (52, 29) in it.
constexpr int kTradeW = 310, kTradeH = 200;
constexpr int kDown = 150;
constexpr Point kGrip{150, 190};
constexpr Point kAcceptBox{52 + 8, 29 + 8 + kDown};

TEST(SecureTrade, ABarrelDraggedOntoThePartnerIsTradedForHerBook) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("trade_", error)) << error << game.Diagnostics();
    const uint32_t player = game.PlayerSerial();
    ASSERT_NE(player, 0u) << game.ShardOutput();
    const uint32_t barrel = (0x40000000u | (player + 8)) + 1;
    const uint32_t tamsin = player + 5;
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    // Pressed on the barrel and carried in small steps onto her, then let go.
    game.Press(Button1, kBarrel.x, kBarrel.y);
    for (int i = 1; i <= 10; ++i) {
        game.MoveTo(kBarrel.x + (kTamsin.x - kBarrel.x) * i / 10,
                    kBarrel.y + (kTamsin.y - kBarrel.y) * i / 10);
        std::this_thread::sleep_for(40ms);
    }
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("pick up " + Hex(barrel)); }, 10s))
        << game.Diagnostics();
    game.Release(Button1, kTamsin.x, kTamsin.y);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted(" in " + Hex(tamsin)); }, 10s))
        << "the barrel was not dropped on her" << game.Diagnostics();
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("trade opened"); }, 10s))
        << game.Diagnostics();
    game.MoveTo(600, 440);
    const auto opened = game.WaitForChange(*world, kTradeW * kTradeH / 3, 10s);
    ASSERT_TRUE(opened.has_value()) << "the trade window is not drawn" << game.Diagnostics();
    game.Keep("trade_open");

    game.Press(Button1, kGrip.x, kGrip.y);
    for (int step = 1; step <= 10; ++step) {
        game.MoveTo(kGrip.x, kGrip.y + step * kDown / 10);
        std::this_thread::sleep_for(40ms);
    }
    game.Release(Button1, kGrip.x, kGrip.y + kDown);
    const auto moved = game.WaitForChangeIn(*opened, {0, kDown, kTradeW, kDown + kTradeH},
                                            kTradeW * kTradeH / 4, 10s);
    ASSERT_TRUE(moved.has_value()) << "the window did not move" << game.Diagnostics();
    game.Keep("trade_moved");

    game.Click(kAcceptBox.x, kAcceptBox.y);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("trade completed"); }, 10s))
        << game.Diagnostics();
    game.MoveTo(600, 440);
    const auto done = game.WaitForChangeIn(*moved, {0, kDown, kTradeW, kDown + kTradeH},
                                           kTradeW * kTradeH / 3, 10s);
    ASSERT_TRUE(done.has_value()) << "the trade window stayed" << game.Diagnostics();
    game.Keep("trade_done");
    EXPECT_TRUE(game.ClientAlive());
}

}  // namespace
