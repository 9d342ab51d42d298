/*
 * Checks colour packing, parsing, shading, greying and tile projection against fixed,
 * hand-computable values. The colour cases need no setup. Only the palette test loads shared
 * state, so it reads its results between its own loads and frees the palette last.
 */
#include "gfx/draw/colour.h"

#include <gtest/gtest.h>

#include "gfx/draw/palette.h"
#include "testkit/hues_writer.h"

TEST(Colour, PacksRgbAndConvertsTo565) {
    EXPECT_EQ(RgbTo16(255, 255, 255), 0x7FFF);
    EXPECT_EQ(RgbTo16(8, 16, 24), 0x0443);
    EXPECT_EQ(RgbTo16(0x1FF, 0, 0), 0x7C00);  // only the low 8 bits count
    EXPECT_EQ(Convert555To565(0x7FFF), 0xFFDF);
    // Green moves up one bit and its new low bit stays 0, so white gives 0xFFDF rather than
    // 0xFFFF.
    EXPECT_EQ(Convert555To565(0x001F), 0x001F);
    EXPECT_EQ(Convert555To565(0x03E0), 0x07C0);
}

// Hex digits and positive decimals are both read as 24-bit RGB, so 16711680 is 0xFF0000 and packs
// to 0x7C00. A negative number comes back unpacked, and unreadable digits count 0.
TEST(Colour, ParsesColourTexts) {
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"#FF0000", 0x7C00},
        {"#zz00ff", 0x001F},
        {"#00ff", 0x03E0},  // missing digits count 0
        {"#", 0},
        {"16711680", 0x7C00},
        {"-53", -53},
        {"255", 0x001F},
        {"", 0},
        {"junk", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseColorString(c.text), c.expected) << c.text;
}

// Results stay within 0 to 31. AddScale at 10, 10 gives 10 + 10 + 100 / 32 = 23, while 16, 16
// would reach 40 and stops at 31. The two subtractions differ only in which index is taken from
// the other.
TEST(Colour, CombinationTablesSaturate) {
    struct Case {
        ShadeTableKind kind;
        int row, column;
        uint16_t expected;
    } cases[] = {
        {ShadeTableKind::Zero, 31, 31, 0},
        {ShadeTableKind::Scale, 16, 16, 8},
        {ShadeTableKind::Scale, 31, 31, 30},
        {ShadeTableKind::Add, 20, 20, 31},
        {ShadeTableKind::Add, 3, 4, 7},
        {ShadeTableKind::AddScale, 10, 10, 23},
        {ShadeTableKind::AddScale, 16, 16, 31},
        {ShadeTableKind::HalfAddScale, 16, 16, 24},
        {ShadeTableKind::QuarterAddScale, 16, 16, 16},
        {ShadeTableKind::QuarterAddScale, 31, 31, 31},
        {ShadeTableKind::ReverseSubtract, 10, 4, 6},
        {ShadeTableKind::ReverseSubtract, 4, 10, 0},
        {ShadeTableKind::Subtract, 4, 10, 6},
        {ShadeTableKind::Subtract, 10, 4, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetShadeTable(c.kind)[c.row][c.column], c.expected)
            << static_cast<int>(c.kind) << " " << c.row << "," << c.column;
    }
}

// Red 31 is halved to 15 before the three fields are averaged with integer division, so white
// gives 77 / 3 = 25.
TEST(Colour, GreyLevelHalvesRed) {
    const uint8_t* level = GreyLevelTable();
    EXPECT_EQ(level[0x7FFF], (31 + 15 + 31) / 3);
    EXPECT_EQ(level[0x7C00], 15 / 3);
    EXPECT_EQ(level[0x001F], 31 / 3);
    EXPECT_EQ(level[0x8000], 0);
}

TEST(Palette, KeepsBytesAndBuildsGreyTable) {
    auto bytes = testkit::WritePalette();
    LoadPaletteFrom(bytes);
    EXPECT_EQ(GetPaletteBytes()[3], 1);
    EXPECT_EQ(GetPaletteBytes()[4], 254);
    EXPECT_FALSE(IsPaletteMode());
    const uint16_t* grey = GreyTable();
    EXPECT_EQ(grey[0], 0);
    EXPECT_EQ(grey[0x7FFF], 0x7FFF);
    EXPECT_EQ(grey[0x001F], 0x18C6);
    // 536 * 31 / 100 is 166, and 166 >> 3 is 20.
    EXPECT_EQ(grey[0x7C00], PackFields(20, 20, 20));  // 536 * 31 / 100 >> 3

    LoadPaletteFrom(std::span(bytes).first(5));  // a short file leaves the rest black
    EXPECT_EQ(GetPaletteBytes()[4], 254);
    EXPECT_EQ(GetPaletteBytes()[5], 0);
    FreePalette();
}

// x follows tile x minus y, and y follows their sum: tile (10, 3) gives 7175 * 22 and 13 * 22 +
// 20.
TEST(Colour, TileToScreenProjectsWithTheColumnBias) {
    int32_t x = 0, y = 0;
    TileToScreen(0, 0, x, y);
    EXPECT_EQ(x, 7168 * 22);
    EXPECT_EQ(y, 20);
    TileToScreen(10, 3, x, y);
    EXPECT_EQ(x, (7168 + 7) * 22);
    EXPECT_EQ(y, 13 * 22 + 20);
}
