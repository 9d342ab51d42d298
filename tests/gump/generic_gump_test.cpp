// Server-described gumps: the layout language into an element tree, pages, groups, focus; the
// elements' drawing; presses, releases, keys and moves; the 0xB1 replies, byte for byte.
#include "gump/generic/generic_gump.h"

#include <string>
#include <vector>

#include "app/language/cliloc.h"
#include "gfx/draw/colour.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_positions.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/html/html_gump.h"
#include "net/handlers/generic_gump_packets.h"
#include "testkit/art_writer.h"
#include "testkit/byte_writer.h"
#include "testkit/cliloc_writer.h"
#include "testkit/gump_packet_writer.h"
#include "tests/gump/controls/chat_controls_fixture.h"
#include "tests/gump/controls/control_fixture.h"

namespace {

// Each element as (kind page group x,y wxh, then what is set), children in brackets.
std::string Dump(const CGenericGumpElement* e) {
    // Walks the siblings through next and calls itself for children, so the string keeps both the
    // order and the nesting. A number that is 0 is left out, which means a field missing from an
    // expected string is itself a check that it is 0.
    std::string s;
    for (; e; e = e->next) {
        s += "(" + std::to_string(e->kind) + " p" + std::to_string(e->page) + " g" +
             std::to_string(e->groupId) + " " + std::to_string(e->x) + "," + std::to_string(e->y) +
             " " + std::to_string(e->width) + "x" + std::to_string(e->height);
        auto field = [&](const char* name, int32_t v) {
            if (v) {
                s += std::string(" ") + name + std::to_string(v);
            }
        };
        field("a", e->art);
        field("b", e->secondArt);
        field("h", e->hue);
        field("i", e->id);
        field("f", e->buttonFlags);
        field("q", e->parameter);
        field("s", e->state);
        // An element without a tooltip holds -123, not 0, so a tooltip id of 0 would still be
        // printed.
        if (e->toolTipId != -123) {
            s += " t" + std::to_string(e->toolTipId);
        }
        if (!e->text.empty()) {
            // Each UTF-16 unit is narrowed to one char, so the texts compared through Dump should
            // be plain ASCII.
            s += " \"" + std::string(e->text.begin(), e->text.end()) + "\"";
        }
        if (e->children) {
            s += " [" + Dump(e->children) + "]";
        }
        s += ")";
    }
    return s;
}

// Opens gumps straight from a layout string at (50, 60) over a small set of known arts. Tests then
// look at the element tree, the drawn image, or the bytes sent, and Click takes points relative to
// that opening place.
class GenericGumpTest : public ChatControlTest {
protected:
    // Each art is a single colour, so one pixel tells which art was drawn: 0x0111 is a button at
    // rest and 0x0222 the same button pressed. The pairs 210/211 and 208/209 do the same for the
    // off and on states of checkboxes and radios.
    void AddArts() override {
        harness.AddSolidGumpArt(100, 10, 10, 0x0111);
        harness.AddSolidGumpArt(101, 10, 10, 0x0222);
        harness.AddSolidGumpArt(210, 8, 8, 0x0333);
        harness.AddSolidGumpArt(211, 8, 8, 0x0444);
        harness.AddSolidGumpArt(208, 8, 8, 0x0555);
        harness.AddSolidGumpArt(209, 8, 8, 0x0666);
        harness.AddSolidGumpArt(5100, 4, 4, 0x4210);
        harness.AddSolidGumpArt(108, 20, 20, 0x4210);
        // The nine parts of a resizable frame are consecutive ids, 9200 to 9208, each with its own
        // colour.
        for (uint32_t part = 0; part < 9; ++part) {
            harness.AddSolidGumpArt(9200 + part, 2, 2, static_cast<uint16_t>(0x0700 + part));
        }
        const std::vector<uint16_t> tile(6 * 5, 0x4210);
        // Static arts are stored 0x4000 above the number that the layout uses, so tilepic 1234
        // finds this 6 by 5 picture.
        harness.AddStaticArt(0x4000 + 1234, testkit::StaticArtFromPixels(6, 5, tile));
    }
    void SetUp() override {
        ChatControlTest::SetUp();
        controltest::LoadNumberedHues();
        ClilocTable().LoadBytes(
            testkit::ClilocWriter().Add(1000, "~1_A~ and ~2_B~").Add(1051016, "Honor").Take());
        // A remembered position wins over the one passed to the constructor, so a place left over
        // from elsewhere would move gumps away from (50, 60) and make the clicks miss.
        ClearSavedGumpPositions();
        InitGenericGumps();
        InitHtmlGumps();
    }
    // Undoes SetUp in reverse, with the base fixture last because the gump modules were started on
    // top of it.
    void TearDown() override {
        ShutdownHtmlGumps();
        ShutdownGenericGumps();
        ClearSavedGumpPositions();
        ClilocTable().Free();
        ChatControlTest::TearDown();
    }

    CGenericGump* Open(std::string_view layout, std::vector<std::u16string> lines = {},
                       uint32_t serial = 0x1111, uint32_t id = 0x2222) {
        // The lines are kept in the fixture, so they last beyond this call, until the next Open
        // replaces them.
        lines_ = std::move(lines);
        return new CGenericGump(50, 60, layout, lines_, serial, id);
    }
    // A screen point of a gump opened at (50, 60).
    void Click(int32_t x, int32_t y) { harness.Click(50 + x, 60 + y); }
    // Only compares addresses and never reads through g, so it can be asked about a gump that has
    // already been deleted.
    bool IsOpen(const CGump* g) const {
        for (CGump* t = GetTopLevelGumps(); t; t = t->nextSibling) {
            if (t == g) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::u16string> lines_;
};

// Each case gives a layout and the tree it must become, in Dump's notation. Text boxes come out 2
// larger than asked or measured: the entry of 50x18 is 52x20, and "ab", measuring 12x18, is 14x20.
// An element inside a group carries that group's number, and the innermost one when groups nest.
// For a button, type 1 with parameter 3 gives f3 and q3, type 0 with parameter 2 gives f2 and q2,
// and with the numbers missing neither appears.
TEST_F(GenericGumpTest, LayoutCommandsBuildTheTree) {
    struct Case {
        const char* name;
        const char* layout;
        const char* tree;
    } cases[] = {
        {"pages: before the first page is page 0",
         "{gumppic 1 2 100}{page 1}{gumppic 3 4 100}{page 2}{gumppic 5 6 100}",
         "(1 p0 g0 1,2 10x10 a100)(1 p1 g0 3,4 10x10 a100)(1 p2 g0 5,6 10x10 a100)"},
        {"keywords fold their case, options do not",
         "{ GumpPic 10 20 5100 hue=33 }{gumppic 10 20 5100 Hue=33}",
         "(1 p0 g0 10,20 4x4 a5100 h33)(1 p0 g0 10,20 4x4 a5100)"},
        {"a group holds its radios until endgroup",
         "{page 1}{group 7}{radio 0 0 208 209 0 1}{radio 10 0 208 209 1 2}{endgroup}"
         "{radio 20 0 208 209 0 3}",
         "(0 p1 g7 0,0 0x0 [(7 p1 g7 0,0 8x8 a208 b209 i1)(7 p1 g7 10,0 8x8 a208 b209 i2 q1 "
         "s1)])(7 p1 g0 20,0 8x8 a208 b209 i3)"},
        {"page ends a group", "{group 7}{gumppic 0 0 100}{page 2}{gumppic 1 1 100}",
         "(0 p0 g7 0,0 0x0 [(1 p0 g7 0,0 10x10 a100)])(1 p2 g0 1,1 10x10 a100)"},
        {"nested groups", "{group 1}{group 2}{gumppic 0 0 100}",
         "(0 p0 g1 0,0 0x0 [(0 p0 g2 0,0 0x0 [(1 p0 g2 0,0 10x10 a100)])])"},
        {"a tooltip first changes nothing, later the element built last",
         "{tooltip 5}{gumppic 0 0 100}{tooltip 1234}", "(1 p0 g0 0,0 10x10 a100 t1234)"},
        {"seven words of xmfhtmltok end the parse",
         "{gumppic 0 0 100}{xmfhtmltok 10 10 200 100 0 0 0}{gumppic 1 1 100}",
         "(1 p0 g0 0,0 10x10 a100)"},
        {"a line out of range is empty", "{text 1 2 5 9}", "(4 p0 g0 1,2 2x20 a5)"},
        {"a text is its measured size plus 2", "{text 1 2 5 0}", "(4 p0 g0 1,2 14x20 a5 \"ab\")"},
        {"text outside braces and a missing brace", "junk{gumppic 1 2 100}junk{gumppic 3 4 100",
         "(1 p0 g0 1,2 10x10 a100)(1 p0 g0 3,4 10x10 a100)"},
        {"unknown keywords and short pictures", "{frobnicate 1 2}{gumppic 1 2}{gumppic 1 2 100}",
         "(1 p0 g0 1,2 10x10 a100)"},
        {"positions saturate and stay near the origin", "{gumppic 99999999999 -99999999999 100}",
         "(1 p0 g0 32768,-32768 10x10 a100)"},
        {"missing numbers are 0", "{button 10 20 100}", "(5 p0 g0 10,20 10x10 a100)"},
        {"button flags", "{button 0 0 100 101 1 3 7}{button 0 0 100 101 0 2 8}",
         "(5 p0 g0 0,0 10x10 a100 b101 i7 f3 q3)(5 p0 g0 0,0 10x10 a100 b101 i8 f2 q2)"},
        {"tile pictures", "{tilepic 1 2 1234,33}{tilepichue 1 2 1234 7}{tilepic 0 0 99}",
         "(2 p0 g0 1,2 6x5 a1234 h33)(2 p0 g0 1,2 6x5 a1234 h7)(2 p0 g0 0,0 0x0 a99)"},
        {"entries: the first takes the caret; a negative limit is 0",
         "{textentry 0 0 50 18 5 31 0}{textentrylimited 0 20 50 18 5 32 0 -4}",
         "(8 p0 g0 0,0 52x20 a5 i31 q1024 s1 \"ab\")(8 p0 g0 0,20 52x20 a5 i32 \"ab\")"},
        {"frames, checkers and tiles",
         "{resizepic 1 2 9200 50 40}{checkertrans 0 0 4 4}{gumppictiled 0 0 9 9 5100}",
         "(3 p0 g0 1,2 50x40 a9200)(11 p0 g0 0,0 4x4)(12 p0 g0 0,0 9x9 a5100)"},
        {"a box is cut to the image's cap", "{resizepic 0 0 9200 100000 -5}",
         "(3 p0 g0 0,0 2048x0 a9200)"},
    };
    for (const Case& c : cases) {
        // There is one text line for all cases, so index 0 reads "ab". Index 9 is out of range and
        // gives an empty text whose width is just the 2 added pixels.
        CGenericGump* g = Open(c.layout, {u"ab"});
        EXPECT_EQ(Dump(g->elements), c.tree) << c.name;
        delete g;
    }
}

TEST_F(GenericGumpTest, FlagsAliasesAndFocus) {
    CGenericGump* g = Open("{nodispose}{nomove}{noclose}{mastergump 99}");
    EXPECT_EQ(g->disposable, 0);
    EXPECT_EQ(g->movable, 0);
    EXPECT_EQ(g->closable, 0);
    EXPECT_FALSE(g->IsClosable());
    EXPECT_EQ(g->currentPage, 1);
    RememberGumpPosition(0x2222, 7, 8);  // kept under the alias 99 now
    EXPECT_EQ(GetRememberedGumpPosition(99).x, 7);
    // This layout has no mastergump command, yet id 0x2222 still leads to the position kept under
    // 99, so the alias outlives the command that set it.
    CGenericGump* placed = Open("{gumppic 0 0 100}");
    EXPECT_EQ(placed->x, 7);  // the remembered place wins over the packet's
    EXPECT_EQ(placed->y, 8);

    CGenericGump* entry = Open("{textentry 0 0 50 18 5 31 0}");
    EXPECT_EQ(GetKeyboardFocus(), entry);
    EXPECT_EQ(entry->focused, entry->elements);
    // Losing the keyboard focus has to clear both marks of the caret: the element's state and the
    // gump's focused pointer. Otherwise the entry would still look active while keys go elsewhere.
    KillKeyboardFocus();
    EXPECT_EQ(entry->elements->state, 0);
    EXPECT_EQ(entry->focused, nullptr);
}

TEST_F(GenericGumpTest, GroupsNestNoDeeperThanTheCap) {
    std::string layout;
    for (int i = 1; i <= 40; ++i) {
        layout += "{group " + std::to_string(i) + "}";
    }
    layout += "{gumppic 0 0 100}";
    CGenericGump* g = Open(layout);
    int depth = 0;
    // Follows first children only. Each step must be a group, so the picture, which comes after 40
    // opened groups, must not turn up as the child of the deepest one kept.
    for (CGenericGumpElement* e = g->elements; e; e = e->children) {
        ++depth;
        EXPECT_EQ(e->kind, kGumpGroup);
    }
    EXPECT_EQ(depth, kMaxGenericGroupDepth);
}

// Picture ids from the layout can sit at the top of the number range (a fuzzer found one):
// the frame's parts after the first id are simply absent, nothing overflows.
TEST_F(GenericGumpTest, ResizePicWithAnIdAtTheTopOfTheRangeDrawsNoFrame) {
    // The frame needs nine ids, from +0 to +8. Starting at 2147483640 the eighth part is exactly
    // 2147483647 and the ninth would pass the end of int32_t, while the first id passes it at the
    // second part. The last string is too long for 32 bits and is cut to the maximum.
    for (const char* id : {"2147483647", "2147483640", "99999999999999"}) {
        CGenericGump* g = Open(std::string("{resizepic 0 0 ") + id + " 200 200}{gumppic 0 0 100}");
        // The picture after the frame is still drawn at the corner, while a point inside the 200
        // by 200 box but outside the picture stays transparent.
        EXPECT_EQ(g->Image().PixelAt(0, 0), 0x0111) << id;
        EXPECT_EQ(g->Image().PixelAt(100, 100), 0) << id;
        delete g;
    }
}

// The four commands share one widget and differ in their flags. The common part is 0x2002, a
// missing background adds 0x80 and a missing scroll bar adds 0x04. So "0 0" gives 0x2086, "1 1"
// gives 0x2002, "1 0" gives 0x2006 and "0 1" gives 0x2082.
TEST_F(GenericGumpTest, LocalizedHtmlElements) {
    CGenericGump* g = Open(
        "{xmfhtmltok 0 0 100 50 0 0 0 1000 @x@y@}{xmfhtmlgump 0 0 100 50 1000 1 1}"
        "{htmlgump 0 0 100 50 0 1 0}{xmfhtmlgumpcolor 0 0 100 50 1000 0 1 31}",
        {u"<B>b</B>"});
    std::vector<CHtmlGump*> widgets;
    for (CGenericGumpElement* e = g->elements; e; e = e->next) {
        // The static_cast below is only valid for an HTML element, so the test stops here if
        // another kind appears.
        ASSERT_TRUE(e->IsHtml());
        widgets.push_back(static_cast<CGenericGumpHtmlElement*>(e)->widget);
    }
    ASSERT_EQ(widgets.size(), 4u);
    // The words between the @ signs fill ~1_A~ and ~2_B~ in order. The next widget shows the same
    // entry without arguments, where the marks stay in the text.
    EXPECT_EQ(widgets[0]->document->runs[0].text, u"x and y");
    EXPECT_EQ(widgets[0]->flags, 0x2086u);  // no background, no scroll bar
    EXPECT_EQ(widgets[0]->document->textColour, 1);
    EXPECT_EQ(widgets[1]->document->runs[0].text, u"~1_A~ and ~2_B~");
    EXPECT_EQ(widgets[1]->flags, 0x2002u);
    EXPECT_EQ(widgets[1]->document->textColour, 1);
    EXPECT_EQ(widgets[2]->flags, 0x2006u);
    // The bold text is the second run, even though nothing comes before the tag.
    EXPECT_EQ(widgets[2]->document->runs[1].text, u"b");
    EXPECT_EQ(widgets[3]->flags, 0x2082u);
    EXPECT_EQ(widgets[3]->document->textColour, 31);
    EXPECT_EQ(widgets[3]->parent, g);
}

TEST_F(GenericGumpTest, DrawsItsElements) {
    CGenericGump* g = Open(
        "{gumppic 0 0 5100}{checkertrans 0 0 4 4}{gumppic 10 0 5100 hue=7}"
        "{croppedtext 0 10 20 20 5 0}{croppedtext 30 10 2 20 5 0}{tilepic 40 0 1234}",
        {u"abcdefgh"});
    const GumpFrame& image = g->Image();
    // The image just encloses its elements. The tile at x 40 is 6 wide, giving 46, and the text
    // boxes at y 10 are 20 high plus 2, giving 32.
    EXPECT_EQ(image.width, 46);
    EXPECT_EQ(image.height, 32);
    EXPECT_EQ(image.PixelAt(0, 0), 0);  // checkers: row + column even
    EXPECT_EQ(image.PixelAt(1, 0), 0x4210);
    EXPECT_EQ(image.PixelAt(0, 1), 0x4210);
    EXPECT_EQ(image.PixelAt(10, 0), 8);  // hue 7 as the record index: colour 8
    EXPECT_EQ(image.PixelAt(40, 0), 0x4210);
    // "abcdefgh" in a 22-wide box: two characters and the dots (each advancing 2).
    auto ink = [&](int32_t x0, int32_t x1) {
        // Counts pixels of colour 6, the text colour that hue 5 gives here, within the rows of the
        // text boxes. The outline has colour 1 and is not counted.
        int count = 0;
        for (int32_t x = x0; x < x1; ++x) {
            for (int32_t y = 10; y < 32; ++y) {
                count += image.PixelAt(x, y) == 6;
            }
        }
        return count;
    };
    // The text starts 1 pixel in. Two glyphs of 6 reach x 13, then the three dots advance 2 each
    // and end at 19, so columns 19 to 21 must hold no ink.
    EXPECT_GT(ink(1, 13), 0);
    EXPECT_EQ(image.PixelAt(13, 10 + 1 + 10), 6);  // the first dot
    EXPECT_EQ(ink(19, 22), 0);
    EXPECT_EQ(image.PixelAt(13, 10 + 1 + 9), 1);   // the outline above it
    EXPECT_EQ(image.PixelAt(31, 10 + 1 + 10), 6);  // narrower than "...": the dots alone

    g_Use565 = 1;
    // Draws again into the same frame, so the reference taken above sees the converted pixels.
    g->RenderElements();
    EXPECT_EQ(image.PixelAt(1, 0), Convert555To565(0x4210));
    EXPECT_EQ(image.PixelAt(40, 0), Convert555To565(0x4210));
}

TEST_F(GenericGumpTest, ButtonsSwitchPagesAndReply) {
    controltest::SentPackets sent;
    // The numbers after the two arts are type, page and reply id. These buttons come before the
    // first page command, so they sit on page 0 and can still be pressed once page 2 is shown.
    CGenericGump* g = Open(
        "{button 0 0 100 101 0 0 1}{button 20 0 100 101 0 2 2}{button 40 0 100 101 1 3 3}"
        "{page 2}{gumppic 60 0 100}");
    // Type 0, page 0: the pressed art while held, nothing else.
    harness.LeftDown(50 + 5, 60 + 5);
    EXPECT_EQ(g->Image().PixelAt(5, 5), 0x0222);
    harness.LeftUp(50 + 5, 60 + 5);
    EXPECT_EQ(g->Image().PixelAt(5, 5), 0x0111);
    EXPECT_TRUE(sent.Bytes().empty());

    // Released elsewhere (over another button): nothing, and that one does not act.
    harness.LeftDown(50 + 25, 60 + 5);
    harness.LeftUp(50 + 45, 60 + 5);
    EXPECT_EQ(g->currentPage, 1);
    EXPECT_TRUE(IsOpen(g));

    Click(25, 5);  // type 0 with page 2 switches the page
    EXPECT_EQ(g->currentPage, 2);
    EXPECT_EQ(g->Image().PixelAt(65, 5), 0x0111);

    Click(45, 5);  // type 1: replies with its id and closes; the page stays
    EXPECT_FALSE(IsOpen(g));
    testkit::ByteWriter w;
    // The length 23 is 1 for the id, 2 for the length itself and five 32-bit numbers: serial, gump
    // id, button id, then the counts of switches and of entries, both 0 here.
    w.U8(0xB1).U16BE(23).U32BE(0x1111).U32BE(0x2222).U32BE(3).U32BE(0).U32BE(0);
    EXPECT_EQ(sent.Bytes(), w.Take());
}

TEST_F(GenericGumpTest, SwitchesToggleAndRadiosExclude) {
    CGenericGump* g = Open(
        "{checkbox 0 0 210 211 0 1}{radio 10 0 208 209 1 2}{page 2}{radio 20 0 208 209 0 3}"
        "{page 1}{group 5}{radio 30 0 208 209 1 4}{radio 40 0 208 209 0 5}");
    // These pointers follow the order of the layout. The group is a sibling of the top-level
    // radios and holds its own two as children. Page 1 is showing, so the page 2 radio is hidden
    // but still in the same list.
    CGenericGumpElement* check = g->elements;
    CGenericGumpElement* topRadio = check->next;
    CGenericGumpElement* pageTwoRadio = topRadio->next;
    CGenericGumpElement* group = pageTwoRadio->next;
    Click(3, 3);
    EXPECT_EQ(check->state, 1);
    Click(3, 3);
    EXPECT_EQ(check->state, 0);
    // Radios exclude their siblings only: the group's two are apart from the top-level ones.
    pageTwoRadio->state = 1;
    // Checks the group's second radio, which must clear the first. Both radios outside the group
    // are set at this moment and must stay so.
    Click(43, 3);
    EXPECT_EQ(group->children->state, 0);
    EXPECT_EQ(group->children->next->state, 1);
    EXPECT_EQ(topRadio->state, 1);
    EXPECT_EQ(pageTwoRadio->state, 1);
    Click(13, 3);  // already checked: nothing changes
    EXPECT_EQ(pageTwoRadio->state, 1);
    // With both top-level radios cleared by hand, the same click now has something to change and
    // must set the radio.
    pageTwoRadio->state = 0;
    topRadio->state = 0;
    Click(13, 3);
    EXPECT_EQ(topRadio->state, 1);
}

// A change of state repaints the image once, when it is next drawn: a burst of clicks leaves
// the pixels as they were until the frame, which shows the final state.
TEST_F(GenericGumpTest, ChangesRepaintOnceAtTheNextFrame) {
    CGenericGump* g = Open("{checkbox 0 0 210 211 0 1}");
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(50, 60), 0x0333);
    for (int i = 0; i < 3; ++i) {
        Click(3, 3);
    }
    // The state changes at the click itself. Reading frames[0] directly bypasses the repaint that
    // Image() does first, which is how the test can see the old pixels.
    EXPECT_EQ(g->elements->state, 1);
    EXPECT_EQ(g->frames[0].PixelAt(0, 0), 0x0333);  // not repainted yet
    harness.Frame();
    EXPECT_EQ(harness.ShownPixel(50, 60), 0x0444);
    Click(3, 3);
    EXPECT_EQ(g->Image().PixelAt(0, 0), 0x0333);  // read: repainted first
}

TEST_F(GenericGumpTest, GoldenReplyWithSwitchesAndEntries) {
    controltest::SentPackets sent;
    const std::u16string full(239, u'e'), longer(300, u'l');
    // Covers what a reply must gather: switches on two pages, a group opened inside another group,
    // an empty entry, one filled to 239 characters, and one given 300. The second entry's own
    // limit of 300 does not lift the 239.
    CGenericGump* g = Open(
        "{resizepic 0 0 9200 200 200}{button 10 10 100 101 1 0 7}"
        "{page 1}{checkbox 10 40 210 211 1 11}"
        "{group 3}{radio 10 60 208 209 0 21}{radio 30 60 208 209 1 22}"
        "{group 4}{checkbox 50 60 210 211 1 41}{endgroup}"
        "{textentry 10 100 100 20 0 31 0}"
        "{page 2}{checkbox 10 40 210 211 1 12}{textentrylimited 10 130 100 20 0 32 1 300}"
        "{textentry 10 160 100 20 0 65569 2}",
        {u"", full, longer}, 0x40001234, 0x55);
    Click(15, 15);
    EXPECT_FALSE(IsOpen(g));
    testkit::ByteWriter w;
    // The length is written as 0 and filled in once the body is complete.
    w.U8(0xB1).U16BE(0).U32BE(0x40001234).U32BE(0x55).U32BE(7);
    // Radio 21 is off, so only four ids follow. Group 4 opens before group 3 has ended and is
    // therefore its child, which is why 41 comes before the 12 of the next page.
    w.U32BE(4).U32BE(11).U32BE(22).U32BE(41).U32BE(12);  // every page, children first
    w.U32BE(3);
    w.U16BE(31).U16BE(0);
    w.U16BE(32).U16BE(239);
    for (char16_t c : full) {
        w.U16BE(c);
    }
    // 65569 is 65536 + 33, so 33 is what remains in 16 bits.
    w.U16BE(33).U16BE(239);  // the id's low 16 bits; the text cut at 239
    for (size_t i = 0; i < 239; ++i) {
        w.U16BE(u'l');
    }
    w.PatchU16BE(1, static_cast<uint16_t>(w.Size()));
    EXPECT_EQ(sent.Bytes(), w.Take());
}

TEST_F(GenericGumpTest, ReplyStaysWithinThePacketLimit) {
    controltest::SentPackets sent;
    std::string layout;
    std::vector<std::u16string> lines(1, std::u16string(239, u'x'));
    // Two hundred full entries would need 200 x 482 = 96,400 bytes, more than the 16-bit length
    // field can state, so the reply has to leave some out.
    for (int i = 0; i < 200; ++i) {
        layout += "{textentry 0 0 10 10 0 " + std::to_string(i) + " 0}";
    }
    CGenericGump* g = Open(layout, lines);
    EXPECT_TRUE(g->SendReply(0));
    const std::vector<uint8_t> bytes = sent.Bytes();
    // The length is big-endian in bytes 1 and 2. If it had wrapped around, it would differ from
    // the number of bytes sent.
    const size_t length = (bytes[1] << 8) | bytes[2];
    EXPECT_EQ(length, bytes.size());
    // 19 bytes before the entries, 482 each: 135 fit under 65,535.
    EXPECT_EQ(bytes[19 + 2], 0);
    // The entry count starts at byte 19, and its low half is bytes 21 and 22. An entry is 4 bytes
    // of id and length plus 239 x 2 of text, 482 in all. One more than 135 would make 23 + 136 x
    // 482 = 65,575.
    EXPECT_EQ((bytes[21] << 8) | bytes[22], 135);
    EXPECT_EQ(length, 23u + 135 * 482);
}

TEST_F(GenericGumpTest, ClosingPaths) {
    controltest::SentPackets sent;
    CGenericGump* noClose = Open("{noclose}{gumppic 0 0 100}");
    // The press lands on the picture at the gump's corner. With noclose, a right click neither
    // closes the gump nor sends a reply.
    harness.RightDown(55, 65);
    harness.RightUp(55, 65);
    EXPECT_TRUE(IsOpen(noClose));
    EXPECT_TRUE(sent.Bytes().empty());

    // Given its own id, so that CloseIfGumpId at the end can pick it out.
    CGenericGump* stays = Open("{nodispose}{noclose}{gumppic 0 0 100}", {}, 0x1111, 0x3333);
    CloseGameGumps();  // replies 0 for the one without nodispose, and closes it
    EXPECT_FALSE(IsOpen(noClose));
    EXPECT_TRUE(IsOpen(stays));
    testkit::ByteWriter w;
    w.U8(0xB1).U16BE(23).U32BE(0x1111).U32BE(0x2222).U32BE(0).U32BE(0).U32BE(0);
    EXPECT_EQ(sent.Bytes(), w.Take());

    CGenericGump* closable = Open("{gumppic 0 0 100}", {}, 0, 0x4444);  // serial 0: no reply
    harness.RightDown(55, 65);
    harness.RightUp(55, 65);
    EXPECT_FALSE(IsOpen(closable));
    // Closing by id goes through even though the layout has both nodispose and noclose.
    stays->CloseIfGumpId(0x3333);
    EXPECT_FALSE(IsOpen(stays));
}

TEST_F(GenericGumpTest, TextEntryKeys) {
    CGenericGump* g = Open("{textentry 0 0 100 18 5 1 0}{textentrylimited 0 20 100 18 5 2 1 5}",
                           {std::u16string(238, u'a'), u""});
    CGenericGumpElement* first = g->elements;
    CGenericGumpElement* limited = first->next;
    // The entry starts with 238 characters, so 'b' fills it to 239 and 'c' finds it full.
    g->OnKey('b');
    g->OnKey('c');
    EXPECT_EQ(first->text.size(), 239u);  // the 240th is refused
    EXPECT_EQ(first->text.back(), u'b');
    // Backspace takes the 'b' off again. The left arrow and the character without a glyph must
    // then leave the length at 238.
    g->OnKey(8);
    g->OnKey(0xE025);
    g->OnKey(0x4E00);  // no glyph
    EXPECT_EQ(first->text.size(), 238u);
    // Enter leaves the entry: the gump has no focused element and the caret mark is gone.
    g->OnKey(13);
    EXPECT_EQ(g->focused, nullptr);
    EXPECT_EQ(first->state, 0);

    Click(3, 23);
    EXPECT_EQ(g->focused, limited);
    for (char c : std::string("abcdefg")) {
        g->OnKey(static_cast<uint8_t>(c));
    }
    EXPECT_EQ(limited->text, u"abcde");  // cut to the limit at every drawing
}

TEST_F(GenericGumpTest, DragMovesAndRemembers) {
    CGenericGump* g = Open("{gumppic 0 0 100}{gumppic 90 90 100}");
    // The two pictures span a 100 by 100 image with an empty middle. A point there must miss the
    // gump, so that it does not catch clicks meant for what lies behind it.
    EXPECT_FALSE(g->HitTest(50, 50));  // transparent between its elements
    EXPECT_EQ(FindGumpAt(50 + 50, 60 + 50, nullptr, true), nullptr);
    // Grabs the first picture 2 pixels in and moves by (30, 20), which takes the gump from (50,
    // 60) to (80, 80). The new place is remembered under the gump's id.
    harness.LeftDown(52, 62);
    harness.MoveMouse(52 + 30, 62 + 20);
    harness.Tick();
    harness.LeftUp(52 + 30, 62 + 20);
    EXPECT_EQ(g->x, 80);
    EXPECT_EQ(g->y, 80);
    EXPECT_EQ(GetRememberedGumpPosition(0x2222).x, 80);
}

TEST_F(GenericGumpTest, VirtueItemCaptionAndDoubleClick) {
    controltest::SentPackets sent;
    harness.MakePlayer();
    CGenericGump* g = Open("{gumppic 10 10 108 class=virtuegumpitem hue=2403}");
    harness.MoveMouse(50 + 15, 60 + 15);
    harness.Tick();
    // Hovering gives the gump a caption element, placed right after the picture in the list.
    CGenericGumpElement* caption = g->elements->next;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text, u" Honor");  // row 0, hue +16
    EXPECT_EQ(caption->highlight, 1);
    EXPECT_EQ(caption->art, 2403);
    EXPECT_EQ(caption->width, 33 + 8);  // " Honor": a space of 3 and five glyphs of 6
    // Centred on x 155: half of the width 41, rounded down, is 20.
    EXPECT_EQ(caption->x, 155 - 20);

    harness.Click(50 + 15, 60 + 15);
    // The second click comes 100 ms after the first, close enough to count as a double click,
    // which sends a packet and leaves the gump open.
    harness.clock.Advance(100);
    harness.Click(50 + 15, 60 + 15);
    EXPECT_TRUE(IsOpen(g));
    testkit::ByteWriter w;
    w.U8(0xB1).U16BE(15).U32BE(1).U32BE(461).U32BE(108);
    EXPECT_EQ(sent.Bytes(), w.Take());

    harness.MoveMouse(50 + 300, 60 + 300);
    harness.Tick();
    // Moving away empties the caption but keeps the element, so the pointer taken earlier can
    // still be read.
    EXPECT_EQ(caption->text, u"");
    EXPECT_EQ(caption->width, 0);
}

// Positions come from the packet and the layout as 32-bit numbers. A 0xB0 anywhere in that range
// opens, its frame is drawn by the real gump frame and every screen sum stays in range; a gump
// at an ordinary place still shows where it was put.
TEST_F(GenericGumpTest, PositionsAtTheEndsOfTheIntRangeOpenAndDraw) {
    // The packet's positions are unsigned here, but 0x80000000 stands for the lowest int32_t and
    // 0xFFFFFFF0 for -16. The cases pair extreme gump positions with extreme element positions,
    // where adding the two could leave the range.
    struct Case {
        uint32_t x, y;
        const char* layout;
    } cases[] = {
        {0x7FFFFFF0, 0x7FFFFFF0, "{gumppic 0 0 108}"},
        {0x80000000, 0x80000001, "{gumppic 0 0 100}"},
        {0, 0, "{gumppic 2147483647 2147483647 100}{gumppic -2147483648 0 100}"},
        {0x7FFFFFFF, 0x80000000, "{resizepic 2147483000 -2147483000 9200 200 200}"},
        {0xFFFFFFF0, 0xFFFFFFF0, "{checkertrans -2147483648 2147483647 100 100}"},
    };
    for (const Case& c : cases) {
        testkit::GumpPacketSpec spec;
        spec.serial = 1;
        spec.gumpId = 99;
        spec.x = c.x;
        spec.y = c.y;
        spec.layout = c.layout;
        // Goes through the packet handler instead of Open, so the reading of the 32-bit positions
        // is covered as well.
        HandleGenericGumpPacket(testkit::WriteGenericGumpPacket(spec));
        ASSERT_NE(GetTopLevelGumps(), nullptr) << c.layout;
        harness.Frame();
        harness.MoveMouse(5, 5);
        harness.Tick();
        delete GetTopLevelGumps();
        // The cases share gump id 99, and a place remembered from one would override the packet
        // position of the next.
        ClearSavedGumpPositions();
    }
    testkit::GumpPacketSpec plain;
    plain.x = 30;
    plain.y = 40;
    plain.layout = "{gumppic 5 5 100}";
    HandleGenericGumpPacket(testkit::WriteGenericGumpPacket(plain));
    harness.Frame();
    // The gump at (30, 40) with its picture at (5, 5) first shows at (35, 45). One pixel up and to
    // the left, the world must still be visible.
    EXPECT_EQ(harness.ShownPixel(35, 45), 0x0111);
    EXPECT_EQ(harness.ShownPixel(34, 44), harness.WorldPixel(34, 44));
}

}  // namespace
