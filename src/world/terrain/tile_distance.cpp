/*
 * Measures distance in tiles as the larger of the two axis differences, going the shorter way
 * round inside the wrapping area, and tests whether a straight line meets an object with given
 * tile flags. The shorter overloads take the wrap sizes from the shared terrain view; the line
 * test does not wrap.
 */
#include "world/terrain/tile_distance.h"

#include <algorithm>
#include <cstdlib>

#include "world/objects/static_item.h"
#include "world/objects/world_objects.h"

int32_t TileDistance(MapPoint a, MapPoint b, int32_t wrapWidth, int32_t wrapHeight) {
    // With one point inside the wrap width and the other beyond it, no difference is taken and
    // 9999 is returned.
    if ((a.x >= wrapWidth) != (b.x >= wrapWidth))
        return 9999;
    int32_t dx = std::abs(a.x - b.x);
    int32_t dy = std::abs(a.y - b.y);
    if (a.x < wrapWidth) {
        // With wrapWidth 5120, x 5118 and x 3 are 5115 apart directly but 5 across the seam, so 5
        // is used.
        dx = std::min(dx, wrapWidth - dx);
        dy = std::min(dy, wrapHeight - dy);
    }
    return std::max(dx, dy);
}

int32_t TileDistance(MapPoint a, MapPoint b) {
    const TerrainView& view = GetTerrainView();
    return TileDistance(a, b, view.wrapWidth, view.wrapHeight);
}

int32_t TileDistanceToPoint(MapPoint a, int32_t x, int32_t y) {
    return TileDistance(a, MapPoint{static_cast<int16_t>(x), static_cast<int16_t>(y)});
}

bool IsLineClear(MapPoint from, int32_t fromZ, MapPoint to, int32_t toZ, uint32_t mask) {
    const int32_t dx = to.x - from.x;
    const int32_t dy = to.y - from.y;
    const int32_t dz = toZ - fromZ;
    const int32_t n = std::max(std::abs(dx), std::abs(dy));
    if (n == 0)
        return true;
    // 16.16 fixed point, stepped in 64 bits so that no distance overflows.
    const int64_t stepX = (static_cast<int64_t>(dx) << 16) / n;
    const int64_t stepY = (static_cast<int64_t>(dy) << 16) / n;
    const int64_t stepZ = (static_cast<int64_t>(dz) << 16) / n;
    int64_t x = static_cast<int64_t>(from.x) << 16;
    int64_t y = static_cast<int64_t>(from.y) << 16;
    int64_t z = static_cast<int64_t>(fromZ) << 16;
    // Neither end is tested, so adjacent tiles are always clear. From (0, 0) to (4, 2), n is 4 and
    // the steps are 1 and 0.5; the shift rounds down, so the tiles tested are (1, 0), (2, 1) and
    // (3, 1).
    for (int32_t i = 1; i < n; ++i) {
        x += stepX;
        y += stepY;
        z += stepZ;
        const CStaticItem* o =
            FindWorldObjectAt(static_cast<int32_t>(x >> 16), static_cast<int32_t>(y >> 16),
                              static_cast<int32_t>(z >> 16));
        if (o && (o->GetTileFlags() & mask))
            return false;
    }
    return true;
}
