#include "gfx/text/unicode_text.h"

#include "app/settings/settings.h"
#include "testkit/hues_writer.h"
#include "tests/gfx/text/unicode_fixture.h"

namespace {
using S = std::vector<std::string>;
// White in 5-5-5, and also the default colour of Rows, which is why plain text shows as '#'.
constexpr uint16_t kInk = 0x7FFF;
}  // namespace

TEST_F(UnicodeFontTest, DrawsGlyphsWithStyles) {
    SelectFont(0);
    UnicodeFont::DrawText(canvas.data(), kW, u"a", 0, 0, kInk, all);
    EXPECT_EQ(Rows(0, 3, 8), (S{".######.", ".#....#.", ".######."}));

    Clear();
    SetTextStyle(0x0008);  // italic: the top row leans right by (3 - 0 - 1) / 2
    SelectFont(0);
    UnicodeFont::DrawText(canvas.data(), kW, u"a", 0, 0, kInk, all);
    // The lower rows stay put because integer division gives them 0: (3 - 1 - 1) / 2 and (3 - 2 -
    // 1) / 2.
    EXPECT_EQ(Rows(0, 3, 9), (S{"..######.", ".#....#..", ".######.."}));
    RestoreTextStyle();

    Clear();
    SetTextStyle(0x0080);  // bold
    SelectFont(0);
    UnicodeFont::DrawText(canvas.data(), kW, u"a", 0, 0, kInk, all);
    // Bold repeats the ink one pixel to the right, so six pixels become seven and the two single
    // strokes become pairs.
    EXPECT_EQ(Rows(0, 3, 9), (S{".#######.", ".##...##.", ".#######."}));
    RestoreTextStyle();

    Clear();
    SetTextEdgeShading(true);
    UnicodeFont::DrawText(canvas.data(), kW, u"a", 0, 0, kInk, all);
    // Here '#' stands for the halved ink and 'o' for other ink. The glyph's left column is
    // darkened; the right stroke is not, although it too follows a blank.
    EXPECT_EQ(Rows(0, 3, 8, (kInk >> 1) & 0x3DEF), (S{".#ooooo.", ".#....o.", ".#ooooo."}));
    SetTextEdgeShading(false);

    Clear();
    // The clip keeps columns 3 to 9 and rows 1 to 2, cutting through both letters: 'b' starts at 8
    // and loses its last column.
    UnicodeFont::DrawText(canvas.data(), kW, u"ab", 0, 0, kInk, {3, 1, 10, 3});  // per pixel
    EXPECT_EQ(Rows(0, 4, 12), (S{"............", "......#.##..", "...####.##..", "............"}));
}

TEST_F(UnicodeFontTest, UnderlinesEveryCell) {
    SelectFont(0);
    SetTextStyle(0x0020);
    SelectFont(0);
    UnicodeFont::DrawText(canvas.data(), kW, u"   ", 2, 0, kInk, all);
    // Three spaces of 8 pixels starting at x 2 underline columns 2 to 25, though they have no ink
    // themselves.
    EXPECT_EQ(Rows(14, 1, 28), (S{"..########################.."}));
    Clear();
    // 'q' has no glyph: skipped, without a cell; the '.' advances 2.
    UnicodeFont::DrawText(canvas.data(), kW, u"q.", 0, 0, kInk, all);
    EXPECT_EQ(Rows(14, 1, 4), (S{"##.."}));
    RestoreTextStyle();
}

TEST_F(UnicodeFontTest, ColourEscapes) {
    std::vector<testkit::HueRecord> hues(60, testkit::RampHue(0x03E0));
    LoadHuesFrom(testkit::WriteHues(hues));
    // A caller's colour equal to this hue entry turns escapes off: the '^' and its letter are then
    // drawn as text.
    const uint16_t inert = GetHueEntry(53).colours[30];
    SelectFont(0);
    SetTextColourEscapes(true);
    struct Case {
        const char* name;
        std::u16string_view text;
        uint16_t colour;
        std::string cells;  // per drawn 3x3 cell: c caller's colour, r red, - no cell
    } cases[] = {
        {"a^Mb^nc", u"b^Mb^nb", kInk, "crc"},
        {"unknown letter", u"b^zb", kInk, "cccc"},
        {"trailing ^", u"b^", kInk, "cc"},
        {"inert colour", u"b^Mb", inert, "cccc"},
        {"^ after a change is hidden", u"^Mb^zb", kInk, "rr"},
    };
    for (const Case& c : cases) {
        Clear();
        UnicodeFont::DrawText(canvas.data(), kW, c.text, 0, 0, c.colour, all);
        std::string cells;
        // Steps by the block advance and stops at the first blank, so a gap left by a hidden
        // escape would cut the string short. '^', 'M', 'n' and 'z' have glyphs too, so an escape
        // wrongly drawn shows up as an extra cell.
        for (int x = 0; x < 64 && canvas[x]; x += 4) {
            cells += canvas[x] == c.colour ? 'c' : canvas[x] == 0x7C00 ? 'r' : '?';
        }
        EXPECT_EQ(cells, c.cells) << c.name;
    }
    g_Use565 = 1;
    Clear();
    UnicodeFont::DrawText(canvas.data(), kW, u"^Mb", 0, 0, kInk, all);
    EXPECT_EQ(canvas[0], 0xF800);
    // The fixture's TearDown does not reset this flag, so it must be cleared here.
    g_Use565 = 0;
    SetTextColourEscapes(false);
    Clear();
    UnicodeFont::DrawText(canvas.data(), kW, u"^Mb", 0, 0, kInk, all);
    EXPECT_EQ(Rows(0, 1, 12), (S{"###.###.###."}));
}

TEST_F(UnicodeFontTest, SelectionAndEllipsis) {
    SelectFont(0);
    // Both ends of the selection are included. The space spans x 8 to 15, so position 3 starts at
    // 16 and position 4, outside the range, at 20.
    UnicodeFont::DrawTextWithSelection(canvas.data(), kW, u"bb bb", 0, 0, kInk, all, 0x001F, 2, 3);
    EXPECT_EQ(canvas[0], kInk);
    EXPECT_EQ(canvas[16], 0x001F);  // position 3; position 2 is the space
    EXPECT_EQ(canvas[20], kInk);

    Clear();
    UnicodeFont::DrawTextEllipsis(canvas.data(), kW, u"bbbbbbbb", 0, 0, kInk, {0, 0, 20, kH});
    // Cells of 4; the fourth 'b' would leave no room for "..." (3 x 2): dots from there.
    EXPECT_EQ(Rows(2, 1, 20), (S{"###.###.###.#.#.#..."}));
    Clear();
    UnicodeFont::DrawTextEllipsis(canvas.data(), kW, u"bbb", 0, 0, kInk, {0, 0, 12, kH});
    EXPECT_EQ(Rows(0, 1, 12), (S{"###.###.###."}));  // fits: drawn whole
}

TEST_F(UnicodeFontTest, MeasuresAndBreaksLines) {
    SelectFont(0);
    int32_t w = 0, h = 0, third = -1;
    UnicodeFont::MeasureText(u"aq b", w, h, third);
    EXPECT_EQ(w, 8 + 0 + 8 + 4);  // a unit without a glyph measures 0 here
    EXPECT_EQ(h, 18);
    EXPECT_EQ(third, 0);
    // TextWidth counts the missing 'q' as one pixel, unlike MeasureText above, so the two widths
    // must not be mixed.
    EXPECT_EQ(UnicodeFont::TextWidth(u"aq"), 9);
    EXPECT_EQ(UnicodeFont::WidthOfPrefix(1, u"ab"), 8);
    EXPECT_EQ(UnicodeFont::WidthOfPrefix(0, u"ab"), 0);
    // The text must stay below the width: one 'b' of 4 does not fit in 4, but two, 8 wide, fit in
    // 9.
    EXPECT_EQ(UnicodeFont::CharsThatFit(u"bbb", 4), 0);
    EXPECT_EQ(UnicodeFont::CharsThatFit(u"bbb", 9), 2);
    SelectFont(3);
    UnicodeFont::MeasureText(u" T", w, h, third);
    EXPECT_EQ(h, 1);  // a leading space measures '!', which font 3 lacks
    UnicodeFont::MeasureText(u"T", w, h, third);
    EXPECT_EQ(h, 8);
    UnicodeFont::MeasureText(u"", w, h, third);
    EXPECT_EQ(h, 0);

    SelectFont(0);
    // The result is the index of the line's last unit, -2 when there is no break, and -1 when a
    // newline comes first and the line is empty. In 14 pixels "bb" takes 8 and the space would
    // reach 16, so the line ends at index 1.
    struct Break {
        std::u16string_view text;
        int32_t width;
        int32_t expected;
    } breaks[] = {
        {u"W", 5, -2},       {u"bbbb", 100, -2},  {u"bb bb", 14, 1},           {u"bbbbb", 10, 1},
        {u"bb\nbb", 100, 1}, {u"\n\nb", 100, -1}, {u"b\u4e00\u4e8c", 100, -2},
    };
    for (const Break& b : breaks) {
        EXPECT_EQ(UnicodeFont::FindLineBreak(b.text, b.width), b.expected)
            << std::string(b.text.begin(), b.text.end()) << " " << b.width;
    }

    int32_t widest = 0, total = 0;
    UnicodeFont::MeasureWrapped(u"bb\n\nbb bb", 14, widest, total, third);
    EXPECT_EQ(widest, 8);
    EXPECT_EQ(total, 4 * 18);  // bb, an empty line, bb, bb
}

TEST_F(UnicodeFontTest, WrapsDrawsAndPlacesCarets) {
    SelectFont(0);
    UnicodeFont::DrawWrapped(canvas.data(), 14, kW, u"bb bbb", 0, 0, kInk, all, false);
    EXPECT_EQ(Rows(0, 1, 12), (S{"###.###....."}));
    // The space at the break is dropped, so the second line starts at column 0.
    EXPECT_EQ(Rows(18, 1, 12), (S{"###.###.###."}));
    Clear();
    UnicodeFont::DrawWrapped(canvas.data(), 20, kW, u"b", 0, 0, kInk, all, true);
    EXPECT_EQ(canvas[8], kInk);  // (20 - 4) / 2
    Clear();
    // Selection positions count through the whole text, not from the start of a line.
    UnicodeFont::DrawWrappedWithSelection(canvas.data(), 14, kW, u"bb bb", 0, 0, kInk, all, 0x001F,
                                          3, 3);
    EXPECT_EQ(canvas[18 * kW], 0x001F);  // unit 3 starts the second line
    EXPECT_EQ(canvas[18 * kW + 4], kInk);
    EXPECT_EQ(canvas[4], kInk);

    // Index 2 sits at the end of the first line, index 3 opens the second, and 6, past the end,
    // gives 0, 0.
    struct Caret {
        int32_t index, x, y;
    } carets[] = {{0, 0, 0}, {1, 4, 0}, {2, 8, 0}, {3, 0, 18}, {5, 8, 18}, {6, 0, 0}};
    for (const Caret& c : carets) {
        int32_t x = -1, y = -1;
        UnicodeFont::LayoutLines(c.index, u"bb bb", 14, x, y);
        EXPECT_EQ(x * 1000 + y, c.x * 1000 + c.y) << c.index;
    }
    // The reverse of the caret lookup: a point far right of the first line gives its end, 2, and x
    // 4 on the second line gives 3 + 1.
    EXPECT_EQ(UnicodeFont::CharsThatFitBox(u"bb bb", 14, 100, 0), 2);
    EXPECT_EQ(UnicodeFont::CharsThatFitBox(u"bb bb", 14, 4, 18), 4);
}
