/*
 * Gathers land, statics and difference blocks in memory, then writes them as data files and starts
 * the game world on them. Drawing calls therefore have to come before Enter, while items and
 * mobiles are added after it, once the world objects exist. The world lives in globals, so the
 * destructor takes it down step by step before the scene's own members, the data directory among
 * them, go.
 */
#include "testkit/terrain_scene.h"

#include <array>
#include <string>

#include "app/data/data_files.h"
#include "app/data/facets.h"
#include "app/shell/game_tick.h"
#include "testkit/tiledata_writer.h"
#include "world/movement/pathfinder.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"

namespace testkit {

namespace {

// Only the first block columns are written: the scenes stay near the origin, and cells past the
// file read as missing blocks.
constexpr int32_t kWrittenColumns = 12;

}  // namespace

// The table is built on the first call and copied for each caller. In the flags, 0x40 is
// impassable, 0x80 wet, 0x200 surface, 0x400 bridge and 0x20000000 door; the top two bits turn the
// stairs.
std::vector<uint8_t> TerrainTiledata() {
    static const std::vector<uint8_t> bytes =
        TiledataWriter()
            .Land(kLandGrass, {.flags = 0, .texture = 0, .name = "grass"})
            .Land(kLandTextured, {.flags = 0, .texture = 7, .name = "grass"})
            .Land(kLandRock, {.flags = 0x40, .texture = 0, .name = "rock"})
            .Land(kLandWater, {.flags = 0x80 | 0x40, .texture = 0, .name = "water"})
            .Item(kStaticWall, {.flags = 0x40, .weight = 255, .height = 20, .name = "wall"})
            .Item(kStaticDoor,
                  {.flags = 0x40 | 0x20000000, .weight = 255, .height = 20, .name = "door"})
            .Item(kStaticStairs,
                  {.flags = 0x200 | 0x400, .weight = 255, .height = 10, .name = "stairs"})
            .Item(kStaticTable, {.flags = 0x200, .weight = 255, .height = 3, .name = "table"})
            .Item(kItemCrate, {.flags = 0x40, .weight = 10, .height = 5, .name = "crate"})
            .Item(kStaticStairsLeft, {.flags = 0x200 | 0x400 | 0x40000000,
                                      .weight = 255,
                                      .height = 10,
                                      .name = "stairs"})
            .Item(kStaticStairsRight, {.flags = 0x200 | 0x400 | 0x80000000,
                                       .weight = 255,
                                       .height = 10,
                                       .name = "stairs"})
            .Item(kStaticStairsBoth, {.flags = 0x200 | 0x400 | 0xC0000000,
                                      .weight = 255,
                                      .height = 10,
                                      .name = "stairs"})
            .Build();
    return bytes;
}

// Blocks are 8 cells on a side, so a facet 1448 tiles high has 181 blocks in each column.
TerrainScene::TerrainScene(int32_t facet) : facet_(facet), blocksDown_(GetFacetHeight(facet) / 8) {
    WriteRequiredDataFiles(dir);
    dir.Write("tiledata.mul", TerrainTiledata());
}

TerrainScene::~TerrainScene() {
    CancelPath();
    RemoveAllWorldObjects();
    DestroyPlayerMobile();
    // Reads the head afresh each time instead of following links out of a destroyed object. The
    // loop ends only because Destroy takes the object off the list; the statics loop below relies
    // on the same.
    while (CItem* o = GetWorldObjectList())
        o->Destroy();
    while (CStaticItem* s = GetWorldLists().world.head)
        s->Destroy();
    ResetTerrainCache();
    ResetWalkQueue();
    ClearWalkResync();
    ClearDyingMobiles();
    ClearWorldLists();
    FreeWorldObjectTables();
    ClearFacetDiffIndexes();
    CloseDataFiles();
    // This global outlives the scene, so it is put back for whatever test runs next.
    CurrentFacet = 0;
    ResetTerrainView();
}

// Rows may differ in length. A '.' or any character outside the legend sets nothing, so the cell
// keeps what an earlier call gave it, and the wall, door, stairs and table characters leave the
// land below alone. Picture(10, 20, {"..", "#3"}) puts a wall at (10, 21) and grass of height 3 at
// (11, 21).
TerrainScene& TerrainScene::Picture(int32_t x, int32_t y, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            const int32_t cx = x + static_cast<int32_t>(c);
            const int32_t cy = y + static_cast<int32_t>(r);
            const char ch = rows[r][c];
            if (ch >= '0' && ch <= '9')
                Land(cx, cy, static_cast<int8_t>(ch - '0'));
            else if (ch == 'X')
                Land(cx, cy, 0, kLandRock);
            else if (ch == '~')
                Land(cx, cy, 0, kLandWater);
            else if (ch == '#')
                Static(cx, cy, kStaticWall);
            else if (ch == 'D')
                Static(cx, cy, kStaticDoor);
            else if (ch == 'S')
                Static(cx, cy, kStaticStairs);
            else if (ch == 'T')
                Static(cx, cy, kStaticTable);
        }
    }
    return *this;
}

TerrainScene& TerrainScene::Land(int32_t x, int32_t y, int8_t z, uint16_t tile) {
    // A second call for the same cell replaces the first, whereas statics pile up.
    land_[{x, y}] = LandCell{tile, z};
    return *this;
}

TerrainScene& TerrainScene::Static(int32_t x, int32_t y, uint16_t graphic, int8_t z, uint16_t hue) {
    // A static is stored under its block with its place inside it: x 10, y 21 is cell (2, 5) of
    // block column 1, row 2.
    statics_.Add(BlockOf(x, y),
                 {graphic, static_cast<uint8_t>(x & 7), static_cast<uint8_t>(y & 7), z, hue});
    return *this;
}

TerrainScene& TerrainScene::RawStatic(uint32_t block, const StaticSpec& spec) {
    statics_.Add(block, spec);
    return *this;
}

TerrainScene& TerrainScene::MapDiff(int32_t x, int32_t y, int8_t z) {
    // Any cell of a block names the whole block, and all 64 of its cells get this height.
    diffs_.push_back({BlockOf(x, y), z});
    return *this;
}

uint32_t TerrainScene::BlockOf(int32_t x, int32_t y) const {
    // Blocks are numbered down each column first: with 181 blocks down, cell (10, 21) is in block
    // 1 * 181 + 2 = 183.
    return static_cast<uint32_t>((x >> 3) * blocksDown_ + (y >> 3));
}

void TerrainScene::Enter(int32_t x, int32_t y, int32_t z) {
    std::vector<uint8_t> map;
    map.reserve(static_cast<size_t>(kWrittenColumns * blocksDown_) * 196);
    // The column loop has to stay outside so that blocks land in the file in BlockOf's order.
    // Twelve columns cover x 0 to 95; land set further east is not written.
    for (int32_t bx = 0; bx < kWrittenColumns; ++bx) {
        for (int32_t by = 0; by < blocksDown_; ++by) {
            std::array<LandCell, 64> cells;
            for (int32_t i = 0; i < 64; ++i) {
                // The low three bits of i are the column and the rest the row: i = 21 is cell (5,
                // 2).
                const int32_t cx = bx * 8 + (i & 7);
                const int32_t cy = by * 8 + (i >> 3);
                auto it = land_.find({cx, cy});
                cells[static_cast<size_t>(i)] =
                    it == land_.end() ? LandCell{kLandGrass, 0} : it->second;
            }
            auto bytes = MapBlockBytes(0, cells);
            map.insert(map.end(), bytes.begin(), bytes.end());
        }
    }
    const std::string n = std::to_string(facet_);
    // Facets 0 and 1 share the first map and statics files.
    const std::string files = facet_ <= 1 ? "0" : n;
    dir.Write("map" + files + ".mul", map);
    // The statics index covers the same number of blocks as the map.
    IndexedFiles statics = statics_.Build(static_cast<uint32_t>(kWrittenColumns * blocksDown_));
    dir.Write("staidx" + files + ".mul", statics.index);
    dir.Write("statics" + files + ".mul", statics.data);
    // Difference files carry the facet's own number even where the map is shared: facet 1 writes
    // map0.mul but mapdif1.mul.
    if (!diffs_.empty()) {
        std::vector<uint8_t> diffMap;
        std::vector<uint32_t> list;
        for (const auto& [block, height] : diffs_) {
            std::array<LandCell, 64> cells;
            cells.fill(LandCell{kLandGrass, height});
            auto bytes = MapBlockBytes(0, cells);
            diffMap.insert(diffMap.end(), bytes.begin(), bytes.end());
            // The list runs parallel to the blocks: its nth number says which block the nth one in
            // diffMap replaces.
            list.push_back(block);
        }
        dir.Write("mapdif" + n + ".mul", diffMap);
        dir.Write("mapdifl" + n + ".mul", DiffListBytes(list));
        SetFacetDiffLimits(facet_, static_cast<uint32_t>(list.size()), 0);
    }
    // All files have to be on disk by now. The facet is entered before the player is created, and
    // the player has to exist before the lines below use g_Player.
    OpenDataFiles();
    LoadFacetDiffIndexes();
    SampleTickClock();
    InitWorldObjects();
    ResetTerrainView();
    ChangeFacet(facet_);
    CreatePlayerMobile();
    g_Player->SetSerial(kPlayerSerial);
    g_Player->SetGraphic(400);
    g_Player->maxStamina = g_Player->stamina = 50;
    // The position is packed with x in the low half and y in the high half: (10, 20) is
    // 0x0014000A.
    g_Player->PlaceInWorld(static_cast<uint32_t>(x) | (static_cast<uint32_t>(y) << 16), z);
    SetViewCentre(x, y, z, 0);
}

CItem* TerrainScene::Item(uint32_t serial, uint32_t graphic, int32_t x, int32_t y, int32_t z) {
    ObjectRecord r;
    r.serial = serial;
    r.graphic = graphic;
    r.amount = 1;
    r.x = x;
    r.y = y;
    r.z = z;
    return CreateOrUpdateWorldObject(r);
}

CMobile* TerrainScene::Mobile(uint32_t serial, uint32_t body, int32_t x, int32_t y, int32_t z) {
    ObjectRecord r;
    r.serial = serial;
    r.graphic = body;
    r.x = x;
    r.y = y;
    r.z = z;
    CItem* o = CreateOrUpdateWorldObject(r);
    // The cast is valid only for a mobile, so a missing object or one of another kind gives null.
    return o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
}

}  // namespace testkit
