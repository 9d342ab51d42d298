/*
 * Answers height, id and slope questions by turning a cell's coordinates into a block number and a
 * byte offset inside that block. GetLandZ folds coordinates into the map, while the corner and id
 * readers return fixed values outside it. The sizes come from the shared terrain view and the
 * files from CurrentFacet, so the two must belong to the same facet.
 */
#include "world/terrain/land_heights.h"

#include <cstdlib>

#include "app/data/data_formats.h"
#include "app/data/facets.h"
#include "gfx/world/seasons.h"
#include "world/terrain/block_check.h"
#include "world/terrain/terrain_view.h"

namespace {

// Folds a coordinate into 0..size-1 (a proper modulo: a coordinate more than one map size out
// still lands inside).
int32_t Fold(int32_t v, int32_t size) {
    if (size <= 0)
        return v;
    v %= size;
    // The remainder keeps the sign of v: -3 % 4096 is -3, and adding the size gives 4093.
    return v < 0 ? v + size : v;
}

bool IsInsideMap(int32_t x, int32_t y) {
    const TerrainView& view = GetTerrainView();
    return x >= 0 && y >= 0 && x < view.mapWidth && y < view.mapHeight;
}

int32_t BlockOf(int32_t x, int32_t y) {
    // Blocks are numbered down each column: with 512 blocks down, cell (17, 9) is in block 2 * 512
    // + 1 = 1025.
    return (x >> 3) * GetTerrainView().blocksDown + (y >> 3);
}

const uint8_t* CellOf(const uint8_t* block, int32_t x, int32_t y) {
    // Cells follow a 4-byte start, 3 bytes each, row by row: a two-byte id, then z. Cell (17, 9)
    // is at offset 4 + (1 * 8 + 1) * 3 = 31.
    return block + 4 + ((y & 7) * 8 + (x & 7)) * 3;
}

}  // namespace

const uint8_t* GetMapBlock(int32_t block) {
    if (block < 0)
        return nullptr;
    return GetFacetMapBlock(CurrentFacet, static_cast<uint32_t>(block));
}

const uint8_t* GetStaticsBlockEntry(int32_t block, uint32_t* length) {
    *length = 0;
    if (block < 0)
        return nullptr;
    const uint8_t* data = GetFacetStaticsBlock(CurrentFacet, static_cast<uint32_t>(block), length);
    if (!data)
        *length = 0;
    return data;
}

int32_t GetLandZ(int32_t x, int32_t y) {
    const TerrainView& view = GetTerrainView();
    x = Fold(x, view.mapWidth);
    y = Fold(y, view.mapHeight);
    const int32_t block = BlockOf(x, y);
    const uint8_t* bytes = GetMapBlock(block);
    if (!bytes)
        return 0;
    CheckMapBlock(static_cast<uint32_t>(block), bytes);
    // The height is a signed byte, so 0xFB reads as -5 and not 251.
    return static_cast<int8_t>(CellOf(bytes, x, y)[2]);
}

std::array<int8_t, 4> GetCornerHeights(int32_t x, int32_t y) {
    if (!IsInsideMap(x, y))
        return {0, 0, 0, 0};
    // Only (x, y) itself was tested; a neighbour past the east or south edge folds to the opposite
    // edge in GetLandZ.
    return {static_cast<int8_t>(GetLandZ(x, y)), static_cast<int8_t>(GetLandZ(x + 1, y)),
            static_cast<int8_t>(GetLandZ(x + 1, y + 1)), static_cast<int8_t>(GetLandZ(x, y + 1))};
}

// The difference between d and e is tried first, and f and g then refine the class. With threshold
// 2, d 0, e 10, f 5 and g 5 give 1; raising f to 10 gives 2.
int32_t ClassifyLandSlope(int32_t d, int32_t e, int32_t f, int32_t g, int32_t h) {
    if (e - d > h) {
        if (f == g)
            return 1;
        return f - g > h ? 2 : 0;
    }
    if (d - e > h) {
        if (f == g)
            return 5;
        if (f - g > h)
            return 4;
        return g - f > h ? 6 : 0;
    }
    if (g - f > h)
        return 7;
    return f - g > h ? 3 : 0;
}

int32_t GetLandSlope(int32_t x, int32_t y, int32_t threshold, int32_t* steepness) {
    const int32_t d = GetLandZ(x, y);
    const int32_t e = GetLandZ(x + 1, y + 1);
    const int32_t f = GetLandZ(x, y + 1);
    const int32_t g = GetLandZ(x + 1, y);
    if (steepness)
        *steepness = std::abs(e - d) + std::abs(f - g);
    return ClassifyLandSlope(d, e, f, g, threshold);
}

uint16_t ReadLandId(int32_t x, int32_t y) {
    if (!IsInsideMap(x, y))
        return kNoLandId;
    const uint8_t* bytes = GetMapBlock(BlockOf(x, y));
    if (!bytes)
        return kNoLandId;
    return ReadU16LE(CellOf(bytes, x, y));
}

uint16_t GetLandTileId(int32_t x, int32_t y) {
    const uint16_t id = ReadLandId(x, y);
    // The marker goes back without the season mapping, so callers can still compare it with
    // kNoLandId.
    if (id == kNoLandId)
        return kNoLandId;
    return static_cast<uint16_t>(GetSeasonLandGraphic(id));
}
