/*
 * Checks how a Unicode font is chosen, how its glyphs are looked up and measured, and how HTML
 * colour text becomes a number. The font tests run on the files their fixture writes, and loading
 * begins with the first SelectFont. The selected font, text style, edge shading and space width
 * are shared state that later calls read, so a test sets them before it measures. The colour
 * parsers need no font.
 */
#include "gfx/text/unicode_font.h"

#include "testkit/report_sink.h"
#include "tests/gfx/text/unicode_fixture.h"

TEST_F(UnicodeFontTest, SlotsFallBackToFontZero) {
    EXPECT_FALSE(AreUnicodeFontsLoaded());
    EXPECT_FALSE(SelectFont(3).empty());
    EXPECT_TRUE(AreUnicodeFontsLoaded());
    EXPECT_EQ(GetCurrentFont(), 3);
    // A missing file, a file shorter than its table and numbers without a font all select 0. Font
    // 4 stays selectable because its damage is confined to single glyphs.
    struct Case {
        int font, selected;
    } cases[] = {{5, 0}, {6, 0}, {7, 0}, {-1, 0}, {2, 2}, {4, 4}};
    for (const Case& c : cases) {
        SelectFont(c.font);
        EXPECT_EQ(GetCurrentFont(), c.selected) << c.font;
    }
}

TEST_F(UnicodeFontTest, StyleChoosesTheFontAndRestores) {
    SelectFont(3);
    struct Case {
        uint32_t style;
        int font;
    } cases[] = {{0x2, 2}, {0x102, 2}, {0x100, 0}, {0x400, 0}, {0x10, 1}, {0, 1}};
    for (const Case& c : cases) {
        // No style in the table leads to font 3, so finding it again after the restore proves that
        // the earlier font came back. Bit 0x2 wins over 0x100: 0x102 gives font 2.
        SelectFont(3);
        EXPECT_EQ(SetTextStyle(c.style), 0);
        EXPECT_EQ(GetCurrentFont(), c.font) << std::hex << c.style;
        EXPECT_EQ(GetTextStyle(), c.style);
        RestoreTextStyle();
        EXPECT_EQ(GetCurrentFont(), 3);
        EXPECT_EQ(GetTextStyle(), 0u);
    }
    SetTextStyle(0x0080 | 0x0008 | 0x0020 | 0x4000 | 0x8000);
    EXPECT_TRUE(IsTextBold());
    EXPECT_TRUE(IsTextItalic());
    EXPECT_TRUE(IsTextUnderlined());
    EXPECT_TRUE(IsTextRightAligned());
    EXPECT_TRUE(IsTextCentred());
}

TEST_F(UnicodeFontTest, GlyphsAndAdvances) {
    SelectFont(0);
    UnicodeGlyph g;
    ASSERT_TRUE(UnicodeFont::GetGlyph(u'a', g));
    // Packs three fields into one number: offset 1, width 6 and height 3 give 1063.
    EXPECT_EQ(g.xOffset * 1000 + g.width * 10 + g.height, 1063);
    // A space has no bitmap, so GetGlyph fails, yet it still fills in the width, and HasGlyph
    // counts the space as present.
    EXPECT_FALSE(UnicodeFont::GetGlyph(u' ', g));
    EXPECT_EQ(g.width, 8);
    EXPECT_TRUE(UnicodeFont::HasGlyph(u' '));
    EXPECT_FALSE(UnicodeFont::HasGlyph(u'q'));

    // Offset 1, width 6 and one pixel of spacing make 8. Bold with italic adds two, and edge
    // shading takes one away.
    EXPECT_EQ(UnicodeFont::CharWidth(u'a'), 8);
    EXPECT_EQ(UnicodeFont::CharWidth(u'q'), 1);  // no glyph: one pixel
    SetTextStyle(0x0080 | 0x0008);
    // SetTextStyle selects a font of its own, so font 0 is chosen again.
    SelectFont(0);
    EXPECT_EQ(UnicodeFont::CharWidth(u'a'), 10);
    RestoreTextStyle();
    SetTextEdgeShading(true);
    EXPECT_EQ(UnicodeFont::CharWidth(u'a'), 7);
    SetTextEdgeShading(false);

    testkit::ReportSink reports;
    SetSpaceWidth(25);
    EXPECT_EQ(GetSpaceWidth(), 25);  // logged, but kept
    EXPECT_EQ(UnicodeFont::CharWidth(u' '), 25);
}

TEST_F(UnicodeFontTest, DamagedGlyphsAreAbsent) {
    SelectFont(4);
    ASSERT_EQ(GetCurrentFont(), 4);
    UnicodeGlyph g;
    for (char16_t u : std::u16string(u"xyh"))
        EXPECT_FALSE(UnicodeFont::GetGlyph(u, g)) << char(u);
    uint16_t pixel = 0;
    UnicodeFont::DrawText(&pixel, 1, u"xyh", 0, 0, 0x7FFF, {0, 0, 1, 1});
    EXPECT_EQ(pixel, 0);
}

TEST(HtmlColours, NamesAndNumbers) {
    // Names match by their beginning and without regard to case, so Reddish is red, while RE is
    // too short. Black gives 1, which keeps it apart from 0.
    struct Name {
        std::u16string_view text;
        int32_t colour;
    } names[] = {{u"red", 0x7C00},   {u"Reddish", 0x7C00}, {u"Grey", 0x3DEF},
                 {u"", -1},          {u"RE", -1},          {u"black", 1},
                 {u"white", 0x7BDE}, {u"navy", 0x000F},    {u"darkgreen", 0x0168},
                 {u"teal", 0x01EF}};
    for (const Name& n : names) {
        EXPECT_EQ(HtmlColorNameToColor(n.text), n.colour)
            << std::string(n.text.begin(), n.text.end());
    }
    // After # come hex bytes cut to five bits each: FF, 80, 00 become 31, 16, 0, or 0x7E00.
    // Otherwise decimal digits are gathered, a minus between them negates the result, and a letter
    // ends it.
    struct Number {
        std::u16string_view text;
        int32_t value;
    } numbers[] = {{u"#FF8000", 0x7E00}, {u"12", 12}, {u"1-2", -12}, {u"1+2x3", 12},
                   {u"x", -1},           {u"", -1},   {u"#", 0}};
    for (const Number& n : numbers) {
        EXPECT_EQ(ParseHtmlColor(n.text), n.value) << std::string(n.text.begin(), n.text.end());
    }
}
