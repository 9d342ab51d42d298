// A secure trade in the real program on the demo data and the test shard, as a player makes
// one: the barrel beside the player dragged onto Tamsin, the trading partner, opens the trade
// window with the barrel in the player's pane and her book in hers; the player's accept box,
// then hers, and the book comes into the backpack. Each step keeps a PNG (trade_*.png).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/system/game_session.h"
#include "tests/system/world_openers.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;
using systemtest::Point;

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
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    ASSERT_TRUE(systemtest::StartTradeWithTamsin(game, error)) << error << game.Diagnostics();
    game.MoveTo(600, 440);
    const auto opened = game.WaitForChange(*world, kTradeW * kTradeH / 3, 10s);
    ASSERT_TRUE(opened.has_value()) << "the trade window is not drawn" << game.Diagnostics();
    game.Keep("trade_open");

    systemtest::Drag(game, kGrip, {kGrip.x, kGrip.y + kDown}, 10, 40ms);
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
