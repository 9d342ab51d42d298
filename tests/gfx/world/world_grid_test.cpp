/*
 * Tests the 64 by 64 cell grid that holds the objects around the view centre: the order its cells
 * are drawn in, what recentring and clearing unlink, which object a draw or a pick finds, and what
 * a range change marks for redrawing. Grid, scroll, view centre and dirty list are global state
 * shared by the tests. The fixture empties the grid and the list around each test, while a test
 * that moves the centre sets it back to 0,0 itself. Several tests link objects, render to use up
 * the marks this made, and then look at what one further call marks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "gfx/world/grid_insertion.h"
#include "tests/gfx/world/world_view_fixture.h"
#include "world/objects/land_tile.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/terrain_view.h"

namespace {

using WorldGrid = WorldViewTest;

// A test object that the cell clearing releases.
class CReleasedObject : public CTestObject {
public:
    using CTestObject::CTestObject;
    // The test owns these objects through unique_ptr and reads inGrid after the clearing, so a
    // cell has to let go of them without ending their life.
    bool ReleaseWithCell() const override { return true; }
    bool CanRelease() const override { return false; }
};

// An entry is row * 64 + column, so the low six bits give the column and the rest the row.
TEST(CellDrawOrder, CoversTheVisibleDiamondBackToFront) {
    const std::span<const uint16_t> order = GetCellDrawOrder();
    ASSERT_EQ(order.size(), 1977u);
    EXPECT_EQ(order.front(), 30 * 64 + 1);
    EXPECT_EQ(order[1], 29 * 64 + 2);
    EXPECT_EQ(order.back(), 34 * 64 + 63);
    // A set drops duplicates, so equal sizes prove that no cell is drawn twice.
    const std::set<uint16_t> cells(order.begin(), order.end());
    EXPECT_EQ(cells.size(), order.size());
    EXPECT_EQ(cells.count(31 * 64 + 0), 0u) << "column 0, row 31 lies outside";
    // Column plus row is the depth of a cell and may never fall along the order. The first two
    // entries both give 31 (1 + 30 and 2 + 29), the last gives 97 (63 + 34).
    for (size_t i = 1; i < order.size(); ++i) {
        const int a = (order[i - 1] & 63) + (order[i - 1] >> 6),
                  b = (order[i] & 63) + (order[i] >> 6);
        ASSERT_LE(a, b);
    }
}

TEST_F(WorldGrid, RecentringClearsOnlyTheStripsThatLeaveTheWindow) {
    struct Case {
        MapPoint from, to;
        // The centre minus 32: a centre of 101 gives 69.
        int32_t cornerX;
        // Each tile of movement along one axis clears a strip of 64 cells, up to all 4096 once the
        // move reaches 64 tiles. Across the map edge the corner goes from -52 to -22, which is 30
        // strips.
        int32_t clearedCells;
    } cases[] = {
        {{100, 100}, {101, 100}, 69, 64},
        {{100, 100}, {100, 99}, 68, 64},
        {{100, 100}, {164, 100}, 132, 4096},
        {{100, 100}, {100, 200}, 68, 4096},
        // Across the map edge (width 5120): the corner 5068 is taken as -52 first.
        {{5100, 100}, {10, 100}, -22, 30 * 64},
    };
    for (const Case& c : cases) {
        SetViewCentre(c.from.x, c.from.y, 0, -1);
        RecentreWorldGrid();
        std::vector<std::unique_ptr<CReleasedObject>> objects;
        // One object per cell, so the number unlinked equals the number of cells cleared.
        // Coordinates 0 to 63 are enough because the grid wraps.
        for (int32_t cell = 0; cell < kGridCells; ++cell) {
            objects.push_back(std::make_unique<CReleasedObject>(
                static_cast<int16_t>(cell & 63), static_cast<int16_t>(cell >> 6), 0));
            objects.back()->InsertIntoGrid();
        }
        SetViewCentre(c.to.x, c.to.y, 0, -1);
        RecentreWorldGrid();
        EXPECT_EQ(GetGridCornerX(), c.cornerX);
        int32_t cleared = 0;
        for (const auto& o : objects) {
            cleared += o->inGrid ? 0 : 1;
        }
        EXPECT_EQ(cleared, c.clearedCells) << c.from.x << "->" << c.to.x;
        // Empties the grid for the next case while the objects left in it are still alive.
        ClearWorldGrid();
    }
    SetViewCentre(0, 0, 0, -1);
}

TEST_F(WorldGrid, ClearingACellKeepsStaticsReleasesLandAndLinksThePlayerAgain) {
    CTestObject statics(5, 5, 0);
    statics.InsertIntoGrid();
    CLandTile* land = CreateLandTile(3, 5, 5, 0);
    land->InsertIntoGrid();
    // Counted after the tile is created, so the clearing must lower it by exactly one. The land
    // pointer must not be used after that.
    const uint32_t landLive = GetLandTilesLive();
    CreatePlayerMobile();
    g_Player->x = 5;
    g_Player->y = 5;
    g_Player->InsertIntoGrid();
    // Uses up the marks made by the insertions, so the pending whole view found below comes from
    // the clearing.
    RenderDirtyRegions();
    ClearGridCell(5, 5);
    EXPECT_TRUE(statics.inGrid);
    EXPECT_EQ(GetLandTilesLive(), landLive - 1);
    EXPECT_TRUE(g_Player->inGrid);
    EXPECT_TRUE(IsWholeViewPending());
    DestroyPlayerMobile();
}

TEST_F(WorldGrid, DrawingCountsTouchingButPickingExcludesTheRightAndBottomEdges) {
    CTestObject o(40, 40, 0, {100, 100, 144, 144});
    // Linked before the recentring, which it outlasts because its ReleaseWithCell answers false.
    o.InsertIntoGrid();
    SetViewCentre(40, 40, 0, -1);
    RecentreWorldGrid();
    // The clip starts at 144, exactly on the object's right and bottom, and still draws it.
    // Starting at 145 misses it, so the count stays at 1.
    DrawWorldRect({144, 144, 150, 150}, 0);
    EXPECT_EQ(o.draws, 1);
    DrawWorldRect({145, 100, 150, 150}, 0);
    EXPECT_EQ(o.draws, 1);
    SetViewCentre(0, 0, 0, -1);
}

// The hover picks the point under a still mouse every frame; the answer is kept only while the
// world under the view is unchanged, so the bounds are moved here without a mark to see when the
// pick looks again.
TEST_F(WorldGrid, APickIsKeptUntilTheWorldUnderTheViewChanges) {
    SetViewCentre(40, 40, 0, -1);
    RecentreWorldGrid();
    CLandTile* a = CreateLandTile(3, 40, 40, 0);
    a->InsertIntoGrid();
    // Puts the tile's box at 300,200 in the view, so the point 322,222 is 22 pixels in on both
    // axes, the middle of the diamond.
    SetScroll(a->left - 300, a->top - 200);
    const int32_t px = 322, py = 222;
    const int32_t left = a->left, right = a->right;
    // Writes the bounds directly, so nothing is marked. A kept pick still answers with the tile, a
    // fresh one finds nothing at the point.
    auto moveAwaySilently = [&] {
        a->left = left + 100;
        a->right = right + 100;
    };
    auto moveBackSilently = [&] {
        a->left = left;
        a->right = right;
    };
    struct Case {
        const char* change;
        std::function<void()> before;  // runs before the kept pick
        std::function<void()> apply;
    } cases[] = {
        {"a marked rectangle elsewhere in the view", [] {},
         [] {
             InvalidateScreenRect({0, 0, 2, 2});
         }},
        {"a render pass that drew",
         [] {
             InvalidateScreenRect({0, 0, 2, 2});
         },
         [] { RenderDirtyRegions(); }},
        {"an object linked elsewhere", [] {},
         [] { CreateLandTile(3, 44, 36, 0)->InsertIntoGrid(); }},
        {"a whole-view redraw", [] {}, [] { InvalidateWholeView(); }},
        {"a scroll of the view", [] {}, [] { ScrollView(0, 2); }},
    };
    for (const Case& c : cases) {
        // Empties the dirty list first, so that only the case's own change can end the kept pick.
        RenderDirtyRegions();
        // The render case needs a mark waiting before the pick, otherwise its pass would have
        // nothing to draw.
        c.before();
        ASSERT_EQ(PickWorldObject(px, py, false, false), a) << c.change;
        moveAwaySilently();
        EXPECT_EQ(PickWorldObject(px, py, false, false), a) << c.change << ": nothing marked";
        c.apply();
        EXPECT_EQ(PickWorldObject(px, py, false, false), nullptr) << c.change;
        moveBackSilently();
        // Moving back is silent too, so a mark is needed before the pick can find the tile again.
        InvalidateScreenRect({0, 0, 2, 2});
        EXPECT_EQ(PickWorldObject(px, py, false, false), a) << c.change;
    }
    // Unlinking marks the object's rectangle: the pick no longer finds it.
    RenderDirtyRegions();
    ASSERT_EQ(PickWorldObject(px, py, false, false), a);
    a->RemoveFromGrid();
    EXPECT_EQ(PickWorldObject(px, py, false, false), nullptr);
    SetViewCentre(0, 0, 0, -1);
}

TEST_F(WorldGrid, LandIsPickedByItsDiamondAndTheNearestTileWins) {
    SetViewCentre(40, 40, 0, -1);
    RecentreWorldGrid();
    CLandTile* a = CreateLandTile(3, 40, 40, 0);
    a->InsertIntoGrid();
    const int32_t l = a->left, t = a->top;
    // Offsets from the corner of the tile's 44 by 44 box. 43 is the last column or row and 44 is
    // already outside; 5,5 is inside the box but outside the diamond.
    struct Case {
        int32_t dx, dy;
        bool hit;
    } cases[] = {{22, 22, true}, {0, 0, false},  {43, 22, true},  {44, 22, false},
                 {5, 5, false},  {22, 43, true}, {22, 44, false}, {2, 22, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(PickWorldObject(l + c.dx, t + c.dy, false, false) == a, c.hit)
            << c.dx << "," << c.dy;
    }
    EXPECT_EQ(PickWorldObject(l + 22, t + 22, true, false), nullptr) << "land ignored";
    // The neighbour at (41, 40) lies 22 right and 22 down.
    CLandTile* b = CreateLandTile(3, 41, 40, 0);
    b->InsertIntoGrid();
    int32_t cx = 0, cy = 0;
    // The point is 18 pixels from the first tile's middle on each axis and 4 from the second's, so
    // the second wins. The next point is 2 and 1 from the first's.
    ASSERT_TRUE(PickNearestLandTile(l + 40, t + 40, cx, cy));
    EXPECT_EQ(cx, 41);
    ASSERT_TRUE(PickNearestLandTile(l + 20, t + 21, cx, cy));
    EXPECT_EQ(cx, 40);
    EXPECT_FALSE(PickNearestLandTile(l - 100, t, cx, cy));
    SetViewCentre(0, 0, 0, -1);
}

// A 10 in the second place keeps the top-bottom diagonal, a 10 in the first place rules it out,
// and a tie goes to top-bottom.
TEST(UseTopBottomDiagonal, ComparesTheTwoDiagonals) {
    EXPECT_TRUE(UseTopBottomDiagonal({0, 10, 0, 0}));
    EXPECT_FALSE(UseTopBottomDiagonal({10, 0, 0, 0}));
    EXPECT_TRUE(UseTopBottomDiagonal({4, 4, 4, 4}));
}

TEST_F(WorldGrid, TopObjectIsTheLastOfTheCell) {
    EXPECT_EQ(GetTopObjectInCell(3, 3), nullptr);
    CTestObject a(3, 3, 0), b(3, 3, 5);
    a.InsertIntoGrid();
    EXPECT_EQ(GetTopObjectInCell(3, 3), &a);
    b.InsertIntoGrid();
    EXPECT_EQ(GetTopObjectInCell(3 + 64, 3), &b) << "the grid wraps every 64 tiles";
}

}  // namespace

namespace {

// A test object that records which draw it got and answers a settable hidden state.
class CFlagRecorder : public CTestObject {
public:
    using CTestObject::CTestObject;
    bool IsHidden() override { return hidden || !inGrid; }
    // Passes on to the plain Draw, so the draws count works for this class as well.
    void DrawWithFlags(const Rect& clip, uint32_t flags) override {
        lastFlags = flags;
        CTestObject::Draw(clip);
    }
    bool hidden = false;
    uint32_t lastFlags = 0xFFFF;
};

TEST_F(WorldGrid, HiddenObjectsAreSkippedAndRangeChangesRedrawOnlyWhatChanged) {
    SetViewCentre(40, 40, 0, -1);
    RecentreWorldGrid();
    CFlagRecorder hidden(40, 40, 0, {0, 0, 44, 44});
    hidden.hidden = true;
    hidden.InsertIntoGrid();
    DrawWorldRect({0, 0, 100, 100}, 0);
    EXPECT_EQ(hidden.draws, 0) << "hidden and not a covering game object";
    RenderDirtyRegions();
    // Objects at distance 5 and 15 from the centre: only the far one changes between ranges
    // 18 and 10.
    CTestObject nearObject(45, 40, 0, {100, 100, 110, 110});
    CTestObject farObject(55, 40, 0, {200, 200, 210, 210});
    nearObject.InsertIntoGrid();
    farObject.InsertIntoGrid();
    RenderDirtyRegions();
    // Old centre and range, then new centre and range. Distance 5 is inside both 18 and 10,
    // distance 15 only inside 18, so just the far rectangle is marked.
    InvalidateChangedObjects(40, 40, 18, 40, 40, 10, false);
    const std::vector<Rect> expected = {{200, 200, 210, 210}};
    EXPECT_EQ(std::vector<Rect>(GetDirtyRects().begin(), GetDirtyRects().end()), expected);
    RenderDirtyRegions();
    InvalidateChangedObjects(40, 40, 18, 40, 40, 18, false);
    EXPECT_TRUE(GetDirtyRects().empty());
    InvalidateChangedObjects(40, 40, 18, 40, 40, 18, true);
    EXPECT_TRUE(GetDirtyRects().empty()) << "force redraws only what is out of the new range";
    // With 10 as both ranges nothing changes, but force marks the far object because 15 is beyond
    // 10.
    InvalidateChangedObjects(40, 40, 10, 40, 40, 10, true);
    EXPECT_EQ(std::vector<Rect>(GetDirtyRects().begin(), GetDirtyRects().end()), expected);
    SetViewCentre(0, 0, 0, -1);
}

// The owner's own cell is 10,10, so whatever stands in 11,11 or 12,12 can only be one of its
// slices.
TEST_F(WorldGrid, DestroyingAnOwnerTakesItsSlicesAlong) {
    auto* owner = new CTestObject(10, 10, 0, {0, 0, 44, 200});
    owner->InsertIntoGrid();
    MakeOwnerSlices(owner, 10, 10, 100, 200, false);
    ASSERT_NE(GridCellHead(GridCellIndex(11, 11)), nullptr);
    delete owner;
    EXPECT_EQ(GridCellHead(GridCellIndex(11, 11)), nullptr);
    EXPECT_EQ(GridCellHead(GridCellIndex(12, 12)), nullptr);
}

}  // namespace
