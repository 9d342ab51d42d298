/*
 * Tests the drawing of land at three levels: the triangle rasteriser, the geometry and light
 * worked out for a tile, and whole tiles rendered through a scene. The rasteriser tests draw into
 * a small pixel array set as the blit target and look for kSentinel to see which pixels were left
 * alone. The tile tests create flat or stretched tiles and read their bounds, their triangles or
 * the back buffer. Blit target, palette, grid and under-land mode are shared state, so the tests
 * put them back when done.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/palette.h"
#include "gfx/world/land_raster.h"
#include "gfx/world/land_tiles.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "testkit/world_scene.h"
#include "world/objects/land_tile.h"

namespace {

// Marks pixels that nothing has written. CodedTexture(64) runs from 0 to 4095, so no sampled texel
// can be taken for it.
constexpr uint16_t kSentinel = 0x7FFF;

// A 64x64 texture whose texel is u + 64 * v.
std::vector<uint16_t> CodedTexture(int32_t size) {
    std::vector<uint16_t> t(static_cast<size_t>(size * size));
    for (int32_t i = 0; i < size * size; ++i) {
        t[static_cast<size_t>(i)] = static_cast<uint16_t>(i & 0x7FFF);
    }
    return t;
}

class LandRaster : public ::testing::Test {
protected:
    void SetUp() override {
        pixels.assign(16 * 16, kSentinel);
        SetBlitTarget(pixels.data(), 16);
    }
    void TearDown() override { SetBlitTarget(nullptr, 0); }
    uint16_t At(int x, int y) const { return pixels[static_cast<size_t>(y * 16 + x)]; }

    std::vector<uint16_t> pixels;
    const Rect clip{0, 0, 16, 16};
};

TEST_F(LandRaster, FlatTriangleSamplesTheTexelsOfTheFixedPointWalk) {
    const std::vector<uint16_t> texture = CodedTexture(64);
    // Top and middle share row 0: the edges start at (0, 0) - 1 and (4, 0), both end at (0, 4).
    RasteriseLandTextureAlt(texture, false, {0, 0, 0, 0, 0}, {4, 0, 4, 0, 0}, {0, 4, 0, 4, 0},
                            clip);
    // A vertex is {x, y, u, v, light}, and the texel tells where it was sampled: 65 is u 1, v 1.
    // Row 0 is filled up to x = 3 and row 1 up to x = 2, as the right edge runs from (4, 0) to (0,
    // 4).
    struct Case {
        int x, y;
        uint16_t texel;
    } cases[] = {{0, 0, 0},  {1, 0, 1},  {2, 0, 1},         {3, 0, 2},         {0, 1, 64},
                 {1, 1, 65}, {2, 1, 65}, {4, 0, kSentinel}, {3, 1, kSentinel}, {0, 5, kSentinel}};
    for (const Case& c : cases) {
        EXPECT_EQ(At(c.x, c.y), c.texel) << c.x << "," << c.y;
    }
}

TEST_F(LandRaster, GreyFormFillsTheLastColumnOnTheUpperRows) {
    // The grey form looks texels up in the palette's grey table, so the palette has to be loaded
    // first: texel 1 gives GreyTable()[1], where the other form writes 1 itself.
    LoadPaletteFrom({});
    const std::vector<uint16_t> texture = CodedTexture(64);
    RasteriseLandTexture(texture, false, {0, 0, 0, 0, 0}, {4, 0, 4, 0, 0}, {0, 4, 0, 4, 0}, clip);
    EXPECT_NE(At(4, 0), kSentinel);
    EXPECT_EQ(At(3, 1), kSentinel) << "below the middle row the last column stays";
    EXPECT_EQ(At(1, 0), GreyTable()[1]);
    FreePalette();
}

TEST_F(LandRaster, LightAttenuatesEveryField) {
    std::vector<uint16_t> texture(64 * 64, 0x7FFF);
    RasteriseLandTextureAlt(texture, false, {0, 0, 0, 0, 16}, {8, 0, 8, 0, 16}, {0, 8, 0, 8, 16},
                            clip);
    // A field is scaled by (32 - light) / 32 and rounded down: 31 * 16 / 32 = 15 at light 16, and
    // 31 * 27 / 32 = 26 at light 5.
    EXPECT_EQ(At(1, 1), (15 << 10) | (15 << 5) | 15);
    EXPECT_EQ(AttenuateField(5, 31), 31 * 27 / 32);
}

TEST_F(LandRaster, DegenerateTrianglesAndShortTexturesDrawSafely) {
    // The first two draws only have to finish; the third, whose corner at (0, 0) asks for texel
    // (-500, -500), must give texel 0 there.
    const std::vector<uint16_t> texture = CodedTexture(64);
    // All three on one row; a vertical sliver; texel coordinates far outside the texture.
    RasteriseLandTextureAlt(texture, false, {2, 3, 0, 0, 0}, {9, 3, 63, 0, 0}, {5, 3, 0, 63, 0},
                            clip);
    RasteriseLandTextureAlt(texture, false, {5, 0, 0, 0, 0}, {5, 10, 0, 0, 0}, {5, 5, 0, 0, 0},
                            clip);
    RasteriseLandTextureAlt(texture, false, {0, 0, -500, -500, 0}, {12, 0, 900, 0, 0},
                            {0, 12, 0, 900, 0}, clip);
    EXPECT_EQ(At(0, 0), 0) << "clamped to the first texel";
    // A texture entry shorter than 64x64 pixels is not sampled.
    pixels.assign(pixels.size(), kSentinel);
    // One row short: 4032 texels where 4096 are needed, so not a single pixel may change.
    const std::vector<uint16_t> shortTexture(64 * 63, 1);
    RasteriseLandTextureAlt(shortTexture, false, {0, 0, 0, 0, 0}, {8, 0, 8, 0, 0}, {0, 8, 0, 8, 0},
                            clip);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), kSentinel),
              static_cast<std::ptrdiff_t>(pixels.size()));
}

// Random triangles of both forms and sizes, corners inside the texture and light range as the
// world makes them and beyond, under random clips and a base offset: the unclamped span walk
// writes every pixel as the clamped one does.
TEST(LandRasterEquality, UnclampedSpansMatchTheClampedWalk) {
    LoadPaletteFrom({});
    std::mt19937 random(44);
    auto pick = [&](int32_t low, int32_t high) {
        return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    std::vector<uint16_t> texels(128 * 128);
    for (uint16_t& t : texels) {
        t = static_cast<uint16_t>(random());
    }
    constexpr int32_t kPitch = 96, kRows = 80;
    std::vector<uint16_t> plain(kPitch * kRows), fast(kPitch * kRows);
    for (int trial = 0; trial < 4000; ++trial) {
        const bool large = trial % 2 != 0;
        const int32_t s = large ? 127 : 63;
        // One trial in four strays outside the texture and the light range.
        const bool stray = trial % 4 == 3;
        auto vertex = [&] {
            // A braced list is evaluated from left to right, so the picks reach the fields in a
            // fixed order; as plain function arguments their order would be open.
            return LandVertex{pick(-20, kPitch + 20), pick(-20, kRows + 20),
                              stray ? pick(-40, s + 40) : pick(0, s),
                              stray ? pick(-40, s + 40) : pick(0, s),
                              stray ? pick(-8, 40) : pick(0, 15)};
        };
        const LandVertex a = vertex(), b = vertex(), c = vertex();
        const int32_t left = pick(0, kPitch / 2), top = pick(0, kRows / 2);
        const Rect clip{left, top, pick(left, kPitch), pick(top, kRows)};
        const bool grey = trial % 3 == 0;
        for (bool pin : {true, false}) {
            std::vector<uint16_t>& out = pin ? plain : fast;
            std::fill(out.begin(), out.end(), kSentinel);
            // Rows from 10 on lie from the buffer's start, as after the view's wrap point.
            SetBlitTarget(out.data(), kPitch);
            // The clip is lowered by the same 10 rows, so its row 10 lands on buffer row 0 and its
            // last possible row, 89, on row 79.
            SetBlitBase(-10 * kPitch);
            PinClampedLandSpansForTesting(pin);
            (grey ? RasteriseLandTexture : RasteriseLandTextureAlt)(
                texels, large, a, b, c, {clip.left, clip.top + 10, clip.right, clip.bottom + 10});
        }
        PinClampedLandSpansForTesting(false);
        ASSERT_EQ(plain, fast) << "trial " << trial;
    }
    SetBlitTarget(nullptr, 0);
    FreePalette();
}

TEST(LandTiles, BoundsFollowTheCornerRows) {
    CLandTile* flat = CreateLandTile(3, 10, 12, 5);
    flat->InsertIntoGrid();
    // The tile's row is (10 + 12) * 22 = 484, and each unit of height lifts it by 4 pixels: 484 -
    // 5 * 4 = 464.
    EXPECT_EQ(flat->top, 22 * 22 - 20);
    EXPECT_EQ(flat->bottom, flat->top + 44);
    EXPECT_EQ(flat->left, (10 - 12 + GetColumnBias()) * 22 - 22);
    EXPECT_EQ(flat->right, flat->left + 44);
    CStretchedLandTile* sloped = CreateStretchedLandTile(4, 10, 12, 0, {10, 0, -5, 2});
    sloped->InsertIntoGrid();
    const int32_t r = 22 * 22;
    // Heights 10, 0, -5 and 2, times 4, come off the corner rows 484, 506, 528 and 506, which
    // gives 444, 506, 548 and 498. The bounds take the least and the greatest.
    EXPECT_EQ(sloped->top, std::min({r - 40, r + 22, r + 44 + 20, r + 22 - 8}));
    EXPECT_EQ(sloped->bottom, r + 64);
    // These tests have no fixture to clean up after them, so the grid and the dirty list are
    // emptied here.
    ClearWorldGrid();
    ResetWorldGrid();
    ResetDirtyRects();
}

TEST(LandTiles, SteepnessSplitAndHighestCorners) {
    // The two triangles share the diagonal whose ends differ less in height: {0, 5, 3, 9} differs
    // by 3 between corners 0 and 2 and by 4 between 1 and 3, so it splits along 0-2, as a tie
    // does. Corner 2 may stand 10 above corner 0, while 11 makes the tile steep. With level
    // corners the top is corner 0 in the first triangle and corner 2 in the second.
    struct Case {
        std::array<int8_t, 4> corners;
        bool steep;
        std::array<int32_t, 3> first, second;
        int32_t firstTop, secondTop;
    } cases[] = {
        {{0, 0, 11, 0}, true, {0, 1, 3}, {1, 2, 3}, 0, 2},
        {{0, 0, 10, 0}, false, {0, 1, 3}, {1, 2, 3}, 0, 2},
        {{0, 5, 3, 9}, false, {0, 1, 2}, {2, 3, 0}, 1, 3},
        {{9, 0, 0, 0}, false, {0, 1, 3}, {1, 2, 3}, 0, 2},
        {{0, 0, 8, 1}, false, {0, 1, 3}, {1, 2, 3}, 3, 2},
        {{2, 2, 2, 2}, false, {0, 1, 2}, {2, 3, 0}, 0, 2},
    };
    for (const Case& c : cases) {
        CStretchedLandTile* t = CreateStretchedLandTile(4, 0, 0, 0, c.corners);
        EXPECT_EQ(t->steep != 0, c.steep);
        EXPECT_EQ(t->firstTriangle, c.first);
        EXPECT_EQ(t->secondTriangle, c.second);
        EXPECT_EQ(t->firstTopCorner, c.firstTop) << int(c.corners[0]) << int(c.corners[2]);
        EXPECT_EQ(t->secondTopCorner, c.secondTop);
        t->Destroy();
    }
}

TEST(LandTiles, CornerLightsComeFromTheNeighbourhoodsNormals) {
    // The callback answers for every neighbour with the same heights, so the normals agree and
    // only the slope decides the light.
    const auto flat = [](int32_t, int32_t) { return std::array<int8_t, 4>{3, 3, 3, 3}; };
    EXPECT_EQ(ComputeCornerLights(5, 5, flat), (std::array<int32_t, 4>{5, 5, 5, 5}));
    // Land falling towards the light (left higher than right) is lit more; the other way less.
    const auto facing = [](int32_t, int32_t) { return std::array<int8_t, 4>{0, -10, 0, 10}; };
    const auto away = [](int32_t, int32_t) { return std::array<int8_t, 4>{0, 10, 0, -10}; };
    EXPECT_GT(ComputeCornerLights(5, 5, facing)[0], 5);
    EXPECT_EQ(ComputeCornerLights(5, 5, away)[0], 0);
}

// Counts the pixels of the whole buffer that are not black, so it speaks for one tile only if
// nothing else is drawn; each tile is therefore destroyed before the next is made.
size_t Drawn() {
    uint16_t* p = GetBackBufferStart();
    return static_cast<size_t>(
        std::count_if(p, GetBackBufferEnd(), [](uint16_t v) { return v != 0; }));
}

TEST(LandTiles, DrawingSkipsSteepTilesGraphicTwoAndTrianglesAboveTheUnderLandLimit) {
    testkit::WorldScene scene;
    const int16_t cx = testkit::WorldScene::kCentreX, cy = testkit::WorldScene::kCentreY;
    struct Case {
        uint16_t graphic;
        std::array<int8_t, 4> corners;
        bool underLand;
        bool drawn;
    } cases[] = {
        {testkit::kSceneRock, {0, 0, 10, 0}, false, true},
        {testkit::kSceneRock, {0, 0, 11, 0}, false, false},
        {2, {0, 0, 4, 0}, false, false},
        {testkit::kSceneSand, {0, 2, 4, 2}, false, true},
    };
    for (const Case& c : cases) {
        CStretchedLandTile* t = CreateStretchedLandTile(c.graphic, cx, cy, c.corners[0], c.corners);
        t->InsertIntoGrid();
        scene.FullRedraw();
        EXPECT_EQ(Drawn() > 0, c.drawn) << c.graphic << " " << int(c.corners[2]);
        t->Destroy();
    }
    CLandTile* two = CreateLandTile(2, cx, cy, 0);
    two->InsertIntoGrid();
    scene.FullRedraw();
    EXPECT_EQ(Drawn(), 0u) << "flat graphic 2";
    two->Destroy();
    CLandTile* grass = CreateLandTile(testkit::kSceneGrass, cx, cy, 0);
    grass->InsertIntoGrid();
    scene.FullRedraw();
    EXPECT_GT(Drawn(), 900u);
    grass->Destroy();

    // Highest corner 12 of the first triangle against limit 10: only the second is drawn.
    CStretchedLandTile* t = CreateStretchedLandTile(testkit::kSceneRock, cx, cy, 0, {12, 0, 0, 0});
    t->InsertIntoGrid();
    scene.FullRedraw();
    const size_t both = Drawn();
    // The split runs along 1-3, so corner 0 with its height of 12 belongs to the first triangle
    // alone, while the second tops out at 0, within the limit of 10. The later limit of -1 is
    // below both tops, which hides the whole tile.
    SetUnderLandMode(true, 10);
    EXPECT_FALSE(t->IsHidden());
    scene.FullRedraw();
    const size_t second = Drawn();
    EXPECT_GT(second, 0u);
    EXPECT_LT(second, both);
    SetUnderLandMode(true, -1);
    EXPECT_TRUE(t->IsHidden());
    SetUnderLandMode(false, 0);
    t->Destroy();
}

}  // namespace
