/*
 * Checks the circle around a screen point inside which drawn pixels give way to the background.
 * The setters clamp the radius and centre and derive the squared radius, shift and bounds; the
 * blends weigh two pixels by squared distance, and the run function applies this along a row. All
 * of them share one circle, so each test sets it up first.
 */
#include "gfx/world/transparency.h"

#include <gtest/gtest.h>

#include "tests/gfx/world/world_view_fixture.h"

namespace {

class TransparencyCircleTest : public WorldViewTest {
protected:
    // The circle outlives a test, so it is initialised again before the base fixture is torn down.
    void TearDown() override {
        InitTransparencyCircle();
        WorldViewTest::TearDown();
    }
};

TEST_F(TransparencyCircleTest, RadiusAndCentreAreClampedAndChooseTheBlend) {
    struct Case {
        // For a power of two the shift is the base-2 logarithm of the squared radius: 64 * 64 =
        // 4096 = 1 << 12. Other radii, such as 100, get 0.
        int32_t radius, kept, shift;
    } cases[] = {{1, 2, 2}, {300, 256, 16}, {64, 64, 12}, {100, 100, 0}, {3, 3, 0}};
    for (const Case& c : cases) {
        SetTransparencyRadius(c.radius);
        EXPECT_EQ(GetTransparencyCircle().radius, c.kept);
        EXPECT_EQ(GetTransparencyCircle().radiusSquared, c.kept * c.kept);
        EXPECT_EQ(GetTransparencyCircle().shift, c.shift) << c.radius;
    }
    SetTransparencyCentre(-5, 10000);
    EXPECT_EQ(GetTransparencyCircle().centreX, 0);
    EXPECT_EQ(GetTransparencyCircle().centreY, 479);
    // The bounds reach one pixel beyond the radius around the clamped centre: 0 - 10 - 1 = -11 and
    // 479 + 10 + 1 = 490.
    SetTransparencyRadius(10);
    EXPECT_EQ(GetTransparencyCircle().bounds.left, -11);
    EXPECT_EQ(GetTransparencyCircle().bounds.bottom, 490);
}

TEST_F(TransparencyCircleTest, BlendShowsTheBackgroundAtTheCentreAndTheDrawnPixelAtTheRim) {
    for (int32_t radius : {64, 100}) {
        SetTransparencyRadius(radius);
        // The blends take squared distances, so q is the rim and q / 2 weighs both pixels equally:
        // 20 and 10 give 15.
        const int32_t q = radius * radius;
        const auto blend = radius == 64 ? BlendByDistanceShift : BlendByDistanceDivide;
        EXPECT_EQ(blend(0x7C00, 0x001F, 0), 0x001F);
        EXPECT_EQ(blend(0x7C00, 0x001F, q), 0x7C00);
        // Half way each field is the mean.
        EXPECT_EQ(blend(0x0014, 0x000A, q / 2), 0x000F) << radius;
    }
}

// Element i of the row is screen column 4 + i, so row[2] is column 6, exactly 4 from the centre.
TEST_F(TransparencyCircleTest, RunsInsideTheCircleAreBlendedByTheirOwnPositions) {
    SetTransparencyRadius(4);
    SetTransparencyCentre(10, 10);
    uint16_t row[12];
    std::fill(std::begin(row), std::end(row), uint16_t{0x001F});
    const uint16_t source[12] = {0x7C00, 0x7C00, 0x7C00, 0x7C00, 0x7C00, 0x7C00,
                                 0x7C00, 0x7C00, 0x7C00, 0x7C00, 0x7C00, 0x7C00};
    // Row 10 from column 4: columns 6..14 lie within the radius, 10 is the centre.
    BlendRunInTransparencyCircle(PixelOp::CopyPixels, row, source, 12, 4, 10);
    EXPECT_EQ(row[0], 0x7C00) << "column 4 lies outside";
    EXPECT_EQ(row[6], 0x001F) << "the centre shows the background";
    EXPECT_EQ(row[2], 0x7C00) << "the rim shows the drawn pixel";
    std::fill(std::begin(row), std::end(row), uint16_t{0x001F});
    BlendRunInTransparencyCircle(PixelOp::CopyPixels, row, source, 12, 4, 20);
    EXPECT_EQ(row[6], 0x7C00) << "a row outside the circle is copied";
}

}  // namespace
