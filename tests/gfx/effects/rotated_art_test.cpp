// Turned sprites: the fixed-point tables, turned bounds and the turned blitters' pixels.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw/art.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/hues.h"
#include "gfx/effects/rotated_art.h"
#include "testkit/art_writer.h"

namespace {

// 3 x 3 with a transparent corner: every turn of it is different.
const std::vector<uint16_t> kSprite = {1, 2, 3, 4, 5, 6, 7, 8, 0};

std::vector<uint16_t> Turned(uint8_t angle, const std::vector<uint16_t>& background) {
    const std::vector<uint8_t> art =
        testkit::WriteStaticArt(testkit::StaticArtFromPixels(3, 3, kSprite));
    std::vector<uint16_t> out = background;
    SetBlitTarget(out.data(), 5);
    SetBlitBase(0);
    // The area at (1, 1) of a 5 x 4 target, clipped to its first three rows.
    BlitArtRotated(art, {0, 0, 3, 3}, 1, 1, angle, {0, 0, 5, 3});
    // The blit target is shared state; left set, it would go on pointing at this call's pixels
    // after they are gone.
    SetBlitTarget(nullptr, 0);
    return out;
}

}  // namespace

TEST(RotatedArt, TablesHoldFixedPointSinesAndCosines) {
    EXPECT_EQ(SinTable(0), 0);
    EXPECT_EQ(CosTable(0), 65536);
    // A full turn is 256 steps and 1.0 is 65536, so index 32 is 45 degrees: 0.70711 * 65536 is
    // about 46340.95, cut to 46340.
    EXPECT_EQ(SinTable(32), 46340);
    EXPECT_EQ(CosTable(32), 46340);
    EXPECT_EQ(SinTable(192), -65536);
    EXPECT_EQ(SinTable(64), 65536);
    EXPECT_EQ(AngleToIndex(0), 0);
    // The literal is a hair under pi, so cutting the result would give 127; 128 needs rounding. A
    // negative angle wraps round: -64 becomes 192.
    EXPECT_EQ(AngleToIndex(3.14159265358979), 128);
    EXPECT_EQ(AngleToIndex(-1.5707963267949), 192);
}

TEST(RotatedArt, BoundsTurnAboutTheCentre) {
    Rect same{100, 50, 140, 60};
    GetRotatedArtBounds(0, same);
    // Checks two edges in one comparison: 100 * 1000 + 50 = 100050.
    EXPECT_EQ(same.left * 1000 + same.top, 100050);
    EXPECT_EQ(same.right * 1000 + same.bottom, 140060);
    Rect turned{100, 50, 140, 60};
    GetRotatedArtBounds(64, turned);
    // The 40 x 10 area about (120, 55) becomes 10 x 40 round the same centre; the tolerance allows
    // for an edge that rounding moves by a pixel.
    EXPECT_NEAR(turned.Width(), 10, 1);
    EXPECT_NEAR(turned.Height(), 40, 1);
    EXPECT_NEAR((turned.left + turned.right) / 2, 120, 1);
    EXPECT_NEAR((turned.top + turned.bottom) / 2, 55, 1);
}

TEST(RotatedArt, TurnedPixelsMatchTheirReferenceImages) {
    const std::vector<uint16_t> bg(20, 9);
    struct Case {
        uint8_t angle;
        std::vector<uint16_t> image;  // 5 x 4; the last row lies outside the clip
    };
    // At 64 the first column 1, 4, 7, read upwards, becomes the first row 7, 4, 1. The sprite's
    // third row falls on the target's last row, outside the clip, so that row stays 9 at every
    // angle.
    const Case cases[] = {
        {0, {9, 9, 9, 9, 9, 9, 1, 2, 3, 9, 9, 4, 5, 6, 9, 9, 9, 9, 9, 9}},
        // A quarter turn clockwise on the screen; the transparent corner keeps the background.
        {64, {9, 9, 9, 9, 9, 9, 7, 4, 1, 9, 9, 8, 5, 2, 9, 9, 9, 9, 9, 9}},
        {128, {9, 9, 9, 9, 9, 9, 9, 8, 7, 9, 9, 6, 5, 4, 9, 9, 9, 9, 9, 9}},
        {192, {9, 9, 9, 9, 9, 9, 3, 6, 9, 9, 9, 2, 5, 8, 9, 9, 9, 9, 9, 9}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Turned(c.angle, bg), c.image) << int(c.angle);
    }
}

TEST(RotatedArt, HuedAndBlendedFormsRecolourWhatTheyWrite) {
    InitColourTables();
    const std::vector<uint16_t> grey = {0x4210, 0, 0, 0};  // mid grey, then transparent
    const std::vector<uint8_t> art =
        testkit::WriteStaticArt(testkit::StaticArtFromPixels(2, 2, grey));
    std::vector<uint16_t> out(4, 0x7FFF);
    SetBlitTarget(out.data(), 2);
    BlitArtRotatedHued(art, {0, 0, 2, 2}, 0, 0, 0, {0, 0, 2, 2}, 5);
    EXPECT_EQ(out[0], GetHueEntry(5).colours[GreyLevelTable()[0x4210] & 31]);
    EXPECT_EQ(out[1], 0x7FFF);
    SelectShadeTable(4);  // half of each
    // Assigning the same count reuses the vector's buffer, so the blit target set above still
    // points at it.
    out.assign(4, 0);
    BlitArtRotatedBlend(art, {0, 0, 2, 2}, 0, 0, 0, {0, 0, 2, 2});
    EXPECT_NE(out[0], 0x4210) << "blended with the black under it";
    EXPECT_NE(out[0], 0);
    // The blit target and the shade table outlive the test, and no fixture resets them here.
    SetBlitTarget(nullptr, 0);
    SelectShadeTable(1);
}

TEST(RotatedArt, MissingArtDrawsNothing) {
    std::vector<uint16_t> out(4, 7);
    SetBlitTarget(out.data(), 2);
    // The area and the clip cover the whole target, so the unchanged pixels are due to the empty
    // art alone.
    BlitArtRotated({}, {0, 0, 2, 2}, 0, 0, 64, {0, 0, 2, 2});
    EXPECT_EQ(out, std::vector<uint16_t>(4, 7));
    SetBlitTarget(nullptr, 0);
}
