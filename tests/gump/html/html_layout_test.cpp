// Layout, drawing, links and editing geometry of CHtmlDocument over the fixture's fonts: glyphs
// advance 6 (3 in the small font), the space 3, '.' 2.
#include <string>
#include <vector>

#include "app/settings/settings.h"
#include "gfx/draw/colour.h"
#include "tests/gump/html/html_fixture.h"

namespace {

std::u16string Wide(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

constexpr uint16_t kInk = 0x7FFF;

class HtmlLayoutTest : public HtmlFontTest {
protected:
    static constexpr int kW = 60, kH = 40;

    void Draw(CHtmlDocument& d, int32_t caret = -1, int32_t selectionEnd = -1, int32_t scroll = 0) {
        canvas.assign(kW * kH, 0);
        height = d.Render(canvas.data(), kW, kH, nullptr, scroll, caret, selectionEnd, false);
    }
    uint16_t At(int x, int y) const { return canvas[y * kW + x]; }
    // One row of the canvas: '#' for `colour`, 'o' for other ink, '.' for 0.
    std::string Row(int y, int width, uint16_t colour = kInk) const {
        std::string row;
        for (int x = 0; x < width; ++x) {
            row += At(x, y) == colour ? '#' : At(x, y) ? 'o' : '.';
        }
        return row;
    }

    std::vector<uint16_t> canvas;
    int32_t height = 0;
};

TEST_F(HtmlLayoutTest, MeasuresLinesAndWraps) {
    struct Case {
        const char* text;
        uint32_t mode;
        int32_t width;
        int32_t outWidth, outHeight;
    } cases[] = {
        {"abc", 0, 100, 18, 18},
        {"abc def", 0, 100, 39, 18},
        // The space breaks the line when the next word (with its own space) reaches the limit.
        {"abc def", 0, 39, 18, 36},
        {"abc de", 0, 40, 33, 18},
        {"abc def", kHtmlNoWrap, 30, 39, 18},
        {"abc def", kHtmlSingleLine, 30, 39, 18},
        // A first line feed adds no line; a last one is not counted either.
        {"\nabc", 0, 100, 18, 18},
        {"abc\n", 0, 100, 18, 18},
        {"abc\n\n", 0, 100, 18, 36},
        {"a\nbcd\ne", 0, 100, 18, 54},
        {"a\nb", kHtmlSingleLine, 100, 13, 18},
        // Centred and right-aligned lines start at their offset.
        {"<CENTER>ab</CENTER>", 0, 100, 55, 18},
        {"<DIV ALIGN=RIGHT>ab</DIV>", 0, 100, 99, 18},
        {"<BQ>ab</BQ>", 0, 100, 32, 18},
        // Bold cells are one wider.
        {"<B>ab</B>", 0, 100, 14, 18},
        // Dots: once the next three characters would reach the limit, three dots end the line.
        {"abcdefghij", kHtmlDots, 40, 30, 18},
        {"abcdefghij\nxy", kHtmlDots, 40, 30, 36},
        {"<BODY LEFTMARGIN=4 RIGHTMARGIN=4 TOPMARGIN=2 BOTTOMMARGIN=3>abc def", 0, 47, 22, 41},
        // A server's margin is cut to 4096 (found by the fuzzer: the sum overflowed).
        {"<BODY LEFTMARGIN=99999999999>a", 0, 100, 4102, 18},
    };
    for (const Case& c : cases) {
        CHtmlDocument d(Wide(c.text), c.mode, kInk);
        int32_t w = -1, h = -1;
        d.Measure(c.width, w, h);
        EXPECT_EQ(w, c.outWidth) << c.text;
        EXPECT_EQ(h, c.outHeight) << c.text;
    }
}

TEST_F(HtmlLayoutTest, BreaksBetweenCjkUnits) {
    // Each unit advances 12: three fit in 40 (36), the fourth wraps before itself.
    std::u16string text(4, kCjk1);
    CHtmlDocument d(text, 0, kInk);
    int32_t w, h;
    d.Measure(40, w, h);
    EXPECT_EQ(w, 36);
    EXPECT_EQ(h, 36);
}

TEST_F(HtmlLayoutTest, MeasureOptions) {
    CHtmlDocument d(u"abcd", 0, kInk);
    int32_t w, h;
    d.Measure(100, w, h, 10, 2, false);  // start x 10, the first two passed over
    EXPECT_EQ(w, 22);
    d.Measure(100, w, h, 0, 0, true);  // every character a '*'
    EXPECT_EQ(w, 24);
    CHtmlDocument none(u"", 0, kInk);
    none.runs.clear();
    none.Measure(100, w, h);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(h, 0);
}

TEST_F(HtmlLayoutTest, ShrinksToFit) {
    // Too wide in the big font and in the normal one: the small font lays it out.
    CHtmlDocument big(u"<BIG>abcdefgh</BIG>", kHtmlShrinkToFit, kInk);
    int32_t w, h;
    big.Measure(30, w, h);
    EXPECT_EQ(w, 24);
    EXPECT_EQ(big.runs[1].style, kHtmlBig);  // the run keeps its style
    big.Measure(50, w, h);                   // fits the normal font
    EXPECT_EQ(w, 48);
    CHtmlDocument plain(u"<BIG>abcdefgh</BIG>", 0, kInk);
    plain.Measure(30, w, h);
    EXPECT_EQ(w, 48);  // without the mode it runs past the width: no space to break at
}

TEST_F(HtmlLayoutTest, DrawsGlyphsUnderlineAndEffects) {
    CHtmlDocument u(std::u16string(u"<U>") + kBlock + kBlock + u"</U>", 0, kInk);
    Draw(u);
    EXPECT_EQ(Row(0, 8), "##.##...");
    EXPECT_EQ(Row(14, 8), "######..");
    EXPECT_EQ(height, 18);

    CHtmlDocument bold(std::u16string(u"<B>") + kBlock + u"</B>", 0, kInk);
    Draw(bold);
    EXPECT_EQ(Row(0, 5), "###..");

    CHtmlDocument shadow(std::u16string(1, kBlock), kHtmlShadow, kInk);
    Draw(shadow);
    EXPECT_EQ(Row(0, 4), "##o.");
    EXPECT_EQ(Row(2, 4), "oo..");
    EXPECT_EQ(At(2, 0), 1);

    // The block at x 6 after an 'x', whose glyph lies lower: the outline's left column.
    CHtmlDocument outline(u"x" + std::u16string(1, kBlock), kHtmlOutline, kInk);
    Draw(outline);
    EXPECT_EQ(At(5, 0), 1);
    EXPECT_EQ(At(5, 1), 1);
    EXPECT_EQ(At(8, 1), 1);  // and the shadow

    SetTextEdgeShading(true);
    CHtmlDocument edge(std::u16string(1, kBlock), 0, kInk);
    Draw(edge);
    EXPECT_EQ(At(0, 0), (kInk >> 1) & 0x3DEF);
    EXPECT_EQ(At(1, 0), kInk);
    SetTextEdgeShading(false);
}

TEST_F(HtmlLayoutTest, SelectionAndCaretInvert) {
    CHtmlDocument d(std::u16string(2, kBlock), 0, 0x001F);
    Draw(d, 1, 0);  // the first cell selected, the caret before the second
    EXPECT_EQ(At(0, 0), static_cast<uint16_t>(~0x001F & 0x7FFF));
    EXPECT_EQ(At(2, 0), 1);   // empty pixels of the cell become 1
    EXPECT_EQ(At(2, 17), 1);  // over all 18 rows
    EXPECT_EQ(At(4, 0), 0x001F);

    Draw(d, 1, 1);  // the caret before the second cell: an inverted column
    EXPECT_EQ(At(3, 0), static_cast<uint16_t>(~0x001F & 0x7FFF));
    EXPECT_EQ(At(3, 5), 0x7FFF);
    EXPECT_EQ(At(2, 5), 0);

    Draw(d, 2, 2);  // after the last character
    EXPECT_EQ(At(6, 9), 0x7FFF);

    g_Use565 = 1;
    Draw(d, 1, 0);
    EXPECT_EQ(At(0, 0), static_cast<uint16_t>(~0x001F & 0xFFFF));
    CHtmlDocument red(std::u16string(1, kBlock), 0, 0x7C00);
    Draw(red);
    EXPECT_EQ(At(0, 0), Convert555To565(0x7C00));
    g_Use565 = 0;
}

TEST_F(HtmlLayoutTest, RendersInsideTheClipAtTheScrollOffset) {
    CHtmlDocument d(std::u16string(1, kBlock) + u"\n" + kBlock, 0, kInk);
    canvas.assign(kW * kH, 0);
    Rect clip{10, 5, 30, 40};
    EXPECT_EQ(d.Render(canvas.data(), kW, kH, &clip, 18, -1, -1, false), 36);
    EXPECT_EQ(At(10, 5), kInk);  // the second line, scrolled to the clip's top
    EXPECT_EQ(At(10, 4), 0);

    CHtmlDocument bg(u"<BODY BGCOLOR=#0000FF>", 0, kInk);
    canvas.assign(kW * kH, 0);
    bg.Render(canvas.data(), kW, kH, &clip, 0, -1, -1, true);
    EXPECT_EQ(At(10, 5), 0x001F);
    EXPECT_EQ(At(29, 39), 0x001F);
    EXPECT_EQ(At(30, 5), 0);

    EXPECT_EQ(d.Render(nullptr, kW, kH, nullptr, 0, -1, -1, false), 0);
    EXPECT_EQ(d.Render(canvas.data(), 0, kH, nullptr, 0, -1, -1, false), 0);
}

TEST_F(HtmlLayoutTest, FollowsLinks) {
    CHtmlDocument d(
        u"<A HREF=\"http://a\">ab</A> <A INT HREF=\"chat\">c</A>"
        u"<BR><BR><A NAME=\"top\">x</A><A HREF=\"#TOP\">y</A><A HREF=\"#none\">z</A>",
        0, 0x1234);
    Draw(d);
    std::u16string ref;
    EXPECT_EQ(d.FollowLink(3, 5, ref), 0);
    EXPECT_EQ(ref, u"http://a");
    EXPECT_EQ(d.FollowLink(16, 5, ref), 1);
    EXPECT_EQ(ref, u"chat");
    EXPECT_EQ(d.FollowLink(2, 40, ref), -1);  // no link there
    EXPECT_EQ(ref, u"");
    EXPECT_EQ(d.FollowLink(8, 38, ref), 36);  // "#TOP": the named link's y
    EXPECT_EQ(d.FollowLink(14, 38, ref), -1);

    // A followed link takes the visited colour, in this and any other document.
    const uint16_t linkColour = RgbTo16(200, 200, 255);
    CHtmlDocument other(u"<A HREF=\"HTTP://A\">" + std::u16string(1, kBlock) + u"</A>", 0, 0);
    Draw(other);
    EXPECT_EQ(At(0, 0), 0x7C00);
    CHtmlDocument fresh(u"<A HREF=\"http://b\">" + std::u16string(1, kBlock) + u"</A>", 0, 0);
    Draw(fresh);
    EXPECT_EQ(At(0, 0), linkColour);
}

TEST_F(HtmlLayoutTest, LinkAcrossLinesHasARectanglePerLine) {
    CHtmlDocument d(u"<A HREF=\"r\">abc def</A>", 0, 0);
    canvas.assign(kW * kH, 0);
    Rect clip{0, 0, 30, kH};
    d.Render(canvas.data(), kW, kH, &clip, 0, -1, -1, false);
    ASSERT_EQ(d.links[0].hotRects.size(), 2u);
    EXPECT_EQ(d.links[0].hotRects[0].right, 18);
    EXPECT_EQ(d.links[0].hotRects[1].top, 18);
    EXPECT_EQ(d.links[0].hotRects[1].right, 18);
}

TEST_F(HtmlLayoutTest, VisitedListKeepsTheLast500) {
    for (int i = 0; i <= 500; ++i) {
        AddHtmlVisitedLink(u"r" + Wide(std::to_string(i)));
    }
    EXPECT_FALSE(IsHtmlReferenceVisited(u"r0"));
    EXPECT_TRUE(IsHtmlReferenceVisited(u"r1"));
    EXPECT_TRUE(IsHtmlReferenceVisited(u"R500"));
}

TEST_F(HtmlLayoutTest, EditingGeometry) {
    CHtmlDocument d(u"abc def", kHtmlPlainText, kInk);
    const Rect area{0, 0, 30, 100};
    struct Case {
        int32_t x, y, index;
    } cases[] = {
        {7, 5, 1},   {-1, 5, 0},  {25, 5, 3},  // right of the first line: the space
        {2, 20, 4},  {50, 20, 7}, {0, 60, 7},  // below the text: its length
        {0, -5, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(d.CharIndexAtPoint(c.x, c.y, area, 0), c.index) << c.x << "," << c.y;
    }
    EXPECT_EQ(d.CharIndexAtPoint(2, 2, area, 18), 4);  // scrolled one line

    struct Caret {
        int32_t index, x, y;
    } carets[] = {{0, 0, 0}, {3, 18, 0}, {4, 0, 18}, {7, 18, 18}, {9, 18, 18}};
    for (const Caret& c : carets) {
        int32_t x = -1, y = -1;
        EXPECT_TRUE(d.CaretPosition(c.index, x, y, area, 0));
        EXPECT_EQ(x, c.x) << c.index;
        EXPECT_EQ(y, c.y) << c.index;
    }
    int32_t x, y;
    EXPECT_FALSE(d.CaretPosition(-1, x, y, area, 0));
    CHtmlDocument readOnly(u"abc", kHtmlPlainText | kHtmlReadOnly, kInk);
    EXPECT_EQ(readOnly.CharIndexAtPoint(1, 1, area, 0), -1);
    EXPECT_FALSE(readOnly.CaretPosition(0, x, y, area, 0));
}

}  // namespace
