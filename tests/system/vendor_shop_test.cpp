// The vendor's shop in the real program on the demo data and the test shard, as a player
// reaches it: saying "vendor buy" to the vendor beside the player opens the shop over its stock
// with the bill below; two double clicks on the first good choose two books into the bill, the
// accept mark signs it and the shard sells them. Each step keeps a PNG (vendor_*.png).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/system/game_session.h"
#include "tests/system/x_client.h"

// X11's key names: last, like the session header's X11 include.
#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;

// The shop opens at (150, 5); its first row lies 80 pixels down, and the bill's accept mark
// sits at (44, 206) of the bill, which lies at (170, 214) from the shop.
constexpr int kRowX = 150 + 100, kRowY = 5 + 80;
constexpr int kAcceptX = 150 + 170 + 44, kAcceptY = 5 + 214 + 206;

TEST(VendorShop, SayingVendorBuyOpensTheShopAndTheSignedBillBuysTwoBooks) {
    if (!systemtest::HasRealVideo())
        GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
    systemtest::GameSession game;
    std::string error;
    ASSERT_TRUE(game.Start("", error)) << error;
    ASSERT_TRUE(game.EnterWorld("vendor_", error)) << error << game.Diagnostics();
    const std::optional<testkit::RgbImage> world = game.WaitForChange(testkit::RgbImage{}, 0, 5s);
    ASSERT_TRUE(world.has_value()) << game.Diagnostics();

    game.Type("vendor buy");
    game.Key(XK_Return);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("vendor shop opened"); }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> shop = game.WaitForChange(*world, 50000, 10s);
    ASSERT_TRUE(shop.has_value()) << "no shop came" << game.Diagnostics();
    std::this_thread::sleep_for(500ms);
    const testkit::RgbImage opened = game.Keep("vendor_shop");

    for (int book = 0; book < 2; ++book) {
        game.DoubleClick(kRowX, kRowY);
        std::this_thread::sleep_for(900ms);
    }
    const std::optional<testkit::RgbImage> chosen = game.WaitForChange(opened, 200, 5s);
    ASSERT_TRUE(chosen.has_value()) << "the bill stayed empty" << game.Diagnostics();
    std::this_thread::sleep_for(300ms);
    const testkit::RgbImage billed = game.Keep("vendor_bill_chosen");
    EXPECT_GT(systemtest::CountChangedPixels(opened, billed, 150 + 170, 5 + 214, 150 + 170 + 260,
                                             5 + 214 + 230),
              100)
        << "the bill shows the books";

    game.Click(kAcceptX, kAcceptY);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("bought 1 goods for 24 gold"); }, 10s))
        << game.Diagnostics();
    const std::optional<testkit::RgbImage> bought = game.WaitForChange(billed, 50000, 10s);
    ASSERT_TRUE(bought.has_value()) << "the shop stayed" << game.Diagnostics();
    std::this_thread::sleep_for(300ms);
    game.Keep("vendor_bought");
    EXPECT_TRUE(game.ClientAlive());
}

}  // namespace
