/*
 * Tests how the world view collects the screen areas it has to redraw. Direct calls, scrolling and
 * drawn objects mark areas, which end up in a list of pieces that neither overlap nor cross the
 * point where the circular back buffer wraps. The list, the circular start and the whole-view flag
 * are shared state that lasts from call to call, so tests run RenderDirtyRegions wherever
 * leftovers would spoil the expected list; it empties the list but keeps the start. Rects reads
 * the list back and Coverage turns it into counts per pixel.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "app/settings/settings.h"
#include "tests/gfx/world/world_view_fixture.h"

namespace {

// A copy, so a later invalidation cannot change a list that a test still holds.
std::vector<Rect> Rects() {
    const std::span<const Rect> r = GetDirtyRects();
    return {r.begin(), r.end()};
}

// Coverage of the view by a list of rectangles, pixel by pixel.
std::vector<int> Coverage(const std::vector<Rect>& rects) {
    std::vector<int> cover(640 * 480, 0);
    for (const Rect& r : rects) {
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, 480); ++y) {
            for (int x = std::max(r.left, 0); x < std::min(r.right, 640); ++x) {
                ++cover[static_cast<size_t>(y * 640 + x)];
            }
        }
    }
    return cover;
}

using DirtyRects = WorldViewTest;

TEST_F(DirtyRects, OverlapSplitsAgainstTheFirstRectangleAndTouchingIsNoOverlap) {
    EXPECT_FALSE(RectsIntersect({0, 0, 10, 10}, {10, 0, 20, 10}));
    InvalidateScreenRect({5, 5, 20, 20});
    InvalidateScreenRect({0, 0, 10, 10});
    // The first rectangle stays whole and the second loses the shared 5 by 5 corner: of its 100
    // pixels, 25 remain on the left and 50 on top.
    const std::vector<Rect> expected = {{5, 5, 20, 20}, {0, 5, 5, 10}, {0, 0, 10, 5}};
    EXPECT_EQ(Rects(), expected);
    // Inside, or equal to, an existing rectangle: nothing changes.
    InvalidateScreenRect({6, 6, 8, 8});
    InvalidateScreenRect({5, 5, 20, 20});
    EXPECT_EQ(Rects(), expected);
}

TEST_F(DirtyRects, WrapPointSplitsARectangleIntoFourPieces) {
    // S = 640 * 100 + 300 through scrolling: up 100 rows and left 300 columns.
    ScrollView(0, -100);
    ScrollView(-300, 0);
    ASSERT_EQ(GetCircularStart(), 640 * 100 + 300);
    const int32_t start = GetCircularStart();
    ClearWholeViewPending();
    // Empty the list without touching S: the render pass clears it.
    RenderDirtyRegions();
    ASSERT_EQ(GetCircularStart(), start);
    InvalidateScreenRect({0, 370, 640, 390});
    // The buffer ends 307200 - 64300 = 242900 pixels into the view, which is 379 * 640 + 340, so
    // the wrap is at (340, 379). Columns left of 340 cross it after row 379 and the others after
    // row 378, hence two pieces before the wrap and two behind it.
    const std::vector<Rect> expected = {
        {0, 370, 340, 380}, {340, 370, 640, 379}, {340, 379, 640, 390}, {0, 380, 340, 390}};
    EXPECT_EQ(Rects(), expected);
}

TEST_F(DirtyRects, OverflowBecomesOneWholeViewRedrawOnABlackBuffer) {
    ScrollView(-10, 0);
    GetBackBufferStart()[5] = 0x1234;
    RenderDirtyRegions();
    // 32 columns by 8 rows of 10 by 10 squares with gaps of 10: none meet, so each takes one entry
    // and the list reaches exactly 256.
    for (int i = 0; i < 256; ++i) {
        InvalidateScreenRect(
            {(i % 32) * 20, (i / 32) * 20, (i % 32) * 20 + 10, (i / 32) * 20 + 10});
    }
    ASSERT_EQ(GetDirtyRects().size(), 256u);
    InvalidateScreenRect({630, 470, 640, 480});
    const std::vector<Rect> whole = {{0, 0, 640, 480}};
    EXPECT_EQ(Rects(), whole);
    EXPECT_EQ(GetCircularStart(), 0);
    EXPECT_EQ(GetBackBufferStart()[5], 0);
    EXPECT_TRUE(IsWholeViewPending());
    InvalidateScreenRect({0, 0, 5, 5});
    EXPECT_EQ(Rects(), whole) << "ignored while the whole view is pending";
}

TEST_F(DirtyRects, RandomRectanglesStayDisjointInsideTheViewOnOneSideOfTheWrap) {
    std::mt19937 random(7);
    for (int round = 0; round < 20; ++round) {
        RenderDirtyRegions();
        ScrollView(static_cast<int32_t>(random() % 200) - 100,
                   static_cast<int32_t>(random() % 200) - 100);
        RenderDirtyRegions();
        std::vector<Rect> inputs;
        const int n = 1 + static_cast<int>(random() % 60);
        for (int i = 0; i < n; ++i) {
            const int l = static_cast<int>(random() % 760) - 60;
            const int t = static_cast<int>(random() % 600) - 60;
            const Rect r{l, t, l + 1 + static_cast<int>(random() % 150),
                         t + 1 + static_cast<int>(random() % 150)};
            inputs.push_back(r);
            InvalidateScreenRect(r);
        }
        const std::vector<Rect> list = Rects();
        // Too many pieces turn the list into one whole-view rectangle, which no longer matches the
        // inputs, so the coverage check is skipped.
        if (IsWholeViewPending()) {
            EXPECT_EQ(list.size(), 1u);
            continue;
        }
        const int32_t wrap = 640 * 480 - GetCircularStart();
        for (const Rect& r : list) {
            EXPECT_FALSE(r.IsEmpty());
            EXPECT_GE(r.left, 0);
            EXPECT_GE(r.top, 0);
            EXPECT_LE(r.right, 640);
            EXPECT_LE(r.bottom, 480);
            // The first pixel has the lowest offset of the rectangle and the last the highest, so
            // with both on one side of the wrap the rest are there too.
            EXPECT_EQ(r.top * 640 + r.left < wrap, (r.bottom - 1) * 640 + r.right - 1 < wrap);
        }
        const std::vector<int> cover = Coverage(list);
        const std::vector<int> wanted = Coverage(inputs);
        for (size_t i = 0; i < cover.size(); ++i) {
            ASSERT_LE(cover[i], 1) << "pixel " << i << " painted twice";
            ASSERT_EQ(cover[i], wanted[i] > 0 ? 1 : 0) << "pixel " << i;
        }
    }
}

TEST_F(DirtyRects, ScrollingMovesTheStartAndThePendingRectanglesAndMarksTheStrips) {
    RenderDirtyRegions();
    std::fill(GetBackBufferStart(), GetBackBufferEnd(), uint16_t{0x7FFF});
    InvalidateScreenRect({630, 0, 640, 10});
    InvalidateScreenRect({100, 100, 110, 110});
    ScrollView(10, 0);
    EXPECT_EQ(GetCircularStart(), 640 * 480 - 10);
    const std::vector<Rect> list = Rects();
    ASSERT_GE(list.size(), 3u);
    // The scroll by 10 pushes 630..640 past the right edge. The entry keeps its place as an empty
    // rectangle, so list[1] is still the second one, and the strip's pieces start at index 2.
    EXPECT_TRUE(list[0].IsEmpty());
    EXPECT_EQ(list[1], (Rect{110, 100, 120, 110}));
    // The exposed strip is cleared through the circular layout and marked.
    const uint16_t* buffer = GetBackBufferStart();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 12; ++x) {
            const uint16_t p = buffer[(GetCircularStart() + y * 640 + x) % (640 * 480)];
            ASSERT_EQ(p, x < 10 ? 0 : 0x7FFF) << x << "," << y;
        }
    }
    const std::vector<int> cover = Coverage({list.begin() + 2, list.end()});
    for (int y = 0; y < 480; ++y) {
        ASSERT_EQ(cover[static_cast<size_t>(y * 640)], 1);
        ASSERT_EQ(cover[static_cast<size_t>(y * 640 + 10)], 0);
    }
}

TEST_F(DirtyRects, ScrollingByAWholeViewRedrawsEverything) {
    RenderDirtyRegions();
    struct Case {
        int32_t dx, dy;
    } cases[] = {{640, 0}, {-640, 0}, {0, 480}, {3, -700}};
    for (const Case& c : cases) {
        RenderDirtyRegions();
        // Sets the start to 7, so the 0 expected afterwards shows that the large scroll reset it.
        ScrollView(-7, 0);
        ScrollView(c.dx, c.dy);
        EXPECT_EQ(GetCircularStart(), 0) << c.dx << "," << c.dy;
        const std::vector<Rect> whole = {{0, 0, 640, 480}};
        EXPECT_EQ(Rects(), whole);
    }
}

TEST_F(DirtyRects, DarkeningLowersEachChannelByOneStep) {
    // Channels drop by one and stop at 0. In 555, 0x7FFF goes from 31, 31, 31 to 30, 30, 30, which
    // is 0x7BDE. In 565 the six-bit green falls by a five-bit step: 63 becomes 60, and 3 and 1
    // both become 0.
    struct Case {
        uint8_t use565;
        uint16_t in, out;
    } cases[] = {
        {0, 0x7FFF, 0x7BDE}, {0, 0x0421, 0x0000}, {0, 0x0000, 0x0000}, {0, 0x0020, 0x0000},
        {1, 0xFFFF, 0xF79E}, {1, 0x0840, 0x0000}, {1, 0x0060, 0x0000}, {1, 0x0020, 0x0000},
    };
    const uint8_t saved = g_Use565;
    for (const Case& c : cases) {
        g_Use565 = c.use565;
        uint16_t p = c.in;
        DarkenPixels(&p, 1);
        EXPECT_EQ(p, c.out) << std::hex << c.in << " 565:" << int(c.use565);
    }
    g_Use565 = saved;
}

TEST_F(DirtyRects, ObjectsAreInvalidatedOnlyWhileInTheGrid) {
    RenderDirtyRegions();
    SetScroll(100, 50);
    CTestObject o(0, 0, 0, {110, 60, 130, 90});
    o.GetScreenBounds();
    InvalidateDrawObject(&o);
    EXPECT_TRUE(GetDirtyRects().empty());
    o.InsertIntoGrid();
    // Insertion alone marks the object, at its bounds less the scroll: 110 - 100 = 10 and 60 - 50
    // = 10 for the top left corner.
    const std::vector<Rect> expected = {{10, 10, 30, 40}};
    EXPECT_EQ(Rects(), expected);
}

}  // namespace
