// The mahjong board's placement rules: which region a point names, snapping onto the grid and
// the board, and where a tile pushed out of another seat's hand strip comes to rest.
#include "windows/world/mahjong/mahjong_rules.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Neighbouring points pin down the edges of the rows: x 34 is still row 0 and x 35 is row 8. (170,
// 170) is row 12, while (169, 169), one pixel outside it, falls through to row 13. Points off the
// 670 x 670 board, such as x 670 or -1, name no region.
TEST(MahjongRules, RegionsAreLookedUpInTableOrder) {
    const struct {
        int32_t x, y, row;
    } cases[] = {
        {0, 150, 0},
        {34, 519, 0},
        {35, 150, 8},
        {150, 669, 1},
        {669, 519, 2},
        {519, 0, 3},
        {145, 180, 4},
        {180, 524, 5},
        {524, 489, 6},
        {489, 145, 7},
        {150, 525, 9},
        {525, 150, 10},
        {150, 144, 11},
        {170, 170, 12},
        {169, 169, 13},
        {669, 669, 13},
        {670, 0, kMahjongNoRegion},
        {-1, 0, kMahjongNoRegion},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MahjongRegionAt(c.x, c.y), c.row) << c.x << "," << c.y;
    }
}

// A seat that is not found is turned into -1 for the comparison. The viewer's own side at (300,
// 600), the middle and a point off the board all give that.
TEST(MahjongRules, OnlyOtherSeatsAreNamedByTheirAreas) {
    const struct {
        int32_t x, y, seat;
    } cases[] = {{160, 300, 0}, {60, 300, 0},   {500, 300, 2},  {600, 300, 2}, {300, 160, 3},
                 {300, 60, 3},  {300, 600, -1}, {300, 300, -1}, {5, 5, -1},    {700, 700, -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(MahjongOtherSeatAt(c.x, c.y).value_or(-1), c.seat) << c.x << "," << c.y;
    }
}

// With step 5, -7 becomes -5 and is then clamped to 0, while 668 becomes 665 and then 670 - 30 =
// 640. The third number, the level, comes back as 0 whatever went in.
TEST(MahjongRules, SnapRoundsTowardZeroThenKeepsTheBoxOnTheBoard) {
    const struct {
        MahjongExtent extent;
        int32_t step;
        MahjongPoint in, out;
    } cases[] = {
        {{30, 20}, 5, {-7, 12, 3}, {0, 10, 0}},
        {{30, 20}, 5, {668, 669, 0}, {640, 650, 0}},
        {{20, 40}, 1, {651, 631, 0}, {650, 630, 0}},
        {{25, 25}, 1, {17, 23, 2}, {17, 23, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MahjongSnapAndClamp(c.extent, c.step, c.step, c.in), c.out);
    }
}

TEST(MahjongRules, ATileIsPushedOutOfAnotherSeatsHandStrip) {
    const CMahjongGame game(1);  // every tile heaped at (323, 323)
    // A tile of orientation 0 is 30 x 20. At (0, 150) it clears the left strip by going up 20 to
    // 130, which is shorter than going right 35. At (0, 300) the end of the strip is far away, so
    // it goes right to 35.
    const struct {
        const char* name;
        int32_t orientation;
        MahjongPoint in;
        MahjongPoint out;
    } cases[] = {
        {"top strip: below is nearest", 0, {300, 20, 0}, {300, 35, 0}},
        {"left strip's top end: above is nearest", 0, {0, 150, 0}, {0, 130, 0}},
        {"left of the left strip is off the board: to its right", 0, {0, 300, 0}, {35, 300, 0}},
        {"the own strip is no other seat's", 0, {300, 640, 0}, {300, 640, 0}},
        {"snapped first", 1, {303, 302, 0}, {300, 300, 0}},
        {"onto the heap: one higher than its top", 0, {320, 320, 0}, {320, 320, 2}},
    };
    for (const auto& c : cases) {
        const auto placed = MahjongPlaceTile(game, 200, c.orientation, c.in);
        ASSERT_TRUE(placed.has_value()) << c.name;
        EXPECT_EQ(*placed, c.out) << c.name;
    }
    // A height is the first free level: 2 above the heap, and 0 where nothing lies.
    EXPECT_EQ(MahjongStackHeightAt(game, 0, 0, {323, 323, 0}), 2) << "tiles at z 1 lie there";
    EXPECT_EQ(MahjongStackHeightAt(game, 0, 0, {100, 100, 0}), 0);
    EXPECT_FALSE(MahjongIsAllowedPosition(0, {641, 300, 0})) << "off the grid";
    EXPECT_FALSE(MahjongIsAllowedPosition(0, {645, 300, 0})) << "past the board's edge";
    // Turned, the tile is only 20 wide and ends at 660, so it is the hand strip that rules it out
    // and not the edge.
    EXPECT_FALSE(MahjongIsAllowedPosition(1, {640, 300, 0})) << "in the right seat's hand";
    EXPECT_TRUE(MahjongIsAllowedPosition(1, {600, 300, 0}));
}

}  // namespace
