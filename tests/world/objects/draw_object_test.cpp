/*
 * Checks what drawable objects answer about themselves, from the bare base class through items and
 * mobiles to land tiles and placement previews. Objects are created, in some tests linked into the
 * world grid, asked for their keys, heights or kind, and then destroyed, which must also unlink
 * them. The view centre, the scroll, the player, the count of live land tiles and the preview list
 * are global. Tests therefore reset what they change, or compare with a value taken at the start.
 */
#include "gfx/world/draw_object.h"

#include <gtest/gtest.h>

#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "testkit/world_fixture.h"
#include "world/objects/item.h"
#include "world/objects/land_tile.h"
#include "world/objects/mobile.h"
#include "world/objects/placement_preview.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

namespace {

// The least drawable object: the base answers of every operation.
class CPlainDrawObject : public CDrawObject {
public:
    // Nothing else is overridden, so every other call in these tests reaches the base class.
    void Draw(const Rect&) override {}
    void GetScreenBounds() override {}
};

TEST(DrawObject, FreshObjectIsHiddenAndMeasuresRangeInclusively) {
    CPlainDrawObject o;
    EXPECT_TRUE(o.IsHidden());
    EXPECT_EQ(o.GetMagic(), kLiveObjectMagic);
    EXPECT_TRUE(o.IsInRange(0, 0, 0));
    o.x = 10;
    o.y = 20;
    o.z = 7;
    // The range applies to each axis on its own and includes its edge. From (10, 20) with range 2,
    // the point (12, 18) is inside although it is 2 away on both axes, while 3 on a single axis is
    // outside.
    struct Case {
        int32_t range, x0, y0;
        bool in;
    } cases[] = {
        {2, 12, 18, true},  {2, 13, 20, false}, {2, 8, 22, true},
        {2, 10, 23, false}, {0, 10, 20, true},  {0, 11, 20, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(o.IsInRange(c.range, c.x0, c.y0), c.in) << c.range << " " << c.x0 << " " << c.y0;
    }
    // Without a shape of its own the object gives its z for all three heights, whichever point is
    // asked for.
    EXPECT_EQ(o.GetSurfaceZ(), 7);
    EXPECT_EQ(o.GetMinZ(), 7);
    EXPECT_EQ(o.GetZAtPoint(3), 7);
    EXPECT_EQ(o.GetTileFlags(), 0u);
    EXPECT_TRUE(o.CanRelease());
}

TEST(DrawObject, UpdateRangeIsEighteenWithoutAPlayerAndThePlayersOtherwise) {
    // The first half depends on there being no player, so one left by another test stops this test
    // here.
    ASSERT_EQ(g_Player, nullptr);
    SetViewCentre(100, 100, 0, -1);
    CPlainDrawObject o;
    // The distance from the view centre is 118 - 100 = 18, the last column inside; 119 is outside.
    o.x = 118;
    o.y = 100;
    EXPECT_TRUE(o.IsInUpdateRange());
    o.x = 119;
    EXPECT_FALSE(o.IsInUpdateRange());
    CreatePlayerMobile();
    // From here the player's range replaces the 18, still measured from the view centre: 110 is in
    // and 111 is out.
    g_Player->SetUpdateRange(10);
    o.x = 110;
    EXPECT_TRUE(o.IsInUpdateRange());
    o.x = 111;
    EXPECT_FALSE(o.IsInUpdateRange());
    // Leaves no player and a centre at the origin for the tests that follow.
    DestroyPlayerMobile();
    SetViewCentre(0, 0, 0, -1);
}

TEST(DrawObject, InsertionSetsTheKeysAndTheProjectionUsesThem) {
    SetScroll(0, 0);  // a walk before may have scrolled the view
    CPlainDrawObject o;
    o.x = 5;
    o.y = 3;
    o.z = 2;
    o.InsertIntoGrid();
    EXPECT_FALSE(o.IsHidden());
    // The keys are worked out on insertion: x - y plus the bias gives the column, and x + y = 8
    // the row. On screen each counts 22 pixels, and every unit of z lifts the object by 4, so y is
    // 176 - 8 + 20 = 188.
    EXPECT_EQ(o.diagonalKey, 5 - 3 + GetColumnBias());
    EXPECT_EQ(o.rowKey, 8);
    EXPECT_EQ(o.GetScreenX(), o.diagonalKey * 22);
    EXPECT_EQ(o.GetScreenY(), 8 * 22 - 8 + 20);
    o.RemoveFromGrid();
    EXPECT_TRUE(o.IsHidden());
}

TEST(DrawObject, DestructionUnlinksAndLeavesNoValidObject) {
    // Allocated with new because Destroy ends the object's life. It is still linked at that point,
    // so the unlinking is left to Destroy.
    auto* o = new CPlainDrawObject();
    o->InsertIntoGrid();
    const CLiveObject* seen = o;
    EXPECT_TRUE(IsValidObject(seen));
    o->Destroy();
    EXPECT_FALSE(IsValidObject(seen));
}

TEST(DrawObject, TypeTestsByClass) {
    struct Row {
        const char* name;
        CDrawObject* object;
        bool game, mobile, player, container, releaseWithCell, corpse;
    };
    // These two come from the creation functions and are destroyed at the end; the rest are
    // locals. The rows only point at them and own nothing.
    CStaticItem* statics = CreateStaticItem(100);
    CItem* item = CreateItem(0x40000001, 100, 0);
    CContainerItem container(0x40000002, 200, 0);
    CMapItem map(0x40000003, 201, 0);
    CCorpse corpse(0x40000004, kCorpseGraphic);
    CSpellbookItem book(0x40000005, 3834, 0);
    CMobile mobile(5, 400, 0);
    CPlayerMobile player;
    CPlainDrawObject plain;
    // Mobiles and the player count as containers too, and the static is the only one not released
    // with its cell.
    const Row rows[] = {
        {"plain", &plain, false, false, false, false, true, false},
        {"static", statics, true, false, false, false, false, false},
        {"item", item, true, false, false, false, true, false},
        {"container", &container, true, false, false, true, true, false},
        {"map", &map, true, false, false, false, true, false},
        {"corpse", &corpse, true, false, false, true, true, true},
        {"spellbook", &book, true, false, false, true, true, false},
        {"mobile", &mobile, true, true, false, true, true, false},
        {"player", &player, true, true, true, true, true, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.object->IsGameObject(), r.game) << r.name;
        EXPECT_EQ(r.object->IsMobile(), r.mobile) << r.name;
        EXPECT_EQ(r.object->IsPlayer(), r.player) << r.name;
        EXPECT_EQ(r.object->IsContainer(), r.container) << r.name;
        EXPECT_EQ(r.object->ReleaseWithCell(), r.releaseWithCell) << r.name;
        EXPECT_FALSE(r.object->IsLand()) << r.name;
        EXPECT_FALSE(r.object->IsEffect()) << r.name;
        EXPECT_FALSE(r.object->IsSlice()) << r.name;
        // The cast to CStaticItem is valid only for game objects; the plain object does not derive
        // from that class.
        if (r.game) {
            EXPECT_EQ(static_cast<CStaticItem*>(r.object)->IsCorpse(), r.corpse) << r.name;
        }
    }
    EXPECT_TRUE(map.IsMapItem());
    EXPECT_TRUE(book.IsSpellbook());
    EXPECT_TRUE(book.IsMagerySpellbook());
    EXPECT_FALSE(container.IsSpellbook());
    statics->Destroy();
    item->Destroy();
}

}  // namespace

namespace {

TEST(LandTiles, FlatAndStretchedTilesAnswerAsLandWithTheirCornerHeights) {
    // Counted relative to the start, so tiles kept alive by other tests do not matter.
    const uint32_t before = GetLandTilesLive();
    // The high bit of the graphic is dropped: 0x8003 is stored as 3.
    CLandTile* flat = CreateLandTile(0x8003, 4, 5, -2);
    EXPECT_EQ(flat->landGraphic, 3);
    EXPECT_TRUE(flat->IsLand());
    EXPECT_FALSE(flat->IsStretchedLand() || flat->IsGameObject());
    EXPECT_TRUE(flat->ReleaseWithCell());
    EXPECT_EQ(flat->GetSurfaceZ(), -2);
    // The surface is the mean of two opposite corners and the lowest height is the least of the
    // four. Means are cut toward zero, so -7 and 0 give -3, not -4. The spread of heights alone
    // does not make a tile steep: the second row spans 40 and is not.
    struct Case {
        std::array<int8_t, 4> corners;
        int32_t surface, lowest;
        uint8_t steep;
    } cases[] = {
        {{0, 10, 20, 10}, 10, 0, 1},   // split 0-2: (0 + 20) / 2
        {{0, 30, 4, -10}, 2, -10, 0},  // split 0-2 as |30 - -10| >= |0 - 4|
        {{0, 1, 9, 2}, 1, 0, 0},       // split 1-3: (1 + 2) / 2
        {{5, 5, 5, 5}, 5, 5, 0},      {{-7, 10, 0, 0}, -3, -7, 0},  // toward zero
    };
    for (const Case& c : cases) {
        CStretchedLandTile* t = CreateStretchedLandTile(7, 1, 1, 0, c.corners);
        EXPECT_TRUE(t->IsLand() && t->IsStretchedLand());
        EXPECT_EQ(t->GetSurfaceZ(), c.surface);
        EXPECT_EQ(t->GetMinZ(), c.lowest);
        EXPECT_EQ(t->GetZAtPoint(2), c.corners[2]);
        EXPECT_EQ(t->steep, c.steep);
        // Inserted first, so that Destroy has to take a linked tile out of the grid and lower the
        // live count as well. After the loop only the flat tile is left over.
        t->InsertIntoGrid();
        t->Destroy();
    }
    EXPECT_EQ(GetLandTilesLive(), before + 1);
    flat->Destroy();
    EXPECT_EQ(GetLandTilesLive(), before);
}

}  // namespace

namespace {

TEST(PlacementPreview, GhostsStandOnTopOfTheirCellAndLeaveTheirList) {
    testkit::WorldFixture world;
    world.Item(0x40000001, testkit::kTileApple, 1003, 1003, 10);  // top at 14
    auto* ghost = new CPlacementPreviewStatic(testkit::kTileBox, 1003, 1003, 33, 7);
    auto* other = new CPlacementPreviewStatic(testkit::kTileBox, 1004, 1003, 0, 8);
    // The apple lies at 10 and its top is at 14, so the preview stands there; the neighbouring
    // cell holds no item and gives 0.
    EXPECT_EQ(ghost->z, 14);
    EXPECT_EQ(other->z, 0);
    EXPECT_EQ(ghost->drawHue, 33);
    EXPECT_TRUE(ghost->IsPlacementPreview() && ghost->IsGameObject());
    EXPECT_FALSE(ghost->ReleaseWithCell());
    // New previews go to the front of the list, so the second one leads and points to the first.
    // Destroying the front one makes the first the head again, and destroying that leaves the list
    // empty.
    EXPECT_EQ(GetPlacementPreviewList(), other);
    EXPECT_EQ(other->previewNext, ghost);
    other->Destroy();
    EXPECT_EQ(GetPlacementPreviewList(), ghost);
    ghost->Destroy();
    EXPECT_EQ(GetPlacementPreviewList(), nullptr);
}

}  // namespace
