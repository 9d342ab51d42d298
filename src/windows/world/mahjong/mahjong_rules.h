// The mahjong table's placement rules in the viewer's frame: the board's regions (hand strips,
// inner strips, seat areas, centre), snapping, pile heights and where a tile may go.
#pragma once

#include <cstdint>
#include <optional>

#include "windows/world/mahjong/mahjong_game.h"

inline constexpr int32_t kMahjongNoRegion = 255;
inline constexpr int32_t kMahjongRegionCount = 14;

struct MahjongRect {
    int32_t x1, y1, x2, y2;  // inclusive
};

// The 14 rows: 0-3 hand strips (left, bottom = own, right, top), 4-7 inner strips, 8-11 seat
// areas, 12 the centre, 13 the whole board.
extern const MahjongRect MahjongRegions[kMahjongRegionCount];

// The first row holding the point, else kMahjongNoRegion.
int32_t MahjongRegionAt(int32_t x, int32_t y);
// The first row a box of that extent at (x, y) overlaps, else kMahjongNoRegion.
int32_t MahjongRegionOverlapped(int32_t x, int32_t y, MahjongExtent extent);
// The seat a point of a seat's inner strip or seat area names (left 0, right 2, top 3); the
// viewer's own seat, the centre and outside name none.
std::optional<int32_t> MahjongOtherSeatAt(int32_t x, int32_t y);

// Rounded toward zero to the steps, then moved wholly onto the board; z becomes 0.
MahjongPoint MahjongSnapAndClamp(MahjongExtent extent, int32_t stepX, int32_t stepY,
                                 MahjongPoint at);
// The largest z + 1 of the tiles other than `excluded` that overlap the box; 0 when none.
int32_t MahjongStackHeightAt(const CMahjongGame& game, int32_t excluded, int32_t orientation,
                             MahjongPoint at);
// Not in another seat's hand strip, and nothing lies on it.
bool MahjongIsTileMovable(const CMahjongGame& game, const CMahjongTile& tile);
// On the 5-pixel grid, wholly on the board and not in another seat's hand strip.
bool MahjongIsAllowedPosition(int32_t orientation, MahjongPoint at);
// Where a tile dragged or dropped at `at` comes to rest, pushed out of another seat's hand
// strip; none when no side of that strip is allowed.
std::optional<MahjongPoint> MahjongPlaceTile(const CMahjongGame& game, int32_t id,
                                             int32_t orientation, MahjongPoint at);
bool MahjongIsLegalMove(const CMahjongGame& game, int32_t id, int32_t oldOrientation,
                        MahjongPoint from, int32_t newOrientation, MahjongPoint to);
