// The real program under a private X server against the test shard over loopback, driven as a
// player does it: the splash and the main menu, the account name and password typed, log in,
// the shard and the character chosen, the world drawn around the player, a walk by holding the
// right mouse button, a double click on an item on the ground, a line of speech typed, an item
// lifted and dropped elsewhere, and the log-out back to the main menu; the hue picker of a dye
// tub and the amount picker of a coin pile answering the shard. Every step keeps a PNG of
// the window in the build folder (play_*.png, world_first_frame.png) and checks the part of the
// window that the step should change; the shard notes what reached it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <thread>

#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

#include <X11/keysym.h>

namespace {

using namespace std::chrono_literals;
using systemtest::CountChangedPixels;
using systemtest::Hex;

using systemtest::kPlayerTile;
using systemtest::LastPlace;
using systemtest::Point;
using systemtest::ScreenOf;
using systemtest::Tile;

// How many pixels in the rectangle of `after` have the commonest colour among those that are
// nowhere in the same rectangle of `before`.
int NewFlatColourPixels(const testkit::RgbImage& before, const testkit::RgbImage& after, int left,
                        int top, int right, int bottom) {
    auto colour = [](const uint8_t* p) {
        return uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    };
    std::set<uint32_t> old;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            old.insert(colour(before.At(x, y)));
    std::map<uint32_t, int> fresh;
    int most = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const uint32_t c = colour(after.At(x, y));
            if (!old.contains(c))
                most = std::max(most, ++fresh[c]);
        }
    }
    return most;
}

// How many pixels of the w x h block at (ax, ay) of `a` differ from the block at (bx, by) of `b`.
int CountMovedBlockDifferences(const testkit::RgbImage& a, Point at, const testkit::RgbImage& b,
                               Point bt, int w, int h) {
    int differ = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = a.At(at.x + x, at.y + y);
            const uint8_t* q = b.At(bt.x + x, bt.y + y);
            differ += std::abs(p[0] - q[0]) > 16 || std::abs(p[1] - q[1]) > 16 ||
                      std::abs(p[2] - q[2]) > 16;
        }
    }
    return differ;
}

class PlayThrough : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        ASSERT_TRUE(game.EnterWorld("play_", error)) << error << game.Diagnostics();
    }

    Tile Player() { return systemtest::PlayerTile(game); }
    Tile Item(uint16_t graphic, uint32_t& serial) {
        return systemtest::GroundItemTile(game, graphic, serial);
    }
    // Waits for the window to settle after a step: two shots alike.
    testkit::RgbImage Settled(const std::string& name) { return systemtest::Settled(game, name); }

    systemtest::GameSession game;
};

TEST_F(PlayThrough, FromTheMainMenuIntoTheWorldAndBack) {
    // The world around the player: hardly a black pixel, many colours.
    const testkit::RgbImage world = Settled("world_first_frame");
    ASSERT_GE(world.width, 640);
    ASSERT_GE(world.height, 480);
    std::set<uint32_t> colours;
    int black = 0, pixels = 0;
    for (int y = world.height / 2 - 100; y < world.height / 2 + 100; ++y) {
        for (int x = world.width / 2 - 150; x < world.width / 2 + 150; ++x, ++pixels) {
            const uint8_t* p = world.At(x, y);
            colours.insert(uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]);
            black += p[0] == 0 && p[1] == 0 && p[2] == 0 ? 1 : 0;
        }
    }
    EXPECT_LT(black, pixels / 20) << "the world's first frame is black around the player";
    EXPECT_GT(colours.size(), 16u) << "the world's first frame is one colour";
    EXPECT_TRUE(game.ShardNoted("client version ")) << game.ShardOutput();

    // Walking: the right button held below and right of the player (east on the map); every
    // step is acknowledged and the view scrolls with the player.
    const Tile start = Player();
    game.Press(Button3, kPlayerTile.x + 80, kPlayerTile.y + 80);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNotes("step ") >= 2; }, 10s))
        << game.Diagnostics();
    game.Release(Button3, kPlayerTile.x + 80, kPlayerTile.y + 80);
    size_t steps = 0;
    game.WaitUntil(
        [&] {
            const size_t now = game.ShardNotes("step ");
            const bool still = now == steps;
            steps = now;
            std::this_thread::sleep_for(300ms);
            return still;
        },
        10s);
    const testkit::RgbImage walked = Settled("play_walked");
    EXPECT_EQ(game.ShardNotes("refused"), 0u) << game.ShardOutput();
    const Tile here = Player();
    EXPECT_GT(here.x, start.x) << "the player did not walk east";
    // The chest stays where it lies in the world, so on screen it moves against the walk: its
    // picture is found again where its tile now is, and is gone from where it was.
    uint32_t chest = 0;
    const Tile chestTile = Item(0x0E40, chest);
    ASSERT_NE(chest, 0u) << game.ShardOutput();
    const Point chestBefore = ScreenOf(chestTile, start), chestAfter = ScreenOf(chestTile, here);
    const Point blockBefore{chestBefore.x - 12, chestBefore.y - 30};
    const Point blockAfter{chestAfter.x - 12, chestAfter.y - 30};
    EXPECT_LT(CountMovedBlockDifferences(world, blockBefore, walked, blockAfter, 24, 28),
              24 * 28 / 10)
        << "the view did not scroll with the player";
    EXPECT_GT(CountChangedPixels(world, walked, blockBefore.x, blockBefore.y, blockBefore.x + 24,
                                 blockBefore.y + 28),
              24 * 28 / 10)
        << "the chest is still drawn where it was";
    // The player stays at the middle of the view: skin, not grass, above its tile.
    auto skin = [](const testkit::RgbImage& shot) {
        int count = 0;
        for (int y = kPlayerTile.y - 40; y < kPlayerTile.y - 10; ++y) {
            for (int x = kPlayerTile.x - 8; x < kPlayerTile.x + 8; ++x)
                count += shot.At(x, y)[0] > shot.At(x, y)[1] + 20;
        }
        return count;
    };
    EXPECT_GT(skin(world), 60);
    EXPECT_GT(skin(walked), 60) << "the player is not at the middle of the view";

    // A double click on the chest on the ground: the use request reaches the shard.
    const Point chestAt = chestAfter;
    game.DoubleClick(chestAt.x, chestAt.y - 12);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("use " + Hex(chest)); }, 10s))
        << "chest at " << chestAt.x << "," << chestAt.y << game.Diagnostics();
    const testkit::RgbImage used = Settled("play_used");

    // A line of speech: typed and sent with Enter; the shard echoes it over the player's head.
    game.Type("hello there");
    game.Key(XK_Return);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("speech \"hello there\""); }, 10s))
        << game.Diagnostics();
    // The text over the player's head: the region above it changes, and most of what changed is
    // one flat colour that was not there before (the hued glyphs, drawn whole, not blended).
    const int headLeft = kPlayerTile.x - 100, headTop = kPlayerTile.y - 150;
    const int headRight = kPlayerTile.x + 100, headBottom = kPlayerTile.y - 30;
    int textPixels = 0;
    const bool spoken = game.WaitUntil(
        [&] {
            const testkit::RgbImage shot = game.Shot();
            if (CountChangedPixels(used, shot, headLeft, headTop, headRight, headBottom) < 40)
                return false;
            textPixels = NewFlatColourPixels(used, shot, headLeft, headTop, headRight, headBottom);
            return textPixels >= 40;
        },
        5s);
    game.Keep("play_spoken");
    EXPECT_TRUE(spoken) << "no text over the player's head (" << textPixels
                        << " pixels of one new colour)" << game.Diagnostics();

    // The barrel lifted and dropped on a free tile below the player: the shard sees the lift and
    // the drop and puts the barrel there, where it is drawn.
    uint32_t barrel = 0;
    const Tile barrelTile = Item(0x0FAE, barrel);
    const Point barrelAt = ScreenOf(barrelTile, here);
    const Tile target{here.x + 2, here.y + 1, here.z};
    const Point targetAt = ScreenOf(target, here);
    const testkit::RgbImage beforeDrag = game.Shot();
    game.Press(Button1, barrelAt.x, barrelAt.y - 14);
    for (int i = 1; i <= 8; ++i)
        game.MoveTo(barrelAt.x + (targetAt.x - barrelAt.x) * i / 8,
                    barrelAt.y - 14 + (targetAt.y - 4 - barrelAt.y + 14) * i / 8);
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("pick up " + Hex(barrel)); }, 10s))
        << "barrel at " << barrelAt.x << "," << barrelAt.y << game.Diagnostics();
    game.Keep("play_lifted");
    game.Release(Button1, targetAt.x, targetAt.y - 4);
    Tile dropped;
    EXPECT_TRUE(game.WaitUntil(
        [&] { return LastPlace(game.ShardOutput(), "drop " + Hex(barrel), dropped); }, 10s))
        << game.Diagnostics();
    EXPECT_EQ(dropped.x, target.x);
    EXPECT_EQ(dropped.y, target.y);
    game.MoveTo(kPlayerTile.x + 200, kPlayerTile.y + 150);
    std::optional<testkit::RgbImage> moved = game.WaitForChange(beforeDrag, 100, 5s);
    ASSERT_TRUE(moved);
    game.Keep("play_dropped");
    EXPECT_GT(CountChangedPixels(beforeDrag, *moved, barrelAt.x - 10, barrelAt.y - 30,
                                 barrelAt.x + 10, barrelAt.y - 5),
              100)
        << "the barrel is still where it was";
    EXPECT_GT(CountChangedPixels(beforeDrag, *moved, targetAt.x - 10, targetAt.y - 30,
                                 targetAt.x + 10, targetAt.y - 5),
              100)
        << "the barrel is not drawn where it was dropped";

    // The log-out: once the server confirms it, the main menu is back.
    game.Command("logout");
    EXPECT_TRUE(game.WaitForMainMenu()) << game.Diagnostics();
    game.Keep("play_logged_out");
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

// The book beside the player opens from the shard's header with the pages it holds; a few words
// typed at the end of its first line reach the shard once, when the page turns, and show again
// when the book is opened a second time.
TEST_F(PlayThrough, TheBookOnTheGroundIsWrittenAndReadBack) {
    const Tile here = Player();
    uint32_t book = 0;
    const Point bookAt = ScreenOf(Item(0x0FF0, book), here);
    ASSERT_NE(book, 0u) << game.ShardOutput();

    // The menubar in front of every window folds to its stub, off the book's top corner.
    game.Click(15, 12);
    const testkit::RgbImage world = Settled("book_world");
    game.DoubleClick(bookAt.x, bookAt.y - 4);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("use " + Hex(book)); }, 10s))
        << "book at " << bookAt.x << "," << bookAt.y << game.Diagnostics();
    std::optional<testkit::RgbImage> open = game.WaitForChange(world, 20000, 5s);
    ASSERT_TRUE(open) << "no book window" << game.Diagnostics();
    game.Keep("book_open");

    game.Click(375, 36);  // past the end of the first line of page 1
    game.Type(" ahoy");
    std::this_thread::sleep_for(300ms);
    game.Keep("book_typed");
    game.Click(400 - 12, 12);  // the turn-forward corner
    EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted("book page 1 written"); }, 10s))
        << game.Diagnostics();
    EXPECT_TRUE(game.ShardNoted("ahoy\"")) << game.ShardOutput();
    game.Keep("book_turned");

    game.Press(Button3, 200, 120);
    game.Release(Button3, 200, 120);
    const std::optional<testkit::RgbImage> closed = game.WaitForChange(*open, 20000, 5s);
    ASSERT_TRUE(closed) << "the book did not close" << game.Diagnostics();
    EXPECT_EQ(game.ShardNotes("book page 1 written"), 1u) << "the page is sent once";

    game.DoubleClick(bookAt.x, bookAt.y - 4);
    ASSERT_TRUE(game.WaitForChange(*closed, 20000, 5s)) << "no book window" << game.Diagnostics();
    game.Keep("book_reopened");
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
}

// The dye tub beside the player asks for a hue: the picker opens in the middle of the view, a
// click on its grid chooses and its close button answers the shard. Then part of the coin pile
// is lifted: pulling it opens the amount picker, and "7" with Enter lifts seven coins.
TEST_F(PlayThrough, TheHueAndAmountPickersAnswerTheShard) {
    const Tile here = Player();
    uint32_t tub = 0, coins = 0;
    const Point tubAt = ScreenOf(Item(0x0FAB, tub), here);
    const Point coinsAt = ScreenOf(Item(0x0EEE, coins), here);
    ASSERT_NE(tub, 0u) << game.ShardOutput();
    ASSERT_NE(coins, 0u) << game.ShardOutput();

    const testkit::RgbImage world = Settled("pickers_world");
    game.DoubleClick(tubAt.x, tubAt.y - 8);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("use " + Hex(tub)); }, 10s))
        << "dye tub at " << tubAt.x << "," << tubAt.y << game.Diagnostics();
    const int left = (640 - 290) / 2, top = (480 - 170) / 2;
    std::optional<testkit::RgbImage> hues = game.WaitForChange(world, 5000, 5s);
    ASSERT_TRUE(hues) << "no hue picker" << game.Diagnostics();
    game.Keep("pickers_hue");
    EXPECT_GT(CountChangedPixels(world, *hues, left + 34, top + 34, left + 194, top + 114),
              160 * 80 / 2)
        << "the hue grid is not drawn";
    game.Click(left + 34 + 3 * 8 + 2, top + 34 + 2 * 8 + 2);  // row 2, column 3 at shade 1
    game.Click(left + 208 + 10, top + 138 + 10);              // the close button
    EXPECT_TRUE(
        game.WaitUntil([&] { return game.ShardNoted("hue " + Hex(tub) + " picked 218"); }, 10s))
        << game.Diagnostics();

    const testkit::RgbImage closed = Settled("pickers_hue_closed");
    EXPECT_LT(CountChangedPixels(world, closed, left + 34, top + 34, left + 194, top + 114),
              160 * 80 / 10)
        << "the hue picker is still shown";
    // The coins' gold nearest their tile's centre.
    Point gold = coinsAt;
    int nearest = 1 << 30;
    for (int y = coinsAt.y - 40; y < coinsAt.y + 10; ++y) {
        for (int x = coinsAt.x - 30; x < coinsAt.x + 30; ++x) {
            const uint8_t* p = closed.At(x, y);
            const int d = (x - coinsAt.x) * (x - coinsAt.x) + (y - coinsAt.y) * (y - coinsAt.y);
            if (p[0] > 180 && p[1] > 130 && p[2] < 90 && d < nearest) {
                nearest = d;
                gold = {x, y};
            }
        }
    }
    game.Press(Button1, gold.x, gold.y);
    for (int i = 1; i <= 4; ++i) {
        game.MoveTo(gold.x + 4 * i, gold.y);
        std::this_thread::sleep_for(50ms);
    }
    std::optional<testkit::RgbImage> amount = game.WaitForChange(closed, 2000, 5s);
    game.Release(Button1, gold.x + 16, gold.y);
    ASSERT_TRUE(amount) << "no amount picker; coins pressed at " << gold.x << "," << gold.y
                        << game.Diagnostics();
    game.Keep("pickers_amount");
    EXPECT_FALSE(game.ShardNoted("pick up " + Hex(coins))) << "lifted before the amount was asked";
    game.Type("7");
    game.Key(XK_Return);
    EXPECT_TRUE(
        game.WaitUntil([&] { return game.ShardNoted("pick up " + Hex(coins) + " amount 7"); }, 10s))
        << game.Diagnostics();
    game.Keep("pickers_lifted");
    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
