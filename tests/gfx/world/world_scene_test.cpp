// The world view as a whole: a synthetic facet redrawn through dirty rectangles under random
// scrolls and moves shows exactly what a whole redraw of the same state shows.
#include "testkit/world_scene.h"

#include <gtest/gtest.h>

#include <random>

#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "world/objects/player_mobile.h"
#include "world/objects/static_item.h"

namespace {

// Walks the length of a only, so b must be at least as long.
size_t CountDiffering(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        n += a[i] != b[i] ? 1 : 0;
    }
    return n;
}

TEST(WorldScene, DirtyRectangleRedrawsEqualAWholeRedrawUnderScrollsAndMoves) {
    testkit::WorldScene scene;
    scene.BuildFacet(1, 2, 30);
    const std::vector<uint16_t> first = scene.FullRedraw();
    // Guards the comparison at the end: two nearly black frames would match without proving
    // anything.
    size_t drawn = 0;
    for (uint16_t p : first) {
        drawn += p != 0 ? 1 : 0;
    }
    ASSERT_GT(drawn, first.size() * 9 / 10) << "the scene fills the view";
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937 random(42);
    const auto& statics = scene.Statics();
    for (int step = 0; step < 40; ++step) {
        if (random() % 2) {
            // The remainder is cast to a signed type before the subtraction, since an unsigned 0 -
            // 30 would wrap. The ranges are -30 to 30 across and -20 to 20 down.
            scene.Scroll(static_cast<int32_t>(random() % 61) - 30,
                         static_cast<int32_t>(random() % 41) - 20);
        }
        for (int i = 0; i < 3; ++i) {
            CDrawObject* o = statics[random() % statics.size()].get();
            // Each axis moves by -1, 0 or 1 tile and the height becomes 0 to 19.
            scene.Move(o, static_cast<int16_t>(o->x + static_cast<int>(random() % 3) - 1),
                       static_cast<int16_t>(o->y + static_cast<int>(random() % 3) - 1),
                       static_cast<int16_t>(random() % 20));
        }
        // Only the marked regions are drawn, and nothing redraws the whole scene between steps, so
        // a stale pixel can survive to the comparison.
        RenderDirtyRegions();
    }
    ASSERT_NE(GetCircularStart(), 0) << "the view scrolled without a whole redraw";
    // Copied before FullRedraw, which draws over the same view.
    const std::vector<uint16_t> incremental = scene.ViewPixels();
    const std::vector<uint16_t> whole = scene.FullRedraw();
    EXPECT_EQ(CountDiffering(incremental, whole), 0u);
}

TEST(WorldScene, AWholeViewRedrawRaisedDuringThePassIsDrawnInThatPass) {
    testkit::WorldScene scene;
    scene.BuildFacet(2, 1, 0);
    const std::vector<uint16_t> whole = scene.FullRedraw();
    // An object whose drawing asks for a whole redraw once, as a display reset would.
    struct CResetting : testkit::CSceneStatic {
        using CSceneStatic::CSceneStatic;
        void Draw(const Rect& clip) override {
            // Asks only once. A request on every draw would raise a new whole redraw each time the
            // pass draws this object.
            if (!fired) {
                fired = true;
                InvalidateWholeView();
            }
            CSceneStatic::Draw(clip);
        }
        bool fired = false;
    } resetter(testkit::WorldScene::kCentreX, testkit::WorldScene::kCentreY, 0, 0);
    // Leaves nothing marked, so the next pass starts from the resetter's insertion alone and the
    // request arrives in the middle of it.
    RenderDirtyRegions();
    resetter.InsertIntoGrid();
    RenderDirtyRegions();
    ASSERT_TRUE(resetter.fired);
    EXPECT_FALSE(IsWholeViewPending());
    // Taken while the resetter is still linked; the black count below is about this frame, not the
    // one after the removal.
    const std::vector<uint16_t> after = scene.ViewPixels();
    resetter.RemoveFromGrid();
    RenderDirtyRegions();
    // With the object gone, the view must match the first whole redraw pixel for pixel.
    EXPECT_EQ(CountDiffering(scene.ViewPixels(), whole), 0u);
    size_t black = 0;
    for (uint16_t p : after) {
        black += p == 0 ? 1 : 0;
    }
    EXPECT_LT(black, after.size() / 10) << "the view was drawn, not left black";
}

TEST(WorldScene, ItemsArePickedByTheirArtPixelsFrontMostFirst) {
    testkit::WorldScene scene;
    CreatePlayerMobile();
    // Makes an item that is linked to its cell and has a box 30 wide and 44 high. The caller ends
    // it with Destroy.
    auto place = [](uint32_t graphic, int16_t x, int16_t y) {
        auto* item = new CStaticItem;
        item->SetGraphic(graphic);
        item->x = x;
        item->y = y;
        item->InsertIntoGrid();
        // Item bounds are computed by the item drawing; here the art's box at a fixed place.
        item->left = 1000;
        item->top = 2000;
        item->right = 1030;
        item->bottom = 2044;
        return item;
    };
    // Both items share one graphic and one box, so only their cells decide which is in front:
    // 101,101 is drawn after 100,100.
    CStaticItem* back = place(testkit::kSceneStaticArt[1], 100, 100);
    CStaticItem* front = place(testkit::kSceneStaticArt[1], 101, 101);
    // With no scroll, pick points and item boxes use the same coordinates, so 1002,2002 is 2
    // pixels inside the box on both axes.
    SetScroll(0, 0);
    EXPECT_EQ(PickWorldObject(1002, 2002), front);
    front->SetGraphic(1);
    EXPECT_EQ(PickWorldObject(1002, 2002), back) << "graphic 1 is never picked";
    // Column 13 of the art is transparent in this row, so the back item is missed as well.
    EXPECT_EQ(PickWorldObject(1013, 2002), nullptr) << "the gap between runs";
    EXPECT_EQ(PickWorldObject(1013, 2002, true), front) << "any object, with no pixel test";
    EXPECT_EQ(PickWorldObject(1030, 2002, true), nullptr) << "the right edge is outside";
    front->Destroy();
    back->Destroy();
    DestroyPlayerMobile();
}

}  // namespace
