#include "gfx/world/roofs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/draw/art.h"
#include "gfx/world/transparency.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "testkit/world_scene.h"
#include "world/objects/land_tile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"

namespace {

// A static of a fixed graphic whose tile flags the scene's tile data gives.
class CRoofItem : public CStaticItem {
public:
    CRoofItem(uint16_t g, int16_t px, int16_t py, int16_t pz) {
        graphic = g;
        x = px;
        y = py;
        z = pz;
    }
    uint32_t GetTileFlags() const override { return GetItemTileFlags(graphic); }
    void GetScreenBounds() override {}
};

class Roofs : public ::testing::Test {
protected:
    void SetUp() override {
        CreatePlayerMobile();
        g_Player->x = kX;
        g_Player->y = kY;
        g_Player->z = 0;
        g_Player->InsertIntoGrid();
        ResetRoofState();
    }
    void TearDown() override {
        items.clear();
        DestroyPlayerMobile();
        ResetRoofState();
    }
    CRoofItem* Add(uint16_t graphic, int16_t x, int16_t y, int16_t z) {
        items.push_back(std::make_unique<CRoofItem>(graphic, x, y, z));
        items.back()->InsertIntoGrid();
        return items.back().get();
    }

    static constexpr int16_t kX = testkit::WorldScene::kCentreX;
    static constexpr int16_t kY = testkit::WorldScene::kCentreY;
    testkit::WorldScene scene;
    std::vector<std::unique_ptr<CRoofItem>> items;
};

constexpr uint16_t kFloor = testkit::kSceneStaticArt[0];  // no flags
constexpr uint16_t kRoof = testkit::kSceneRoofGraphic;

TEST_F(Roofs, NoRoofLeavesTheLevelAt127) {
    FindRoofZ();
    EXPECT_EQ(GetRoofLevel(), 127);
    CRoofItem* wall = Add(kFloor, kX, kY, 40);
    EXPECT_FALSE(wall->IsHidden());
}

TEST_F(Roofs, AFloorOverThePlayerHidesEverythingFromItsHeight) {
    CRoofItem* floor = Add(kFloor, kX, kY, 20);
    CRoofItem* below = Add(kFloor, kX + 3, kY, 19);
    CRoofItem* above = Add(kFloor, kX + 3, kY, 25);
    FindRoofZ();
    EXPECT_EQ(GetRoofLevel(), 20);
    EXPECT_TRUE(floor->IsHidden());
    EXPECT_TRUE(above->IsHidden());
    EXPECT_FALSE(below->IsHidden());
    // Never below the player's z + 16.
    floor->RemoveFromGrid();
    floor->z = 15;
    floor->InsertIntoGrid();
    FindRoofZ();
    EXPECT_EQ(GetRoofLevel(), 16);
}

// A marked roof piece of a house (a multi component) drawn by the render pass: the scene's
// shortest art over its tile, with the roof flag whatever its graphic.
class CMarkedRoof : public CRoofItem {
public:
    CMarkedRoof(uint16_t g, int16_t px, int16_t py, int16_t pz) : CRoofItem(g, px, py, pz) {
        marks = 1;
    }
    uint32_t GetTileFlags() const override { return 0x10000000; }
    void GetScreenBounds() override {
        left = diagonalKey * 22 - 15;
        right = left + 30;
        bottom = rowKey * 22 - 4 * z + 44;
        top = bottom - 20;
    }
    void Draw(const Rect& clip) override {
        BlitRunLengthArt(PixelOp::CopyPixels, GetArtPixels(kStaticArtBase + kFloor), clip,
                         left - GetScrollX(), top - GetScrollY());
    }
};

// Under a floor at 20 a marked roof piece hides from 3 below it, a low roof piece from 6 below,
// in the frame the render pass draws.
TEST_F(Roofs, MarkedRoofPiecesHideBelowTheRoofLevelAndLowOnesLower) {
    // Grass around the pieces' tile, which paints over a piece taken away.
    for (int16_t y = kY - 3; y <= kY + 3; ++y)
        for (int16_t x = kX - 6; x <= kX; ++x)
            CreateLandTile(testkit::kSceneGrass, x, y, 0)->InsertIntoGrid();
    Add(kFloor, kX, kY, 20);
    FindRoofZ();
    ASSERT_EQ(GetRoofLevel(), 20);
    struct Case {
        uint16_t graphic;
        int16_t z;
        bool shown;
    } cases[] = {
        {1437, 16, true},  {1437, 17, false},  {1436, 13, true},
        {1436, 14, false}, {10447, 14, false}, {10446, 14, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.graphic << " at " << c.z);
        CMarkedRoof roof(c.graphic, kX - 3, kY, c.z);
        roof.InsertIntoGrid();
        RenderDirtyRegions();
        size_t drawn = 0;
        for (uint16_t p : scene.ViewPixels())
            drawn += (p & 0xFC00) == 0x0400 ? 1 : 0;
        EXPECT_EQ(drawn, c.shown ? 27u * 20u : 0u);
        roof.RemoveFromGrid();
        RenderDirtyRegions();
    }
}

TEST_F(Roofs, ARoofInFrontFloodsOverConnectedPiecesWithinSixZ) {
    // A roof piece in the player's own cell sets nothing.
    Add(kRoof, kX, kY, 30);
    FindRoofZ();
    EXPECT_EQ(GetRoofLevel(), 127);
    // Pieces from the cell in front: 30, then 26 and 21 connected within 6, then 10 too far.
    Add(kRoof, kX + 1, kY + 1, 30);
    Add(kRoof, kX + 2, kY + 1, 26);
    Add(kRoof, kX + 3, kY + 1, 21);
    Add(kRoof, kX + 4, kY + 1, 10);
    CRoofItem* away = Add(kRoof, kX + 9, kY + 9, 40);
    FindRoofZ();
    EXPECT_EQ(GetRoofAreaLevel(), 21);
    EXPECT_EQ(GetRoofLevel(), 21);
    EXPECT_TRUE(away->IsHidden()) << "roof pieces hide whenever there is a roof";
}

TEST_F(Roofs, SeeThroughNeedsAStaticTallerThanThePlayerAndInsideTheCircle) {
    struct CStaticInView : CRoofItem {
        using CRoofItem::CRoofItem;
        int32_t GetHeight() const override { return height; }
        int32_t height = 0;
    };
    InitTransparencyCircle();
    const TransparencyCircle& c = GetTransparencyCircle();
    CStaticInView wall(kFloor, kX, kY, 0);
    wall.left = GetScrollX() + c.centreX - 5;
    wall.right = wall.left + 10;
    wall.top = GetScrollY() + c.centreY - 5;
    wall.bottom = wall.top + 10;
    struct Case {
        uint16_t graphic;
        int32_t height;
        bool seeThrough;
    } cases[] = {{kFloor, 5, false}, {kFloor, 6, true}, {6050, 30, false}, {6037, 30, true}};
    for (const Case& k : cases) {
        wall.graphic = k.graphic;
        wall.height = k.height;
        EXPECT_EQ(IsInTransparencyCircle(&wall), k.seeThrough) << k.graphic << " " << k.height;
    }
    wall.left += 1000;
    wall.right += 1000;
    EXPECT_FALSE(IsInTransparencyCircle(&wall)) << "outside the circle";
}

TEST_F(Roofs, UnderLandHidesLandAboveTheLimitAndWhatStandsBelowIt) {
    CLandTile* land = CreateLandTile(testkit::kSceneGrass, kX + 2, kY, 30);
    land->InsertIntoGrid();
    CRoofItem* onLand = Add(kFloor, kX + 2, kY, 31);
    CRoofItem* low = Add(kFloor, kX + 5, kY, 0);
    SetUnderLandMode(true, 16);
    EXPECT_TRUE(land->IsHidden());
    EXPECT_TRUE(onLand->IsHidden()) << "land at or above the limit before it in its cell";
    EXPECT_FALSE(low->IsHidden());
    SetUnderLandMode(false, 0);
    EXPECT_FALSE(land->IsHidden());
    land->Destroy();
}

// Leaves in front of the player that overlap it are hidden by the covering rule, worked out
// when the roof level is found, and are still drawn with their extra flag; leaves behind the
// player are drawn plainly, and a floor hidden by the roof level is not drawn at all.
TEST_F(Roofs, HiddenCoveringObjectsAreStillDrawnWithTheirExtraFlag) {
    struct CCover : CRoofItem {
        using CRoofItem::CRoofItem;
        void Draw(const Rect&) override { ++plainDraws; }
        void DrawWithFlags(const Rect&, uint32_t flags) override { drawnFlags = flags; }
        int plainDraws = 0;
        uint32_t drawnFlags = 0;
    };
    CCover front(testkit::kSceneFoliageGraphic, kX + 1, kY + 1, 0);
    CCover behind(testkit::kSceneFoliageGraphic, kX - 1, kY - 1, 0);
    CCover floor(kFloor, kX, kY, 20);
    for (CCover* o : {&front, &behind, &floor}) {
        o->InsertIntoGrid();
        o->left = GetScrollX();
        o->right = GetScrollX() + 50;
        o->top = GetScrollY();
        o->bottom = GetScrollY() + 50;
    }
    WorldLists& lists = GetWorldLists();
    lists.foliage.PushFront(&front);
    lists.foliage.PushFront(&behind);
    g_Player->left = GetScrollX() + 10;
    g_Player->right = GetScrollX() + 30;
    g_Player->top = GetScrollY() + 10;
    g_Player->bottom = GetScrollY() + 40;
    FindRoofZ();
    ASSERT_EQ(GetRoofLevel(), 20);
    DrawWorldRect({0, 0, 10, 10}, 0);
    EXPECT_EQ(front.drawnFlags, 0x8u);
    EXPECT_EQ(front.plainDraws, 0);
    EXPECT_EQ(behind.drawnFlags, 0u);
    EXPECT_EQ(behind.plainDraws, 1);
    EXPECT_EQ(floor.drawnFlags, 0u) << "other hidden objects are skipped";
    EXPECT_EQ(floor.plainDraws, 0);
    lists.foliage.Remove(&front);
    lists.foliage.Remove(&behind);
}

}  // namespace
