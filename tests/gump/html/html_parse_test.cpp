#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gfx/draw/colour.h"
#include "gump/html/html_document.h"

namespace {

// Each run as [text s=style c=colour l=link i=indent], a line feed shown as '|', defaults left
// out.
std::string Dump(const CHtmlDocument& d) {
    std::string out;
    for (const HtmlRun& r : d.runs) {
        out += '[';
        for (char16_t c : r.text) {
            out += c == u'\n' ? '|' : c < 0x80 ? static_cast<char>(c) : '?';
        }
        char field[32];
        if (r.style) {
            std::snprintf(field, sizeof field, " s=%x", r.style);
            out += field;
        }
        if (r.colour >= 0) {
            out += " c=" + std::to_string(r.colour);
        }
        if (r.link >= 0) {
            out += " l=" + std::to_string(r.link);
        }
        if (r.indent) {
            out += " i=" + std::to_string(r.indent);
        }
        out += ']';
    }
    return out;
}

std::u16string Wide(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

TEST(HtmlParse, TagsMakeRuns) {
    using namespace std::literals;
    struct Case {
        std::string_view text;
        uint32_t mode;
        const char* runs;
    } cases[] = {
        {"plain", 0, "[plain]"},
        {"a<B>b</B>c", 0, "[a][b s=10][c]"},
        {"a<i>b</I>c<u>d</u>", 0, "[a][b s=8][c][d s=20][]"},
        // A closing tag that no span waits for ends the document.
        {"word</B> more", 0, "[word]"},
        // Names match by their first letters: IMG is I, ABBR is A (a link without reference).
        {"a<IMG src=x>b", 0, "[a][b s=8]"},
        {"<ABBR>x</ABBR>y", 0, "[][x l=0][y]"},
        {"a<BR>b", 0, "[a][|b]"},
        {"a<br/>b<BR", 0, "[a][|b]"},
        // A backslash keeps itself and makes the next unit ordinary, also at the very end.
        {"\\<B>x", 0, "[\\<B>x]"},
        {"x\\", 0, "[x\\]"},
        {"<STRONG>a<EM>b</EM></STRONG>", 0, "[][a s=80][b s=40][ s=80][]"},
        {"<SMALL>a<BIG>b</BIG></SMALL>", 0, "[][a s=2][b s=4][ s=2][]"},
        // A heading clears the other heading bits.
        {"<H1>a<H3>b</H3></H1>", 0, "[][a s=100][b s=400][ s=100][]"},
        {"<CENTER>c</CENTER>d", 0, "[][|c| s=8000][d]"},
        {"a<P>b</P>c", 0, "[a][|b|][c]"},
        {"<BQ>q</BQ>", 0, "[][|q| c=480 i=20][]"},
        {"<DIV ALIGN=RIGHT>r</DIV>", 0, "[][|r| s=4000][]"},
        {"<CENTER><DIV align=\"left\">l</DIV></CENTER>", 0, "[][| s=8000][|l|][| s=8000][]"},
        {"<CENTER><P>x</P></CENTER>", 0, "[][| s=8000][|x| s=8000][| s=8000][]"},
        // BASEFONT sizes: above 4 big, 4 neither, 3 or less small; its span ends the one
        // holding it, so the top level shows nothing after </BASEFONT>.
        {"<B><BASEFONT SIZE=7>a</BASEFONT>b</B>c", 0, "[][ s=10][a s=14][b]"},
        {"<BASEFONT size 4>a", 0, "[][a]"},
        {"<BASEFONT SIZE=\"3\">a", 0, "[][a s=2]"},
        {"<BASEFONT SIZE BIG>a", 0, "[][a s=4]"},
        {"<BASEFONT SIZE SMALL COLOR=#00FF00>a", 0, "[][a s=2 c=992]"},
        {"<BASEFONT COLOR=red>a", 0, "[][a c=31744]"},
        {"<A HREF=\"http://x\">go</A>!", 0, "[][go s=10000 l=0][!]"},
        // A link inside a link is dropped; its text joins the enclosing span.
        {"<A HREF=\"1\">a<A HREF=\"2\">b</A>c</A>", 0, "[][a s=10000 l=0][b s=10000 l=0][c]"},
        {"<B>x</B>", kHtmlPlainText, "[<B>x</B>]"},
        {"<A HREF=\"x\">a</A>b", kHtmlNoHeaderNoLinks, "[][a]"},
        {"a<B>b", kHtmlAllBold, "[a s=10][b s=10]"},
        {"a<B>b", kHtmlAllItalic, "[a s=8][b s=18]"},
        {"<WHAT ever>x<", 0, "[][x]"},
        {"ab\0cd"sv, 0, "[ab]"},
    };
    for (const Case& c : cases) {
        CHtmlDocument d(Wide(c.text), c.mode, 0x7FFF);
        EXPECT_EQ(Dump(d), c.runs) << c.text;
    }
}

TEST(HtmlParse, HeaderTitleAndBody) {
    struct Case {
        const char* text;
        const char* title;
        const char* runs;
    } cases[] = {
        {"x", "QUILLMOOR ONLINE", "[x]"},
        // Without BODY the title stays in the text.
        {"<TITLE>Hello</TITLE>x", "Hello", "[][Hello]"},
        {"before<BODY>x", "QUILLMOOR ONLINE", "[x]"},
        {"<BODY>x</BODY>after", "QUILLMOOR ONLINE", "[x]"},
        {"x</body>y", "QUILLMOOR ONLINE", "[x]"},
        {"<TITLE>T</TITLE><BODY>b", "T", "[b]"},
    };
    for (const Case& c : cases) {
        CHtmlDocument d(Wide(c.text), 0, 0);
        std::string title(d.title.begin(), d.title.end());
        EXPECT_EQ(title, c.title) << c.text;
        EXPECT_EQ(Dump(d), c.runs) << c.text;
    }

    CHtmlDocument body(Wide("<BODY TEXT=#FF0000 bgcolor=\"blue\" LINK=12 VLINK=99999 "
                            "LEFTMARGIN=5 TOPMARGIN 7 RIGHTMARGIN=-2 BOTTOMMARGIN=x3>"),
                       0, 0);
    EXPECT_EQ(body.textColour, 0x7C00);
    EXPECT_EQ(body.backgroundColour, 0x001F);
    EXPECT_EQ(body.linkColour, 12);
    // 99999 is no colour; the next position, 9999, is.
    EXPECT_EQ(body.visitedColour, 9999);
    EXPECT_EQ(body.leftMargin, 5);
    EXPECT_EQ(body.topMargin, 7);
    EXPECT_EQ(body.rightMargin, 2);
    EXPECT_EQ(body.bottomMargin, 3);

    CHtmlDocument noHeader(Wide("<BODY TEXT=#FF0000>x"), kHtmlNoHeaderNoLinks, 5);
    EXPECT_EQ(noHeader.textColour, 5);
    EXPECT_EQ(Dump(noHeader), "[][x s=10]");  // BODY is then a B tag

    std::u16string longTitle = u"<TITLE>" + std::u16string(300, u't') + u"</TITLE>";
    EXPECT_EQ(CHtmlDocument(longTitle, 0, 0).title.size(), kHtmlMaxTitle);
}

TEST(HtmlParse, LinkAttributes) {
    CHtmlDocument d(Wide("<A INT NAME=\"n\\\"q\" HREF=\"#top\">a</A>"), 0, 0);
    ASSERT_EQ(d.links.size(), 1u);
    EXPECT_EQ(d.links[0].name, u"n\"q");
    EXPECT_EQ(d.links[0].href, u"#top");
    EXPECT_EQ(d.links[0].internal, 1);

    // A quote left open ends at the tag's end, not beyond it.
    CHtmlDocument open(Wide("<A HREF=\"abc>text\"x"), 0, 0);
    ASSERT_EQ(open.links.size(), 1u);
    EXPECT_EQ(open.links[0].href, u"abc");
    EXPECT_EQ(Dump(open), "[][text\"x s=10000 l=0]");

    std::u16string longHref = u"<A HREF=\"" + std::u16string(400, u'h') + u"\">x";
    EXPECT_EQ(CHtmlDocument(longHref, 0, 0).links[0].href.size(), kHtmlMaxAttribute);
}

TEST(HtmlParse, EntitiesGiveTheMarkupsOwnCharacters) {
    // An escaped outside text shows as it was written; tags written as entities stay text.
    CHtmlDocument d(Wide("a &lt;B&gt; &amp;amp; &QUOT;q&quot; &nbsp; &<B>b</B>"), 0, 0);
    EXPECT_EQ(Dump(d), "[a <B> &amp; \"q\" &nbsp; &][b s=10][]");
    // Plain text keeps every unit as it is.
    CHtmlDocument plain(Wide("&lt;x&gt;"), kHtmlPlainText, 0);
    EXPECT_EQ(Dump(plain), "[&lt;x&gt;]");
    // A cut entity at the very end stays as written.
    EXPECT_EQ(Dump(CHtmlDocument(Wide("x&l"), 0, 0)), "[x&l]");
}

TEST(HtmlParse, Bounds) {
    std::u16string pairs;
    for (int i = 0; i < 2500; ++i) {
        pairs += u"<B>x</B>";
    }
    EXPECT_EQ(CHtmlDocument(pairs, 0, 0).runs.size(), kHtmlMaxRuns);

    std::u16string links;
    for (int i = 0; i < 600; ++i) {
        links += u"<A HREF=\"r\">a</A>";
    }
    EXPECT_EQ(CHtmlDocument(links, 0, 0).links.size(), kHtmlMaxLinks);

    // Deep nesting stops opening spans: the text stays in the innermost one, and a hostile
    // depth does not reach the stack's end.
    std::u16string deep;
    for (int i = 0; i < 1000; ++i) {
        deep += u"<B>";
    }
    CHtmlDocument nested(deep + u"x", 0, 0);
    EXPECT_EQ(nested.runs.back().text, u"x");
    EXPECT_EQ(nested.runs.back().style, kHtmlBold);
    std::u16string hostile;
    for (int i = 0; i < 200000; ++i) {
        hostile += u"<I>";
    }
    EXPECT_EQ(CHtmlDocument(hostile, 0, 0).runs.size(), kHtmlMaxRuns);

    std::u16string huge(kHtmlMaxTextUnits + 100, u'a');
    EXPECT_EQ(CHtmlDocument(huge, 0, 0).runs[0].text.size(), kHtmlMaxTextUnits);
}

}  // namespace
