// The terrain view over small facets written by the scene builder: what is loaded around the
// centre as it moves, heights, slopes, distances and lines of sight.
#include "world/terrain/terrain_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/data/body_tables.h"
#include "app/settings/settings.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/object_slice.h"
#include "gfx/world/world_grid.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "testkit/anim_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/terrain_scene.h"
#include "testkit/text_table_writer.h"
#include "world/objects/land_tile.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/static_item.h"
#include "world/objects/world_lists.h"
#include "world/objects/world_objects.h"
#include "world/terrain/block_check.h"
#include "world/terrain/land_heights.h"
#include "world/terrain/tile_distance.h"

namespace {

using testkit::TerrainScene;

CDrawObject* LandAt(int32_t x, int32_t y) {
    for (CDrawObject* o = GetTopObjectInCell(x, y); o; o = o->prev) {
        if (o->IsLand() && o->x == x && o->y == y)
            return o;
    }
    return nullptr;
}

int32_t CountStatics(uint16_t graphic) {
    int32_t n = 0;
    for (CStaticItem* o = GetWorldLists().world.head; o; o = o->worldNext) {
        if (!o->HasSerial() && o->graphic == graphic)
            ++n;
    }
    return n;
}

CStaticItem* StaticAt(int32_t x, int32_t y) {
    for (CStaticItem* o = GetWorldLists().world.head; o; o = o->worldNext) {
        if (!o->HasSerial() && o->x == x && o->y == y)
            return o;
    }
    return nullptr;
}

TEST(TileDistance, TakesTheShorterWayAroundInsideTheWrapArea) {
    struct Case {
        int16_t ax, ay, bx, by;
        int32_t expected;
    } cases[] = {
        {5119, 0, 5121, 0, 9999},                        // the two sides of the strip's edge
        {10, 0, 5110, 0, 20},                            // around the seam
        {10, 5, 13, 1, 4},        {0, 10, 0, 4090, 16},  // around in y as well
        {5200, 0, 5300, 10, 100},                        // in the strip nothing wraps
        {6000, 0, 5130, 0, 870},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileDistance({c.ax, c.ay}, {c.bx, c.by}, 5120, 4096), c.expected)
            << c.ax << "," << c.ay << " " << c.bx << "," << c.by;
    }
}

TEST(LandSlope, ClassesFromTheFourHeights) {
    struct Case {
        int32_t d, e, f, g, expected;
    } cases[] = {
        {0, 0, 0, 0, 0}, {0, 5, 2, 2, 1}, {0, 5, 5, 0, 2}, {0, 5, 0, 5, 0}, {5, 0, 2, 2, 5},
        {5, 0, 5, 0, 4}, {5, 0, 0, 5, 6}, {0, 0, 0, 5, 7}, {0, 0, 5, 0, 3}, {0, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyLandSlope(c.d, c.e, c.f, c.g, 2), c.expected)
            << c.d << " " << c.e << " " << c.f << " " << c.g;
    }
}

TEST(TerrainView, LandAroundTheCentreIsMadeOnceWithItsHeightsAndStretching) {
    TerrainScene scene;
    scene.Land(40, 40, 5).Land(41, 40, 5, testkit::kLandTextured);
    scene.Land(50, 50, 0, testkit::kLandTextured).Land(52, 52, 9);  // a neighbour 2 away differs
    scene.Land(55, 50, 0, testkit::kLandTextured);
    scene.Enter(45, 45);
    ASSERT_NE(LandAt(40, 40), nullptr);
    EXPECT_EQ(LandAt(40, 40)->z, 5);
    EXPECT_EQ(GetLandZ(40, 40), 5);
    EXPECT_EQ(GetCornerHeights(40, 39), (std::array<int8_t, 4>{0, 0, 5, 5}));
    // A textured cell with unequal corners is stretched at the average of its corners.
    CDrawObject* sloped = LandAt(41, 39);
    EXPECT_FALSE(sloped->IsStretchedLand());  // plain grass has no texture: always flat
    CDrawObject* textured = LandAt(41, 40);
    ASSERT_TRUE(textured->IsStretchedLand());
    EXPECT_EQ(textured->z, (5 + 0 + 0 + 0) >> 2);
    // Equal corners, but (x+2, y+2) is higher: stretched; a level neighbourhood: flat.
    EXPECT_TRUE(LandAt(50, 50)->IsStretchedLand());
    EXPECT_FALSE(LandAt(55, 50)->IsStretchedLand());
    // Every cell within 18 of the centre, and nothing beyond.
    EXPECT_NE(LandAt(45 - 18, 45 + 18), nullptr);
    EXPECT_EQ(LandAt(45 - 19, 45), nullptr);
    const uint32_t live = GetLandTilesLive();
    RefreshTerrainWindow();
    EXPECT_EQ(GetLandTilesLive(), live);
}

TEST(TerrainView, StaticsFollowTheBlockWindowAsTheCentreCrossesABlockEdge) {
    TerrainScene scene;
    // The window for centre x 40 covers block columns 2..7 (x 16..63); for x 42 it is 3..8.
    scene.Static(17, 40, testkit::kStaticWall).Static(65, 40, testkit::kStaticTable);
    scene.Static(30, 41, 0x4123, 4, 0x21);  // a graphic past the art range shows as graphic 1
    // A record that names a cell outside its block is left out.
    scene.RawStatic(3 * 181 + 5, {testkit::kStaticDoor, 9, 2, 0, 0});
    scene.Enter(40, 40);
    EXPECT_EQ(CountStatics(testkit::kStaticWall), 1);
    EXPECT_EQ(CountStatics(testkit::kStaticTable), 0);
    EXPECT_EQ(CountStatics(testkit::kStaticDoor), 0);
    CStaticItem* odd = StaticAt(30, 41);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->graphic, 1);
    EXPECT_EQ(odd->z, 4);
    EXPECT_EQ(odd->hue, 0x21);
    MoveViewCentre(1, 0, 0);  // 41: the same window, nothing reloaded
    EXPECT_EQ(CountStatics(testkit::kStaticWall), 1);
    MoveViewCentre(1, 0, 0);  // 42: column 2 leaves, column 8 enters
    EXPECT_EQ(CountStatics(testkit::kStaticWall), 0);
    EXPECT_EQ(CountStatics(testkit::kStaticTable), 1);
    MoveViewCentre(-2, 0, 0);  // back: loaded again, once
    EXPECT_EQ(CountStatics(testkit::kStaticWall), 1);
    EXPECT_EQ(CountStatics(testkit::kStaticTable), 0);
}

TEST(TerrainView, MapDifferenceBlocksTakePrecedence) {
    TerrainScene scene;
    scene.Land(20, 20, 3).MapDiff(20, 20, 7);
    scene.Enter(30, 30);
    EXPECT_EQ(GetLandZ(20, 20), 7);
    EXPECT_EQ(GetLandZ(23, 17), 7);  // the whole block
    EXPECT_EQ(GetLandZ(24, 20), 0);
}

TEST(TerrainView, CoordinatesFoldIntoTheMapAndCellsOutsideHaveNoLand) {
    TerrainScene scene;
    scene.Land(5, 6, 9);
    scene.Enter(30, 30);
    EXPECT_EQ(GetLandZ(5 + TerrainScene::kSize, 6), 9);
    EXPECT_EQ(GetLandZ(5 - 3 * TerrainScene::kSize, 6 + 2 * TerrainScene::kSize), 9);
    EXPECT_EQ(GetLandTileId(5, 6), testkit::kLandGrass);
    EXPECT_EQ(GetLandTileId(-1, 6), kNoLandId);
    EXPECT_EQ(GetLandTileId(5, TerrainScene::kSize), kNoLandId);
    EXPECT_EQ(GetLandTileId(1000, 6), kNoLandId);  // past the blocks the file holds
    EXPECT_EQ(GetCornerHeights(-1, 0), (std::array<int8_t, 4>{0, 0, 0, 0}));
}

TEST(TerrainView, CrossingTheSeamWrapsTheCentreAndShiftsTheGrid) {
    TerrainScene scene;
    scene.Land(2, 10, 6);
    scene.Enter(TerrainScene::kSize - 1, 10);
    CDrawObject* player = g_Player;
    // The land across the seam is read from the other side of the map.
    ASSERT_NE(LandAt(TerrainScene::kSize + 2, 10), nullptr);
    EXPECT_EQ(LandAt(TerrainScene::kSize + 2, 10)->z, 6);
    MoveViewCentre(1, 0, 0);
    EXPECT_EQ(GetViewCentre().x, 0);
    EXPECT_EQ(player->x, TerrainScene::kSize - 1 - TerrainScene::kSize);
    ASSERT_NE(LandAt(2, 10), nullptr);
    EXPECT_EQ(LandAt(2, 10)->z, 6);
    EXPECT_EQ(LandAt(TerrainScene::kSize + 2, 10), nullptr);
}

// Frames of body 400 (a monster of the high layout) for every action and stored direction,
// reaching 100 pixels below the foot line: its corpse and the standing body each need three
// bands of slices.
void WriteTallBodyFiles(const testkit::TerrainScene& scene) {
    testkit::AnimationGroupSpec group;
    group.palette[1] = 0x7C00;
    const auto end = testkit::FrameRunsEnd();
    for (int f = 0; f < 8; ++f)
        group.frames.push_back(testkit::FrameSpec{10, -100, 20, 120, end});
    const std::vector<uint8_t> bytes = testkit::AnimationGroupBytes(group);
    testkit::IndexedFileWriter anim;
    for (uint32_t action = 0; action < 35; ++action) {
        for (uint32_t d = 0; d < 5; ++d)
            anim.Add(35000 + action * 5 + d, bytes);
    }
    const testkit::IndexedFiles files = anim.Build();
    scene.dir.Write("anim.idx", files.index);
    scene.dir.Write("anim.mul", files.data);
    scene.dir.WriteText("mobtypes.txt", testkit::MobTypesText({{400, "MONSTER", 0x400}}));
}

int32_t SlicesInGrid(const CDrawObject* owner) {
    int32_t n = 0;
    for (int32_t cy = 0; cy < 64; ++cy) {
        for (int32_t cx = 0; cx < 64; ++cx) {
            for (CDrawObject* o = GetTopObjectInCell(cx, cy); o; o = o->prev) {
                if (o->IsSlice() && static_cast<CObjectSlice*>(o)->owner == owner)
                    ++n;
            }
        }
    }
    return n;
}

TEST(TerrainView, TallBodiesAndCorpsesCrossTheSeamWithTheirSlicesRemade) {
    TerrainScene scene;
    WriteTallBodyFiles(scene);
    scene.Enter(TerrainScene::kSize - 1, 10);
    struct BodyTable {
        ~BodyTable() { GetBodyInfoTable().Clear(); }
    } bodyTable;
    ASSERT_TRUE(GetBodyInfoTable().Load());
    ObjectRecord corpse;
    corpse.serial = 0x40000020;
    corpse.graphic = 0x2006;
    corpse.amount = 400;
    corpse.x = TerrainScene::kSize - 2;
    corpse.y = 11;
    CItem* body = CreateOrUpdateWorldObject(corpse);
    CMobile* monster = scene.Mobile(0x30, 400, TerrainScene::kSize - 3, 10);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(monster, nullptr);
    ASSERT_EQ(SlicesInGrid(body), 3);
    ASSERT_EQ(SlicesInGrid(monster), 3);
    // East across the seam, then back west: every object moves once, its slices are made anew.
    const struct {
        int32_t dx, corpseX, monsterX;
    } steps[] = {{1, -2, -3}, {-1, TerrainScene::kSize - 2, TerrainScene::kSize - 3}};
    for (const auto& step : steps) {
        MoveViewCentre(step.dx, 0, 0);
        EXPECT_EQ(body->x, step.corpseX);
        EXPECT_EQ(monster->x, step.monsterX);
        EXPECT_EQ(SlicesInGrid(body), 3);
        EXPECT_EQ(SlicesInGrid(monster), 3);
    }
    EXPECT_EQ(GetViewCentre().x, TerrainScene::kSize - 1);
}

// The server's forced step (0x97) east from the last column before the seam and back: the
// target is wrapped into the facet and still found walkable, the view centre wraps, and the
// world shifts by the wrap width each time.
TEST(TerrainView, APlayerStepsAcrossTheSeamAndTheWorldShiftsWithIt) {
    TerrainScene scene;
    scene.Enter(TerrainScene::kSize - 1, 10);
    CreateGameConnection();
    SetGamePhase(true);
    CItem* crate = scene.Item(0x40000050, testkit::kItemCrate, TerrainScene::kSize - 2, 12);
    ASSERT_NE(crate, nullptr);
    const struct {
        uint8_t direction;
        int32_t centreX, crateX;
    } steps[] = {{2, 0, -2}, {6, TerrainScene::kSize - 1, TerrainScene::kSize - 2}};
    for (const auto& step : steps) {
        // The first turns the player that way, the second steps.
        const uint8_t packet[] = {0x97, step.direction};
        GetCurrentConnection()->DispatchPacket(packet);
        GetCurrentConnection()->DispatchPacket(packet);
        EXPECT_EQ(GetViewCentre().x, step.centreX);
        EXPECT_EQ(crate->x, step.crateX);
    }
    ShutdownConnections();
}

TEST(TerrainView, BeyondTheWrapWidthNothingWrapsAndTheWrappingPartShowsAsVoid) {
    TerrainScene scene(0);  // 7168 wide, wrapping only below 5120
    scene.Enter(5125, 30);
    auto graphic = [](int32_t x, int32_t y) {
        CDrawObject* o = LandAt(x, y);
        return o ? static_cast<CLandTile*>(o)->landGraphic : -1;
    };
    EXPECT_EQ(graphic(5110, 30), 580);            // inside the wrapping part: void land
    EXPECT_EQ(graphic(5125, 30), 0x0001);         // past the file's blocks: 0x8001 masked
    EXPECT_EQ(LandAt(5125 - 5120, 30), nullptr);  // nothing is read around the seam
    MoveViewCentre(-10, 0, 0);
    EXPECT_EQ(GetViewCentre().x, 5115);  // no wrap out here
}

TEST(TerrainView, BelowTheSurfaceOnlyWhenMoreThanSixteenUnder) {
    TerrainScene scene;
    scene.Land(30, 30, 50);
    scene.Enter(30, 30, 34);  // exactly 16 below
    EXPECT_FALSE(IsViewBelowSurface());
    SetViewCentre(30, 30, 33, 0);
    EXPECT_TRUE(IsViewBelowSurface());
    EXPECT_EQ(GetViewCutZ(), 49);
    SetViewCentre(30, 30, 20, 0);
    EXPECT_EQ(GetViewCutZ(), 36);
    SetViewCentre(30, 30, 40, 0);
    EXPECT_FALSE(IsViewBelowSurface());
}

TEST(TerrainView, GoingBelowTheSurfaceBlanksTheViewOnce) {
    InitBackBuffer();
    SetScreenSize(640, 480);
    ResizeBackBuffer();
    struct BackBuffer {
        ~BackBuffer() {
            DestroyBackBuffer();
            InitBackBuffer();
        }
    } backBuffer;
    auto fill = [] { std::fill(GetBackBufferStart(), GetBackBufferEnd(), uint16_t{0x1234}); };
    // The view's pixels cleared, whatever the buffer holds beyond them.
    auto blanked = [] { return std::count(GetBackBufferStart(), GetBackBufferEnd(), 0); };
    TerrainScene scene;
    scene.Land(30, 30, 50);
    scene.Enter(30, 30, 40);
    fill();
    MoveViewCentre(0, 0, 33);  // 17 below: the view goes under
    ASSERT_TRUE(IsViewBelowSurface());
    EXPECT_EQ(blanked(), 640 * 480);
    fill();
    MoveViewCentre(0, 0, 20);  // deeper: only the cut moves
    EXPECT_EQ(GetViewCutZ(), 36);
    EXPECT_EQ(blanked(), 0);
}

TEST(TerrainView, ALineIsBlockedOnlyByObjectsStrictlyBetween) {
    TerrainScene scene;
    scene.Static(33, 30, testkit::kStaticWall);
    scene.Enter(30, 30);
    constexpr uint32_t kSight = 0x40;
    EXPECT_FALSE(IsLineClear({30, 30}, 5, {36, 30}, 5, kSight));
    EXPECT_TRUE(IsLineClear({30, 30}, 25, {36, 30}, 25, kSight));  // over the wall
    EXPECT_TRUE(IsLineClear({30, 30}, 5, {36, 31}, 5, 0x200));     // not in the mask
    EXPECT_TRUE(IsLineClear({32, 30}, 5, {33, 30}, 5, kSight));    // adjacent: nothing between
    EXPECT_TRUE(IsLineClear({30, 32}, 5, {36, 32}, 5, kSight));
}

class BlockCheck : public ::testing::Test {
protected:
    void TearDown() override {
        ResetMapBlockCheck();
        ShutdownConnections();
    }
};

TEST_F(BlockCheck, ADifferingBlockIsReportedOnceAndOnlyWithATable) {
    TerrainScene scene;
    scene.Land(8, 0, 4);
    scene.Enter(30, 30);
    CreateGameConnection();
    SetGamePhase(true);
    const uint32_t block = 1 * 181 + 0;
    const uint8_t* bytes = GetMapBlock(static_cast<int32_t>(block));
    ASSERT_NE(bytes, nullptr);
    const uint8_t value = MapBlockCheckValue(std::span<const uint8_t, 196>(bytes, 196));
    std::vector<uint8_t> table(200, 0);
    // Block 181 is odd: the low nibble. Store the wrong value.
    table[block / 2] = static_cast<uint8_t>((value + 1) & 0x0F);
    auto sent = [] {
        auto q = GetCurrentConnection()->SendQueue();
        return std::vector<uint8_t>(q.begin(), q.end());
    };
    SetMapBlockCheck(true);
    GetLandZ(8, 0);  // no table yet: not checked
    EXPECT_TRUE(sent().empty());
    // The table comes from the file the setting names.
    const std::string path = scene.dir.Write("digests.bin", table).string();
    std::snprintf(g_MapDigestFile, sizeof g_MapDigestFile, "%s", path.c_str());
    SetMapBlockCheck(true);
    g_MapDigestFile[0] = 0;
    GetLandZ(8, 0);
    GetLandZ(9, 1);
    const std::vector<uint8_t> q = sent();
    ASSERT_EQ(q.size(), 1u + 4 + 2 + 196);
    EXPECT_EQ(q[0], 0xC5);
    EXPECT_EQ((std::vector<uint8_t>(q.begin() + 1, q.begin() + 5)),
              (std::vector<uint8_t>{0, 0, 0, 181}));
    EXPECT_TRUE(std::equal(q.begin() + 7, q.end(), bytes));
    // A matching block sends nothing.
    table[0] = static_cast<uint8_t>(
        MapBlockCheckValue(std::span<const uint8_t, 196>(GetMapBlock(0), 196)) << 4);
    SetMapBlockDigests(table);
    GetLandZ(0, 0);
    EXPECT_EQ(sent().size(), q.size());
}

}  // namespace
