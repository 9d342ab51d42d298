/*
 * Creates and destroys flat and stretched land tiles, each kind in its own pool, and answers
 * height questions about the stretched ones. A tile is taken from its pool and filled by Setup
 * before it is handed out; Destroy returns it to the pool of its class.
 */
#include "world/objects/land_tile.h"

#include <algorithm>
#include <cstdlib>

#include "world/objects/object_pool.h"

namespace {

struct LandPools {
    CObjectPool<CLandTile, 128> flat;
    CObjectPool<CStretchedLandTile, 128> stretched;
};

LandPools& Pools() {
    static LandPools pools;
    return pools;
}

}  // namespace

void CLandTile::Destroy() {
    // The grid lets go first, because the slot can be reused once released.
    RemoveFromGrid();
    Pools().flat.Release(this);
}

bool CLandTile::IsLand() const {
    return true;
}

void CLandTile::Setup(uint32_t landId, int16_t px, int16_t py, int8_t pz) {
    landGraphic = static_cast<uint16_t>(landId & 0x7FFF);
    x = px;
    y = py;
    z = pz;
}

void CStretchedLandTile::Destroy() {
    RemoveFromGrid();
    Pools().stretched.Release(this);
}

bool CStretchedLandTile::IsLand() const {
    return true;
}

bool CStretchedLandTile::IsStretchedLand() const {
    return true;
}

int32_t CStretchedLandTile::GetSurfaceZ() const {
    // The height is the middle of the diagonal with the smaller difference. Corners 0, 10, 4, 2
    // differ by 8 across 1 and 3 and by 4 across 0 and 2, so the result is (0 + 4) / 2 = 2.
    return UseTopBottomDiagonal(corners) ? (corners[0] + corners[2]) / 2
                                         : (corners[1] + corners[3]) / 2;
}

int32_t CStretchedLandTile::GetMinZ() const {
    return *std::min_element(corners.begin(), corners.end());
}

int32_t CStretchedLandTile::GetZAtPoint(int32_t point) const {
    return point >= 0 && point < 4 ? corners[static_cast<size_t>(point)] : z;
}

bool UseTopBottomDiagonal(const std::array<int8_t, 4>& c) {
    // A tie chooses corners 0 and 2.
    return std::abs(c[1] - c[3]) >= std::abs(c[0] - c[2]);
}

CLandTile* CreateLandTile(uint32_t landId, int16_t x, int16_t y, int8_t z) {
    CLandTile* tile = Pools().flat.Take();
    tile->Setup(landId, x, y, z);
    return tile;
}

CStretchedLandTile* CreateStretchedLandTile(uint32_t landId, int16_t x, int16_t y, int8_t z,
                                            const std::array<int8_t, 4>& corners) {
    CStretchedLandTile* tile = Pools().stretched.Take();
    tile->Setup(landId, x, y, z, corners);
    return tile;
}

uint32_t GetLandTilesLive() {
    return Pools().flat.Live() + Pools().stretched.Live();
}
