// The buff bar in the real program under a private X server against the test shard: opened as a
// player opens it (the player's bar pulled off the player, its full window opened by a double
// click, then the full window's buff button), filled by the shard's buff records and emptied
// slot by slot by its removals. Each step keeps a PNG (buff_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "tests/system/game_session.h"
#include "tests/system/player_moves.h"
#include "tests/system/x_client.h"

namespace {

using namespace std::chrono_literals;
using systemtest::CountChangedPixels;

// Where the player's figure stands, a little above its tile's centre.
constexpr int kPlayerX = 320, kPlayerY = 228;
constexpr int kBarW = 150, kBarH = 60;
// Below the menubar, which holds the top of the view.
constexpr int kPlayerBarX = 20, kPlayerBarY = 200;
// The buff bar opens at the bottom left of the view, left of the full window and below the
// lamp whose flame flickers.
constexpr int kBuffBarLeft = 0, kBuffBarTop = 300, kBuffBarRight = 200, kBuffBarBottom = 480;
// A new character's bar grows right: its background's size, each icon's place from the bar's top
// left (one step right a slot) and the icon art's size.
constexpr int kBackW = 72, kBackH = 32;
constexpr int kIconX = 20, kIconY = 7, kIconStep = 21, kIconSize = 18;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The smallest box round the pixels of the rectangle that differ between two shots.
std::optional<Box> ChangedBox(const testkit::RgbImage& a, const testkit::RgbImage& b, int left,
                              int top, int right, int bottom) {
    std::optional<Box> box;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (CountChangedPixels(a, b, x, y, x + 1, y + 1) == 0)
                continue;
            if (!box) {
                box = Box{x, y, x + 1, y + 1};
                continue;
            }
            box->left = std::min(box->left, x);
            box->top = std::min(box->top, y);
            box->right = std::max(box->right, x + 1);
            box->bottom = std::max(box->bottom, y + 1);
        }
    }
    return box;
}

class BuffBar : public ::testing::Test {
protected:
    void SetUp() override {
        if (!systemtest::HasRealVideo())
            GTEST_SKIP() << "needs an X server (runs under xvfb-run)";
        std::string error;
        ASSERT_TRUE(game.Start("", error)) << error;
        ASSERT_TRUE(game.EnterWorld("buff_", error)) << error << game.Diagnostics();
    }

    void PullPlayersBar(int x, int y) {
        systemtest::PullHealthBar(game, {kPlayerX, kPlayerY}, {x, y});
    }
    testkit::RgbImage Settled(const std::string& name) { return systemtest::Settled(game, name); }
    // Sends a command to the shard and waits until the shard has sent it on.
    void Command(const std::string& command, const std::string& note) {
        game.Command(command);
        EXPECT_TRUE(game.WaitUntil([&] { return game.ShardNoted(note); }, 10s))
            << command << game.Diagnostics();
    }
    // How many pixels differ by more than a little between slot `ka` of the bar at `placeA` in
    // shot `a` and slot `kb` of the bar at `placeB` in shot `b`.
    static int SlotsDiffer(const testkit::RgbImage& a, const Box& placeA, int ka,
                           const testkit::RgbImage& b, const Box& placeB, int kb) {
        int count = 0;
        for (int y = kIconY; y < kIconY + kIconSize; ++y) {
            for (int x = kIconX; x < kIconX + kIconSize; ++x) {
                const uint8_t* pa = a.At(placeA.left + x + ka * kIconStep, placeA.top + y);
                const uint8_t* pb = b.At(placeB.left + x + kb * kIconStep, placeB.top + y);
                count += std::abs(pa[0] - pb[0]) > 8 || std::abs(pa[1] - pb[1]) > 8 ||
                         std::abs(pa[2] - pb[2]) > 8;
            }
        }
        return count;
    }
    // Where the bar stands in `shot`: the box of what differs from `before` at the bottom left,
    // placed by the background's right edge (the rotation button stands a pixel out at the left).
    static std::optional<Box> BarIn(const testkit::RgbImage& before,
                                    const testkit::RgbImage& shot) {
        const std::optional<Box> box =
            ChangedBox(before, shot, kBuffBarLeft, kBuffBarTop, kBuffBarRight, kBuffBarBottom);
        // Every slot read lies inside the shot.
        if (!box || box->right < kBackW || box->top + kBackH > shot.height)
            return std::nullopt;
        return Box{box->right - kBackW, box->top, box->right, box->bottom};
    }

    systemtest::GameSession game;
};

TEST_F(BuffBar, TheShardsBuffRecordsFillTheBarAndARemovalEmptiesItsSlot) {
    // The buff bar reached from the player's full status window.
    const testkit::RgbImage world = Settled("buff_world");
    PullPlayersBar(kPlayerBarX, kPlayerBarY);
    ASSERT_TRUE(game.WaitUntil([&] { return game.ShardNoted("status of "); }, 10s))
        << game.Diagnostics();
    const testkit::RgbImage bar = Settled("buff_player_bar");
    ASSERT_GT(CountChangedPixels(world, bar, kPlayerBarX, kPlayerBarY, kPlayerBarX + kBarW,
                                 kPlayerBarY + kBarH),
              kBarW * kBarH / 2)
        << "no bar where the player's was dropped";
    game.DoubleClick(kPlayerBarX + 20, kPlayerBarY + 20);
    const int fullX = kPlayerX + 10 - kBarW / 2, fullY = kPlayerY - kBarH / 2;
    std::optional<testkit::RgbImage> full = game.WaitForChange(bar, 20000, 5s);
    ASSERT_TRUE(full) << "no full status window" << game.Diagnostics();
    game.Keep("buff_full_status");
    game.Click(fullX + 46, fullY + 55);
    ASSERT_TRUE(game.WaitForChange(*full, 500, 5s)) << "no buff bar" << game.Diagnostics();
    const testkit::RgbImage empty = Settled("buff_bar_empty");
    const std::optional<Box> place = BarIn(*full, empty);
    ASSERT_TRUE(place) << "the buff bar is not at the bottom left of the view";
    EXPECT_EQ(place->bottom - place->top, kBackH)
        << "not the bar's background at " << place->left << "," << place->top;

    // A timed buff and an untimed one: their icons in the first two slots, the third empty.
    Command("buff:1001:30", "buff 1001 30");
    Command("buff:1002", "buff 1002 0");
    ASSERT_TRUE(game.WaitForChange(empty, 2 * kIconSize * kIconSize / 2, 5s))
        << "no icons came" << game.Diagnostics();
    const testkit::RgbImage two = Settled("buff_bar_two_icons");
    const std::optional<Box> twoPlace = BarIn(*full, two);
    ASSERT_TRUE(twoPlace);
    constexpr int kMost = kIconSize * kIconSize / 2;
    EXPECT_GT(SlotsDiffer(empty, *place, 0, two, *twoPlace, 0), kMost) << "no first icon";
    EXPECT_GT(SlotsDiffer(empty, *place, 1, two, *twoPlace, 1), kMost) << "no second icon";
    EXPECT_GT(SlotsDiffer(two, *twoPlace, 0, two, *twoPlace, 1), kMost / 2)
        << "the two buffs show one picture";
    EXPECT_EQ(SlotsDiffer(empty, *place, 2, two, *twoPlace, 2), 0) << "a third icon";

    // The timed one removed: the untimed one's icon moves into the first slot and the second slot
    // is empty again. The bar is found again in each shot: its frame, remade a margin larger,
    // can push it up from the bottom edge.
    Command("unbuff:1001", "unbuff 1001 0");
    ASSERT_TRUE(game.WaitForChange(two, kIconSize * kIconSize / 2, 5s))
        << "the removal changed nothing" << game.Diagnostics();
    const testkit::RgbImage one = Settled("buff_bar_one_icon");
    const std::optional<Box> onePlace = BarIn(*full, one);
    ASSERT_TRUE(onePlace);
    EXPECT_EQ(SlotsDiffer(empty, *place, 1, one, *onePlace, 1), 0)
        << "the second slot is not empty";
    EXPECT_EQ(SlotsDiffer(two, *twoPlace, 1, one, *onePlace, 0), 0)
        << "the untimed buff's icon is not in the first slot";

    EXPECT_EQ(game.Close(), 0) << game.Diagnostics();
    EXPECT_EQ(systemtest::SanitizerReport(game.ClientErrors()), "");
}

}  // namespace
