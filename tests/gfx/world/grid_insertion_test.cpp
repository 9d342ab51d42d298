/*
 * Exercises the linked lists of drawable objects in the grid cells, and the slices that draw the
 * lower part of a tall sprite from other cells. Objects are linked by depth, with land ahead of
 * other kinds at equal depth, and CellList reads that order back. A slice sits in two structures
 * at once, the list of its cell and the list of its owner, so several tests destroy slices or
 * clear cells and check that the other side follows. CheckGrid states the rules for the whole grid
 * and is applied during a long series of random changes.
 */
#include "gfx/world/grid_insertion.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "gfx/world/object_slice.h"
#include "tests/gfx/world/world_view_fixture.h"
#include "world/objects/land_tile.h"

namespace {

using GridInsertion = WorldViewTest;

// A test object with a settable kind and depth, linked by the depth-order rule.
class CKindObject : public CTestObject {
public:
    CKindObject(bool landKind, int32_t d, Rect r = {0, 0, 44, 44})
        : CTestObject(7, 9, 0, r), land(landKind), fixedDepth(d) {}
    bool IsLand() const override { return land; }
    // Unlinks first, so a second call moves the object instead of linking it twice. fixedDepth is
    // written after SetGridKeys and before InsertIntoGridAt, so it is the depth that the sorting
    // sees.
    void InsertIntoGrid() override {
        if (inGrid) {
            RemoveFromGrid();
        }
        SetGridKeys(this);
        depth = fixedDepth;
        InsertIntoGridAt(this, x, y);
    }
    bool land;
    int32_t fixedDepth;
};

std::vector<CDrawObject*> CellList(int32_t x, int32_t y) {
    std::vector<CDrawObject*> list;
    for (CDrawObject* o = GridCellHead(GridCellIndex(x, y)); o; o = o->next) {
        list.push_back(o);
    }
    return list;
}

TEST_F(GridInsertion, DepthOrderPutsLandFirstAndKeepsInsertionOrderOfEquals) {
    CKindObject item(false, 5), land(true, 5), land2(true, 5), low(false, 2), high(false, 9);
    item.InsertIntoGrid();
    land.InsertIntoGrid();
    high.InsertIntoGrid();
    land2.InsertIntoGrid();
    low.InsertIntoGrid();
    // Depths 2 and 9 take the ends. At 5 both land objects come before item, though item was
    // linked first, and land stays ahead of land2 because it came earlier.
    const std::vector<CDrawObject*> expected = {&low, &land, &land2, &item, &high};
    EXPECT_EQ(CellList(7, 9), expected);
    // A slice goes just before the first land tile and takes its depth.
    CObjectSlice slice(7, 9, 0, 44, &high);
    InsertIntoGridAt(&slice, 7, 9);
    const std::vector<CDrawObject*> withSlice = {&low, &slice, &land, &land2, &item, &high};
    EXPECT_EQ(CellList(7, 9), withSlice);
    EXPECT_EQ(slice.depth, 5);
}

TEST_F(GridInsertion, LandAtEachDepthKindSortsByItsClassDepth) {
    CLandTile* flat = CreateLandTile(3, 4, 4, 10);
    flat->InsertIntoGrid();
    EXPECT_EQ(flat->depth, 9);
    CStretchedLandTile* sloped = CreateStretchedLandTile(4, 4, 4, 0, {0, 4, 8, 4});
    sloped->InsertIntoGrid();
    EXPECT_EQ(sloped->depth, sloped->GetSurfaceZ() - 1);
    // At equal depth the flat tile, linked earlier, would stay in front, so the sloped one leading
    // means its depth is below 9.
    EXPECT_EQ(CellList(4, 4).front(), sloped);
}

TEST_F(GridInsertion, StepCellsOfMobilesAndThePlayer) {
    // StepCell adds its offset to x and y in place. Direction 7 moves a mobile by (1, 1) but the
    // player by (0, 0), and 0x87 is not treated as 7: it leaves the mobile's cell unchanged.
    struct Case {
        int32_t direction;
        bool player;
        int32_t dx, dy;
    } cases[] = {{7, false, 1, 1}, {7, true, 0, 0}, {0, false, 0, 1},    {3, true, 1, 1},
                 {5, false, 1, 0}, {5, true, 0, 1}, {0x87, false, 0, 0}, {2, true, 1, 0}};
    for (const Case& c : cases) {
        int32_t x = 10, y = 20;
        StepCell(c.direction, c.player, x, y);
        EXPECT_EQ(x - 10, c.dx) << c.direction << " player " << c.player;
        EXPECT_EQ(y - 20, c.dy) << c.direction << " player " << c.player;
    }
}

TEST_F(GridInsertion, SlicesCoverTheSpriteBelowTheFootInBandsOf44) {
    // With the foot at row 100, 50 rows below it make bands of 44 and 6, 88 make exactly two with
    // no empty third, and 0 make none.
    struct Case {
        int32_t below;
        std::vector<int32_t> bands;
    } cases[] = {{0, {}}, {50, {44, 6}}, {88, {44, 44}}, {1, {1}}};
    for (const Case& c : cases) {
        CTestObject owner(10, 10, 0, {0, 0, 44, 100 + c.below});
        owner.InsertIntoGrid();
        MakeOwnerSlices(&owner, 10, 10, 100, 100 + c.below, false);
        std::vector<int32_t> bands;
        int32_t k = static_cast<int32_t>(c.bands.size());
        // The owner's list runs from the newest slice, the lowest band, back to the first. For 50
        // rows that is 6 rows at x = 12 and then 44 at x = 11, so inserting at the front puts the
        // bands in order from top to bottom.
        for (CObjectSlice* s = owner.sliceList; s; s = s->nextSlice, --k) {
            bands.insert(bands.begin(), s->bandBottom - s->bandTop);
            EXPECT_EQ(s->x, 10 + k);
            EXPECT_TRUE(s->inGrid);
        }
        EXPECT_EQ(bands, c.bands) << c.below;
        DestroyOwnerSlices(&owner);
        EXPECT_EQ(owner.sliceList, nullptr);
    }
}

TEST_F(GridInsertion, SliceListStaysConsistentWhenAnyOneSliceGoes) {
    CTestObject owner(10, 10, 0, {0, 0, 44, 300});
    MakeOwnerSlices(&owner, 10, 10, 0, 44 * 3, false);
    CObjectSlice* newest = owner.sliceList;
    CObjectSlice* middle = newest->nextSlice;
    CObjectSlice* oldest = middle->nextSlice;
    // Taking out the middle slice must join its neighbours in both directions; taking out the head
    // next must also move the owner's pointer on.
    middle->Destroy();
    EXPECT_EQ(newest->nextSlice, oldest);
    EXPECT_EQ(oldest->prevSlice, newest);
    newest->Destroy();
    EXPECT_EQ(owner.sliceList, oldest);
    EXPECT_EQ(oldest->prevSlice, nullptr);
    // Clearing the slice's cell destroys it too.
    ClearGridCell(oldest->x, oldest->y);
    EXPECT_EQ(owner.sliceList, nullptr);
}

// A tall owner released with its cell: clearing that cell must take its slices as well.
class CTallReleased : public CTestObject {
public:
    using CTestObject::CTestObject;
    bool ReleaseWithCell() const override { return true; }
    bool CanRelease() const override { return false; }
};

TEST_F(GridInsertion, ClearingAnOwnersCellDestroysItsSlices) {
    CTallReleased owner(10, 10, 0, {0, 0, 44, 200});
    owner.InsertIntoGrid();
    MakeOwnerSlices(&owner, 10, 10, 100, 200, false);
    ASSERT_NE(owner.sliceList, nullptr);
    // Rows 100 to 200 make slices of 44, 44 and 12 rows in other cells, so clearing the owner's
    // cell has to reach them through the owner.
    ClearGridCell(10, 10);
    EXPECT_EQ(owner.sliceList, nullptr);
    EXPECT_TRUE(CellList(11, 11).empty());
}

TEST_F(GridInsertion, SliceDrawsItsOwnerClippedToTheBandAndHidesWithIt) {
    struct CClipRecorder : CTestObject {
        using CTestObject::CTestObject;
        void Draw(const Rect& clip) override {
            last = clip;
            through = IsDrawingThroughSlice();
        }
        Rect last;
        bool through = false;
    } owner(1, 1, 0);
    SetScroll(0, 10);
    CObjectSlice slice(2, 2, 50, 94, &owner);
    slice.Draw({0, 0, 100, 200});
    // The band 50..94 less the scroll of 10 gives screen rows 40..84, which narrow the 0..200
    // clip.
    EXPECT_EQ(owner.last.top, 40);
    EXPECT_EQ(owner.last.bottom, 84);
    EXPECT_TRUE(owner.through);
    EXPECT_FALSE(IsDrawingThroughSlice());
    EXPECT_TRUE(slice.IsHidden()) << "the owner is not in the grid";
    owner.InsertIntoGrid();
    EXPECT_FALSE(slice.IsHidden());
}

// Every list sorted by depth with land first at equal depth, every object in one cell only,
// and the in-grid flags true exactly for linked objects.
void CheckGrid(const std::vector<std::unique_ptr<CKindObject>>& objects) {
    std::set<const CDrawObject*> seen;
    for (int32_t cell = 0; cell < kGridCells; ++cell) {
        const CDrawObject* previous = nullptr;
        for (const CDrawObject* o = GridCellHead(cell); o; o = o->next) {
            // A repeated object fails here, which also stops the walk if a list has become
            // circular. An ASSERT in this helper ends only the helper; the calling test carries
            // on.
            ASSERT_TRUE(seen.insert(o).second) << "linked twice";
            ASSERT_EQ(o->prev, previous);
            ASSERT_EQ(o->cellIndex, cell);
            if (previous) {
                ASSERT_LE(previous->depth, o->depth);
                if (previous->depth == o->depth) {
                    ASSERT_FALSE(o->IsLand() && !previous->IsLand());
                }
            }
            previous = o;
        }
    }
    for (const auto& o : objects) {
        ASSERT_EQ(o->inGrid != 0, seen.count(o.get()) == 1);
    }
}

TEST_F(GridInsertion, RandomInsertsMovesAndRemovesKeepTheGridConsistent) {
    std::mt19937 random(3);
    std::vector<std::unique_ptr<CKindObject>> objects;
    for (int i = 0; i < 60; ++i) {
        objects.push_back(
            std::make_unique<CKindObject>(random() % 3 == 0, static_cast<int32_t>(random() % 5)));
    }
    for (int step = 0; step < 2000; ++step) {
        CKindObject& o = *objects[random() % objects.size()];
        switch (random() % 3) {
            case 0:
                // Four columns and eight rows for 60 objects, so cells get crowded and depths 0 to
                // 4 often tie.
                o.x = static_cast<int16_t>(random() % 4);
                o.y = static_cast<int16_t>(random() % 4 + 64 * (random() % 2));
                o.fixedDepth = static_cast<int32_t>(random() % 5);
                o.InsertIntoGrid();
                break;
            case 1:
                o.RemoveFromGrid();
                break;
            default:
                // Moved while linked: removal must still find its cell.
                o.x = static_cast<int16_t>(o.x + 1);
                o.RemoveFromGrid();
                break;
        }
        if (step % 100 == 0) {
            CheckGrid(objects);
        }
    }
    CheckGrid(objects);
}

}  // namespace
