// Turning the facet's files into objects: the statics of the 6 x 6 block window and the land
// object of each cell around the centre.
#include <vector>

#include "app/data/data_formats.h"
#include "gfx/world/seasons.h"
#include "world/objects/item.h"
#include "world/objects/land_tile.h"
#include "world/objects/static_item.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"
#include "world/terrain/land_heights.h"
#include "world/terrain/terrain_view.h"

namespace {

constexpr int32_t kWindowBlocks = 6;
// The land shown outside the map and in the strip of a facet that does not wrap.
constexpr uint16_t kVoidLandId = 580;

bool InWindow(int32_t bx, int32_t by, int32_t cornerX, int32_t cornerY) {
    return bx >= cornerX && bx < cornerX + kWindowBlocks && by >= cornerY &&
           by < cornerY + kWindowBlocks;
}

bool IsLoaded(const TerrainView& view, int32_t block) {
    for (int32_t b : view.loadedBlocks) {
        if (b == block)
            return true;
    }
    return false;
}

void RememberLoaded(TerrainView& view, int32_t block) {
    for (int32_t& b : view.loadedBlocks) {
        if (b == -1) {
            b = block;
            return;
        }
    }
}

void LoadStaticsBlock(int32_t bx, int32_t by, int32_t block) {
    uint32_t length = 0;
    const uint8_t* records = GetStaticsBlockEntry(block, &length);
    for (uint32_t i = 0; records && i + kStaticRecordSize <= length; i += kStaticRecordSize) {
        const uint8_t* r = records + i;
        const uint8_t cellX = r[2];
        const uint8_t cellY = r[3];
        // A record placed outside its own block would land in a neighbour's cells.
        if (cellX > 7 || cellY > 7)
            continue;
        uint32_t graphic = ReadU16LE(r);
        if (graphic >= 0x4000)
            graphic = 1;
        CStaticItem* object = CreateStaticItem(graphic);
        if (GetItemTileFlags(graphic) & kTileFlagLightSource)
            object->direction = GetItemTileData(graphic).lightId;
        object->SetHue(ReadU16LE(r + 5));
        const uint32_t x = static_cast<uint32_t>(bx * 8 + cellX) & 0xFFFF;
        const uint32_t y = static_cast<uint32_t>(by * 8 + cellY) & 0xFFFF;
        object->PlaceInWorld(x | (y << 16), static_cast<int8_t>(r[4]));
    }
}

// Whether a cell whose corners are all equal is still drawn stretched: any of the 4 x 4 cells
// around it at another height makes it so, any of them outside the map keeps it flat.
bool NeighbourhoodDiffers(int32_t readX, int32_t readY, int32_t z) {
    const TerrainView& view = GetTerrainView();
    bool differs = false;
    for (int32_t y = readY - 1; y <= readY + 2; ++y) {
        for (int32_t x = readX - 1; x <= readX + 2; ++x) {
            if (x < 0 || y < 0 || x >= view.mapWidth || y >= view.mapHeight)
                return false;
            if (GetLandZ(x, y) != z)
                differs = true;
        }
    }
    return differs;
}

// Makes the land object at (x, y) from the cell (readX, readY) of the map.
void MakeLandTile(int32_t x, int32_t y, int32_t readX, int32_t readY, uint16_t id) {
    id = static_cast<uint16_t>(GetSeasonLandGraphic(id) & 0x7FFF);
    const std::array<int8_t, 4> corners = GetCornerHeights(readX, readY);
    bool stretched = false;
    if (GetLandTileData(id).textureId != 0) {
        const bool equal =
            corners[0] == corners[1] && corners[1] == corners[2] && corners[2] == corners[3];
        stretched = !equal || NeighbourhoodDiffers(readX, readY, corners[0]);
    }
    CDrawObject* tile;
    if (stretched) {
        const int32_t sum = corners[0] + corners[1] + corners[2] + corners[3];
        tile = CreateStretchedLandTile(id, static_cast<int16_t>(x), static_cast<int16_t>(y),
                                       static_cast<int8_t>(sum >> 2), corners);
    } else {
        tile = CreateLandTile(id, static_cast<int16_t>(x), static_cast<int16_t>(y), corners[0]);
    }
    tile->InsertIntoGrid();
}

int32_t FoldOnce(int32_t v, int32_t size) {
    if (v < 0)
        return v + size;
    if (v >= size)
        return v - size;
    return v;
}

// Destroys the statics read from the facet's files that `leaves` picks; the components of
// multis, which are placed by distance, stay.
template <typename Picker>
void DestroyLoadedStatics(Picker leaves) {
    std::vector<CStaticItem*> leaving;
    for (CStaticItem* o = GetWorldLists().world.head; o; o = o->worldNext) {
        if (!o->ReleaseWithCell() && !o->IsRangedComponent() && leaves(*o))
            leaving.push_back(o);
    }
    for (CStaticItem* o : leaving)
        o->Destroy();
}

}  // namespace

void UnloadStatics() {
    DestroyLoadedStatics([](const CStaticItem&) { return true; });
}

void LoadStaticsAroundCentre() {
    TerrainView& view = GetTerrainView();
    const int32_t cornerX = (view.centreX - kLandRadius) >> 3;
    const int32_t cornerY = (view.centreY - kLandRadius) >> 3;
    if (cornerX == view.cornerBlockX && cornerY == view.cornerBlockY)
        return;
    DestroyLoadedStatics([cornerX, cornerY](const CStaticItem& o) {
        return !InWindow(o.x >> 3, o.y >> 3, cornerX, cornerY);
    });
    for (int32_t& block : view.loadedBlocks) {
        if (block == -1 || view.blocksDown <= 0)
            continue;
        if (!InWindow(block / view.blocksDown, block % view.blocksDown, cornerX, cornerY))
            block = -1;
    }
    for (int32_t by = cornerY; by < cornerY + kWindowBlocks; ++by) {
        for (int32_t bx = cornerX; bx < cornerX + kWindowBlocks; ++bx) {
            if (bx < 0 || by < 0 || bx >= view.blocksAcross || by >= view.blocksDown)
                continue;
            const int32_t block = bx * view.blocksDown + by;
            if (IsLoaded(view, block))
                continue;
            LoadStaticsBlock(bx, by, block);
            RememberLoaded(view, block);
        }
    }
    view.cornerBlockX = cornerX;
    view.cornerBlockY = cornerY;
}

void LoadLandTiles(int32_t x, int32_t y) {
    const TerrainView& view = GetTerrainView();
    uint16_t id;
    if (x < view.wrapWidth || x >= view.mapWidth || y < 0 || y >= view.wrapHeight)
        id = kVoidLandId;
    else
        id = ReadLandId(x, y);
    MakeLandTile(x, y, x, y, id);
}

void LoadLandTilesWrapped(int32_t x, int32_t y) {
    const TerrainView& view = GetTerrainView();
    const int32_t readX = FoldOnce(x, view.wrapWidth);
    const int32_t readY = FoldOnce(y, view.wrapHeight);
    MakeLandTile(x, y, readX, readY, ReadLandId(readX, readY));
}
