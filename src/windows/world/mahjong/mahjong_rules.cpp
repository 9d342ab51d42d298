/*
 * Decides where tiles and indicators may lie by comparing inclusive pixel boxes with a fixed
 * region table and with the other tiles. A region lookup gives the first row that is touched, so
 * the table's order is part of the rules. Placement snaps a wanted point, pushes it out of a
 * forbidden strip and then works out its height; the legality test accepts a finished move only if
 * the tile was free, the target is allowed and the height matches exactly. The game is only read
 * here.
 */
#include "windows/world/mahjong/mahjong_rules.h"

#include <algorithm>
#include <array>
#include <cstdlib>

// Rows overlap, and the earlier one wins: (10, 200) lies in rows 0, 8 and 13 and counts as 0.
// Reordering them would hide the hand strips behind the seat areas.
const MahjongRect MahjongRegions[kMahjongRegionCount] = {
    {0, 150, 34, 519},    {150, 635, 519, 669}, {635, 150, 669, 519}, {150, 0, 519, 34},
    {145, 180, 179, 489}, {180, 490, 489, 524}, {490, 180, 524, 489}, {180, 145, 489, 179},
    {0, 150, 144, 519},   {150, 525, 519, 669}, {525, 150, 669, 519}, {150, 0, 519, 144},
    {170, 170, 499, 499}, {0, 0, 669, 669},
};

namespace {

constexpr int32_t kWholeBoard = 13;

// The far edges are inclusive, hence the -1: a width of 20 at x 100 covers 100 to 119, and a
// neighbour at 120 does not overlap it.
MahjongRect BoxOf(MahjongPoint at, MahjongExtent e) {
    return {at.x, at.y, at.x + e.w - 1, at.y + e.h - 1};
}

bool Overlaps(const MahjongRect& a, const MahjongRect& b) {
    return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

bool Contains(const MahjongRect& outer, const MahjongRect& box) {
    return box.x1 >= outer.x1 && box.x2 <= outer.x2 && box.y1 >= outer.y1 && box.y2 <= outer.y2;
}

bool IsOtherHandStrip(int32_t row) {
    // Row 1 is left out because it is the viewer's own strip, where tiles may be placed and taken.
    return row == 0 || row == 2 || row == 3;
}

int32_t RoundTowardZero(int32_t v, int32_t step) {
    // Integer division drops the remainder: with step 5, 13 gives 10 and -7 gives -5. A step of 0
    // or less leaves the value alone and avoids dividing by zero.
    return step > 0 ? v / step * step : v;
}

}  // namespace

int32_t MahjongRegionAt(int32_t x, int32_t y) {
    return MahjongRegionOverlapped(x, y, {1, 1});
}

int32_t MahjongRegionOverlapped(int32_t x, int32_t y, MahjongExtent extent) {
    const MahjongRect box = BoxOf({x, y, 0}, extent);
    for (int32_t row = 0; row < kMahjongRegionCount; ++row) {
        if (Overlaps(MahjongRegions[row], box)) {
            return row;
        }
    }
    return kMahjongNoRegion;
}

std::optional<int32_t> MahjongOtherSeatAt(int32_t x, int32_t y) {
    // A point in a hand strip comes back as its strip's row and names no seat: (10, 200) gives
    // none, while (100, 200) is in row 8 and gives seat 0.
    switch (MahjongRegionAt(x, y)) {
        case 4:
        case 8:
            return 0;
        case 6:
        case 10:
            return 2;
        case 7:
        case 11:
            return 3;
        default:
            return std::nullopt;
    }
}

MahjongPoint MahjongSnapAndClamp(MahjongExtent extent, int32_t stepX, int32_t stepY,
                                 MahjongPoint at) {
    int32_t x = RoundTowardZero(at.x, stepX);
    int32_t y = RoundTowardZero(at.y, stepY);
    // The lower bound is applied last, so an extent larger than the board ends at 0 and not at a
    // negative place.
    x = std::max(0, std::min(x, kMahjongBoardSize - extent.w));
    y = std::max(0, std::min(y, kMahjongBoardSize - extent.h));
    return {x, y, 0};
}

int32_t MahjongStackHeightAt(const CMahjongGame& game, int32_t excluded, int32_t orientation,
                             MahjongPoint at) {
    const MahjongRect box = BoxOf(at, MahjongTileExtent(orientation));
    int32_t height = 0;
    for (const auto& tile : game.tiles) {
        // The tile being placed must not count as lying under itself.
        if (tile->id == excluded) {
            continue;
        }
        const MahjongRect other =
            BoxOf({tile->x, tile->y, 0}, MahjongTileExtent(tile->orientation));
        if (Overlaps(box, other)) {
            height = std::max(height, tile->z + 1);
        }
    }
    return height;
}

bool MahjongIsTileMovable(const CMahjongGame& game, const CMahjongTile& tile) {
    const MahjongPoint at{tile.x, tile.y, tile.z};
    if (IsOtherHandStrip(
            MahjongRegionOverlapped(tile.x, tile.y, MahjongTileExtent(tile.orientation)))) {
        return false;
    }
    // A tile at z 1 on one at z 0 sees height 1 and is free; with another at z 2 on top it sees 3
    // and is not.
    return tile.z == MahjongStackHeightAt(game, tile.id, tile.orientation, at);
}

bool MahjongIsAllowedPosition(int32_t orientation, MahjongPoint at) {
    const MahjongExtent e = MahjongTileExtent(orientation);
    if (at.x % 5 != 0 || at.y % 5 != 0) {
        return false;
    }
    if (!Contains(MahjongRegions[kWholeBoard], BoxOf(at, e))) {
        return false;
    }
    return !IsOtherHandStrip(MahjongRegionOverlapped(at.x, at.y, e));
}

std::optional<MahjongPoint> MahjongPlaceTile(const CMahjongGame& game, int32_t id,
                                             int32_t orientation, MahjongPoint at) {
    const MahjongExtent e = MahjongTileExtent(orientation);
    MahjongPoint placed = MahjongSnapAndClamp(e, 5, 5, at);
    const int32_t row = MahjongRegionOverlapped(placed.x, placed.y, e);
    if (IsOtherHandStrip(row)) {
        const MahjongRect& s = MahjongRegions[row];
        const int32_t x = placed.x, y = placed.y;
        // One place beyond each side of the strip, in the order left, below, right, above; the
        // distances use the same order.
        const std::array<MahjongPoint, 4> candidates{{
            {s.x1 - e.w, y, 0},
            {x, s.y2 + 1, 0},
            {s.x2 + 1, y, 0},
            {x, s.y1 - e.h, 0},
        }};
        const std::array<int32_t, 4> distances{std::abs(x + e.w - s.x1 - 1), std::abs(y - s.y2),
                                               std::abs(s.x2 - x), std::abs(y + e.h - s.y1 - 1)};
        // Nearest side first, with ties kept in the order above. A 20 by 30 box at (30, 300) in
        // the left strip has distances 49, 219, 4 and 179, so it goes right, to x 35.
        std::array<int32_t, 4> order{0, 1, 2, 3};
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t b) { return distances[a] < distances[b]; });
        const auto allowed = std::find_if(order.begin(), order.end(), [&](int32_t c) {
            return MahjongIsAllowedPosition(orientation, candidates[c]);
        });
        if (allowed == order.end()) {
            return std::nullopt;
        }
        placed = candidates[*allowed];
    }
    // Height comes last because it depends on where the tile finally rests.
    placed.z = MahjongStackHeightAt(game, id, orientation, placed);
    return placed;
}

bool MahjongIsLegalMove(const CMahjongGame& game, int32_t id, int32_t oldOrientation,
                        MahjongPoint from, int32_t newOrientation, MahjongPoint to) {
    // Stands in for the tile at its starting place, so the free-tile test can be reused; sharing
    // the id keeps the real tile out of the height count.
    CMahjongTile probe;
    probe.id = static_cast<uint8_t>(id);
    probe.x = static_cast<int16_t>(from.x);
    probe.y = static_cast<int16_t>(from.y);
    probe.z = static_cast<int16_t>(from.z);
    probe.orientation = static_cast<uint8_t>(oldOrientation);
    return MahjongIsTileMovable(game, probe) && MahjongIsAllowedPosition(newOrientation, to) &&
           to.z == MahjongStackHeightAt(game, id, newOrientation, to);
}
