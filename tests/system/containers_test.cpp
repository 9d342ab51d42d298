// The real program under a private X server against the test shard, with the containers a
// player opens: the backpack by its macro key, the bag inside it by a double click, an item
// dragged from the bag into the backpack, the chest and the corpse on the ground, the bank box
// after saying "bank", and an item's property window after the pointer rests on it. Every step
// keeps a PNG (container_*.png) in the build folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "testkit/macro_file_writer.h"
#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using systemtest::Hex;

using systemtest::Point;

// Container windows cascade from (32, 32) in steps of 16 as they open.
constexpr Point kFirstWindow{32, 32};
constexpr int kCascadeStep = 16;
using systemtest::kHalfTile;
using systemtest::kPlayerTile;

class PlayWithItems : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        // F9 opens the backpack, as a player sets it up in the macro editor.
        game.WriteMacros({{"F9 0 0 0", {u"Open Backpack"}}}, testkit::ActionForm::Wide,
                         "macros.txt");
        ASSERT_TRUE(game.EnterWorld("container_", error)) << error << game.Diagnostics();
        const uint32_t player = game.PlayerSerial();
        ASSERT_NE(player, 0u) << game.ShardOutput();
        backpack = 0x40000000u | player;
        bag = backpack + 4;
        const uint32_t ground = 0x40000000u | (player + 8);
        chest = ground + 2;
        corpse = ground + 5;
        bank = ground + 9;
        world = Settled("container_world");
    }

    testkit::RgbImage Settled(const std::string& name) { return systemtest::Settled(game, name); }
    bool Opened(uint32_t serial) {
        return game.WaitUntil([&] { return game.ShardNoted("opened " + Hex(serial)); }, 10s);
    }
    // The n-th container window's top-left corner.
    static Point Window(int n) {
        return {kFirstWindow.x + n * kCascadeStep, kFirstWindow.y + n * kCascadeStep};
    }
    // The picture changed this much inside a window's rectangle.
    int ChangedIn(const testkit::RgbImage& before, const testkit::RgbImage& after, Point corner,
                  int w, int h) {
        return systemtest::CountChangedPixels(before, after, corner.x, corner.y, corner.x + w,
                                              corner.y + h);
    }

    systemtest::GameSession game;
    testkit::RgbImage world;
    uint32_t backpack = 0, bag = 0, chest = 0, corpse = 0, bank = 0;
};

TEST_F(PlayWithItems, TheContainersOpenAndTakeWhatIsDroppedIntoThem) {
    game.Key(XK_F9);
    ASSERT_TRUE(Opened(backpack)) << game.Diagnostics();
    const testkit::RgbImage withBackpack = Settled("container_backpack");
    EXPECT_GT(ChangedIn(world, withBackpack, Window(0), 230, 204), 230 * 204 / 3)
        << "the backpack's window is not drawn";

    // The bag lies at (120, 110) in the backpack.
    game.DoubleClick(Window(0).x + 130, Window(0).y + 120);
    ASSERT_TRUE(Opened(bag)) << game.Diagnostics();
    const testkit::RgbImage withBag = Settled("container_bag");
    EXPECT_GT(ChangedIn(withBackpack, withBag, Window(1), 160, 150), 160 * 150 / 4);

    // The bag's barrel at (90, 70) (its picture's middle 20 pixels further), dragged into the
    // backpack's part that the bag leaves free.
    const Point barrel{Window(1).x + 111, Window(1).y + 93};
    const Point into{Window(0).x + 182, Window(0).y + 118};
    game.Press(Button1, barrel.x, barrel.y);
    for (int i = 1; i <= 8; ++i) {
        game.MoveTo(barrel.x + (into.x - barrel.x) * i / 8, barrel.y + (into.y - barrel.y) * i / 8);
        std::this_thread::sleep_for(40ms);
    }
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("pick up " + Hex(bag + 2)); }, 10s))
        << game.Diagnostics();
    game.Release(Button1, into.x, into.y);
    EXPECT_TRUE(game.WaitUntil(
        [&] { return game.ShardNoted("moved into " + Hex(bag + 2) + " " + Hex(backpack)); }, 10s))
        << game.Diagnostics();
    game.MoveTo(600, 440);
    const testkit::RgbImage moved = Settled("container_moved");
    EXPECT_GT(ChangedIn(withBag, moved, {into.x - 30, into.y - 30}, 60, 60), 30)
        << "the barrel is not shown in the backpack";

    // The chest two cells south of the player, the corpse three south-east.
    ASSERT_TRUE(systemtest::UseOnGround(
        game, {kPlayerTile.x - 2 * kHalfTile, kPlayerTile.y + 2 * kHalfTile}, chest))
        << game.Diagnostics();
    ASSERT_TRUE(Opened(chest)) << game.Diagnostics();
    const testkit::RgbImage withChest = Settled("container_chest");
    EXPECT_GT(ChangedIn(moved, withChest, Window(2), 180, 190), 180 * 190 / 4);

    ASSERT_TRUE(
        systemtest::UseOnGround(game, {kPlayerTile.x, kPlayerTile.y + 6 * kHalfTile}, corpse))
        << game.Diagnostics();
    ASSERT_TRUE(Opened(corpse)) << game.Diagnostics();
    const testkit::RgbImage withCorpse = Settled("container_corpse");
    EXPECT_GT(ChangedIn(withChest, withCorpse, Window(3), 144, 212), 144 * 212 / 4);

    game.Type("bank");
    game.Key(XK_Return);
    ASSERT_TRUE(Opened(bank)) << game.Diagnostics();
    const testkit::RgbImage withBank = Settled("container_bank");
    EXPECT_GT(ChangedIn(withCorpse, withBank, Window(4), 172, 162), 172 * 162 / 4);
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

// The property display follows the mouse: after the pointer rests on the backpack's coins the
// shard is asked for their list and the window comes up beside the pointer.
TEST_F(PlayWithItems, APointerRestingOnAnItemShowsItsPropertyWindow) {
    game.Key(XK_F9);
    ASSERT_TRUE(Opened(backpack)) << game.Diagnostics();
    const testkit::RgbImage open = Settled("container_properties_before");
    // The coins lie at (44, 65) in the backpack.
    const Point coins{Window(0).x + 52, Window(0).y + 72};
    game.MoveTo(coins.x - 3, coins.y);
    std::this_thread::sleep_for(100ms);
    game.MoveTo(coins.x, coins.y);
    EXPECT_TRUE(
        game.WaitUntil([&] { return game.ShardNoted("properties of " + Hex(backpack + 1)); }, 10s))
        << game.Diagnostics();
    // The window stands right of and below the pointer near the screen's left edge.
    EXPECT_TRUE(game.WaitUntil(
        [&] {
            return ChangedIn(open, game.Shot(), {coins.x + 10, coins.y + 10}, 100, 40) > 400;
        },
        10s))
        << "no property window beside the pointer" << game.Diagnostics();
    std::this_thread::sleep_for(300ms);
    game.Keep("container_properties");
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
