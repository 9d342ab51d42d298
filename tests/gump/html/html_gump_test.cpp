// The HTML widget: editing keys, scrolling, links, moving and resizing, frames and presses.
#include "gump/html/html_gump.h"

#include <string>
#include <vector>

#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_system.h"
#include "platform/input_state.h"
#include "platform/process.h"
#include "tests/gump/controls/chat_controls_fixture.h"

namespace {

// Drives the HTML widget as a control inside a recording window, through direct key and scroll
// calls and through real mouse input, and checks its text, caret, scrolling, pixels and what
// reaches the parent. Make builds a widget at a fixed place in the window and Click uses that
// place to turn widget points into screen points. Modifier keys are global state that the widget
// reads while it handles a key, so tests set them before the call and release them afterwards.
std::u16string Wide(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

// Frameless, no scroll bar, plain text: the text area is the whole widget.
constexpr uint32_t kPlainEdit = kHtmlNoFrame | kHtmlNoScrollBar | kHtmlPlainText;

// The window stands at (20, 30) and Make puts the widget at (10, 10) inside it, so the widget's
// corner is at (30, 40) on the screen. The mouse tests count from there.
class HtmlGumpTest : public ChatControlTest {
protected:
    void SetUp() override {
        ChatControlTest::SetUp();
        InitHtmlGumps();
        window = new RecordingControlWindow(300, 200, 20, 30);
    }
    void TearDown() override {
        // The link test installs a starter that refers to one of its local variables, so it must
        // not remain after the test.
        platform::SetProgramStarter(nullptr);
        ShutdownHtmlGumps();
        ChatControlTest::TearDown();
    }
    // The widget gets the number 5, which the window records when the widget reports a press.
    CHtmlGump* Make(uint32_t flags, std::u16string_view text, int32_t w = 100, int32_t h = 40) {
        auto* g = new CHtmlGump(window, 5, flags, 0, true);
        g->SetRect(10, 10, w, h);
        g->SetText(text, 0x7FFF);
        return g;
    }
    // A screen point of the widget made by Make.
    void Click(int32_t x, int32_t y) { harness.Click(20 + 10 + x, 30 + 10 + y); }

    RecordingControlWindow* window = nullptr;
};

// Each case sets the text, caret and selection end, sends the keys and compares all three
// afterwards. Equal caret and selection end mean nothing is selected, and -1 means no caret. Shift
// moves only the selection end. In the cut case "ab" leaves "abc", End puts the caret after the
// "c", and Shift+Insert pastes to make "cab" with the caret at 3.
TEST_F(HtmlGumpTest, EditingKeys) {
    struct Key {
        uint32_t code;
        bool shift = false;
    };
    struct Case {
        const char* name;
        uint32_t flags;
        const char* text;
        int32_t caret, selection;
        std::vector<Key> keys;
        const char* after;
        int32_t caretAfter, selectionAfter;
    } cases[] = {
        {"right", kPlainEdit, "abc", 1, 1, {{0xE027}}, "abc", 2, 2},
        {"shift right moves the selection end",
         kPlainEdit,
         "abc",
         1,
         1,
         {{0xE027, true}},
         "abc",
         1,
         2},
        {"left stops at 0", kPlainEdit, "abc", 0, 0, {{0xE025}}, "abc", 0, 0},
        {"shift left", kPlainEdit, "abc", 1, 1, {{0xE025, true}}, "abc", 1, 0},
        {"home", kPlainEdit, "abc", 2, 2, {{0xE024}}, "abc", 0, 0},
        {"shift end", kPlainEdit, "abc", 1, 1, {{0xE023, true}}, "abc", 1, 3},
        {"backspace", kPlainEdit, "abc", 2, 2, {{8}}, "ac", 1, 1},
        {"backspace at 0", kPlainEdit, "abc", 0, 0, {{8}}, "abc", 0, 0},
        {"backspace takes the selection", kPlainEdit, "abc", 0, 2, {{8}}, "c", 0, 0},
        {"delete", kPlainEdit, "abc", 1, 1, {{0xE02E}}, "ac", 1, 1},
        {"cut, then paste at the end",
         kPlainEdit,
         "abc",
         0,
         2,
         {{0xE02E, true}, {0xE023}, {0xE02D, true}},
         "cab",
         3,
         3},
        {"insert without shift does nothing", kPlainEdit, "abc", 0, 2, {{0xE02D}}, "abc", 0, 2},
        {"typing replaces the selection", kPlainEdit, "abc", 1, 3, {{'x'}}, "ax", 2, 2},
        {"tab inserts four spaces", kPlainEdit, "ab", 1, 1, {{9}}, "a    b", 5, 5},
        {"enter inserts a line feed", kPlainEdit, "ab", 1, 1, {{13}}, "a\nb", 2, 2},
        {"down, by the caret's own x", kPlainEdit, "ab\ncd", 1, 1, {{0xE028}}, "ab\ncd", 4, 4},
        {"up again", kPlainEdit, "ab\ncd", 4, 4, {{0xE026}}, "ab\ncd", 1, 1},
        {"shift down", kPlainEdit, "ab\ncd", 1, 1, {{0xE028, true}}, "ab\ncd", 1, 4},
        {"single line refuses enter", kPlainEdit | kHtmlSingleLine, "ab", 1, 1, {{13}}, "ab", 1, 1},
        {"single line refuses up",
         kPlainEdit | kHtmlSingleLine,
         "ab",
         1,
         1,
         {{0xE026}},
         "ab",
         1,
         1},
        {"read-only refuses all",
         kPlainEdit | kHtmlReadOnly,
         "ab",
         1,
         1,
         {{'x'}, {8}, {0xE027}, {0xE02E}},
         "ab",
         1,
         1},
        {"no glyph, no character", kPlainEdit, "ab", 1, 1, {{0x4E00}}, "ab", 1, 1},
        {"no caret, no movement", kPlainEdit, "ab", -1, -1, {{0xE027}, {0xE023}}, "ab", -1, -1},
        {"escape drops the caret", kPlainEdit, "ab", 1, 1, {{27}}, "ab", -1, -1},
    };
    for (const Case& c : cases) {
        CHtmlGump* g = Make(c.flags, Wide(c.text));
        // Text given to Make starts as a hint that is not yet the user's own. Clearing the mark
        // makes it ordinary text for the keys to edit.
        g->placeholder = 0;
        g->caret = c.caret;
        g->selectionEnd = c.selection;
        for (const Key& k : c.keys) {
            // OnKey receives only the key code and looks up Shift itself, so the key state has to
            // be set before each call.
            platform::SetKeyDown(platform::kVkShift, k.shift);
            g->OnKey(k.code);
        }
        platform::SetKeyDown(platform::kVkShift, false);
        EXPECT_EQ(g->EditText(), Wide(c.after)) << c.name;
        EXPECT_EQ(g->caret, c.caretAfter) << c.name;
        EXPECT_EQ(g->selectionEnd, c.selectionAfter) << c.name;
        delete g;
    }

    // Shift does not count while Ctrl is held.
    CHtmlGump* g = Make(kPlainEdit, u"abc");
    g->caret = g->selectionEnd = 1;
    platform::SetKeyDown(platform::kVkShift, true);
    platform::SetKeyDown(platform::kVkControl, true);
    g->OnKey(0xE027);
    platform::SetKeyDown(platform::kVkShift, false);
    platform::SetKeyDown(platform::kVkControl, false);
    EXPECT_EQ(g->caret, 2);
    EXPECT_EQ(g->selectionEnd, 2);

    // Tab goes to the parent when the widget says so.
    g->tabToParent = 1;
    g->OnKey(9);
    EXPECT_EQ(window->tabs, 1);
    EXPECT_EQ(g->EditText(), u"abc");
}

TEST_F(HtmlGumpTest, InsertionLimits) {
    CHtmlGump* single = Make(kPlainEdit | kHtmlSingleLine, std::u16string(100, u'a'));
    single->caret = single->selectionEnd = 100;
    // The limit looks at the length before the insertion: at 100 a character is still accepted, at
    // 101 it is refused.
    single->OnKey('b');
    EXPECT_EQ(single->EditText().size(), 101u);  // the 101st character still goes in
    single->OnKey('c');
    EXPECT_EQ(single->EditText().size(), 101u);
    CHtmlGump* paste = Make(kPlainEdit | kHtmlSingleLine, std::u16string(100, u'a'));
    paste->caret = paste->selectionEnd = 200;  // beyond the end: taken to the end
    paste->InsertText(u"0123456789");
    // The same check lets a whole paste of 10 in, because the text was still at 100 when it began.
    EXPECT_EQ(paste->EditText().size(), 110u);  // a paste may pass the limit once
    EXPECT_EQ(paste->caret, 110);

    // The text without the single-line flag has a much higher limit, and at 30001 characters a
    // further key changes nothing.
    CHtmlGump* big = Make(kPlainEdit, std::u16string(30001, u'a'));
    big->caret = big->selectionEnd = 0;
    big->OnKey('b');
    EXPECT_EQ(big->EditText().size(), 30001u);
}

TEST_F(HtmlGumpTest, ScrollsByWheelLineAndBar) {
    std::u16string text;
    for (int i = 1; i <= 10; ++i) {
        text += (i > 1 ? u"\n" : u"") + Wide(std::to_string(i));
    }
    CHtmlGump* g = Make(kHtmlReadOnly | kHtmlPlainText, text, 100, 60);
    // Frame arts 4 wide and high, the bar 10 wide: the text area is 4..86 by 4..56.
    EXPECT_EQ(g->textArea.left, 4);
    EXPECT_EQ(g->textArea.top, 4);
    // The width of 100 less the bar's 10 and the right frame art's 4.
    EXPECT_EQ(g->textArea.right, 86);
    EXPECT_EQ(g->textArea.bottom, 56);
    // Ten lines of 18 make 180, of which the area shows 52, so the text can scroll by 128.
    EXPECT_EQ(g->scrollRange, 180 - 52);
    // One notch scrolls 10 pixels. Three notches back would give -20, which stops at 0.
    g->OnMouseWheel(0, 0, -1);
    EXPECT_EQ(g->scrollOffset, 10);
    g->OnMouseWheel(0, 0, 3);
    EXPECT_EQ(g->scrollOffset, 0);
    g->ScrollLine(true);
    EXPECT_EQ(g->scrollOffset, 18);
    // Eleven lines down would be 198, so the offset stops at the range and the bar's thumb stands
    // at its own lowest place.
    for (int i = 0; i < 10; ++i) {
        g->ScrollLine(true);
    }
    EXPECT_EQ(g->scrollOffset, 128);
    EXPECT_EQ(g->scrollBar->thumb->y, g->scrollBar->thumb->maxY);
    // The position is a fraction: 1 of 2 is half of 128. The click on the arrow then adds one
    // line, 64 + 18 = 82.
    g->SetScrollPosition(1, 2);
    EXPECT_EQ(g->scrollOffset, 64);

    // The bar's down arrow steps a line.
    Click(100 - 10 + 5, 60 - 5);
    EXPECT_EQ(g->scrollOffset, 82);
}

TEST_F(HtmlGumpTest, AnchorScrollsToTheRange) {
    CHtmlGump* g = Make(kHtmlNoFrame | kHtmlNoScrollBar | kHtmlReadOnly,
                        u"<A HREF=\"#end\">go</A><BR><BR><BR><BR><BR><A NAME=\"end\">x</A>");
    // Five breaks make six lines of 18, or 108 pixels, less the widget's height of 40. The anchor
    // on the sixth line is at 5 x 18 = 90, past the 68 that can be scrolled.
    EXPECT_EQ(g->scrollRange, 108 - 40);
    Click(3, 5);
    EXPECT_EQ(g->scrollOffset, 68);  // the anchor is at 90, the range ends first
}

TEST_F(HtmlGumpTest, LinksOpenOnlyWebAddresses) {
    std::vector<std::vector<std::string>> started;
    // Records the command line and reports success, so no browser starts during the test.
    platform::SetProgramStarter([&](const std::vector<std::string>& argv, const std::string&) {
        started.push_back(argv);
        return platform::StartResult::Started;
    });
    CHtmlGump* g = Make(kHtmlNoFrame | kHtmlNoScrollBar,
                        u"<A HREF=\"http://example.com/\u00E4 x\">a</A> <A HREF=\"file:///etc\">"
                        u"b</A> <A INT HREF=\"chat\">c</A>");
    g->caret = g->selectionEnd = 0;
    // Glyphs are 6 wide and the space 3, so the three links begin at x 0, 9 and 18, and the clicks
    // at 2, 11 and 20 hit one each.
    Click(2, 5);
    ASSERT_EQ(started.size(), 1u);
    // The letter outside ASCII becomes its two UTF-8 bytes in percent form, while the space is
    // passed on as it is.
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "http://example.com/%C3%A4 x"}));
    // Following the link also drops the caret that was set before the click.
    EXPECT_EQ(g->caret, -1);
    Click(11, 5);  // not a web address: nothing starts, no box
    Click(20, 5);  // internal: a GM chat line, no browser
    EXPECT_EQ(started.size(), 1u);
    // A refused link must not put up a message box either, so no waiting gump may be among the
    // open ones.
    for (CGump* t = GetTopLevelGumps(); t; t = t->nextSibling) {
        EXPECT_FALSE(t->IsWaitingGump());
    }
}

TEST_F(HtmlGumpTest, MovesAndResizes) {
    CHtmlGump* g = Make(kPlainEdit | kHtmlReadOnly, u"x");
    g->resizable = 1;
    platform::SetKeyDown(platform::kVkShift, true);
    // With Shift held, dragging a resizable widget changes its size instead of its place.
    harness.LeftDown(30 + 50, 40 + 20);
    harness.MoveMouse(30 + 50 - 80, 40 + 20);  // 20 wide: below 30, ignored
    harness.Tick();
    EXPECT_EQ(g->width, 100);
    // The change counts from the point of the press, not from the ignored move: 100 + 20 wide and
    // 40 + 10 high.
    harness.MoveMouse(30 + 50 + 20, 40 + 20 + 10);
    harness.Tick();
    EXPECT_EQ(g->width, 120);
    EXPECT_EQ(g->height, 50);
    harness.LeftUp(30 + 70, 40 + 30);
    platform::SetKeyDown(platform::kVkShift, false);
    EXPECT_EQ(GetHtmlGumpPlace().width, 120);
    EXPECT_EQ(GetHtmlGumpPlace().height, 50);

    // Without Shift the same drag moves the widget from (10, 10) by (6, 7). Like the new size, the
    // new place is stored for later.
    g->movable = 1;
    harness.LeftDown(30 + 5, 40 + 5);
    harness.MoveMouse(30 + 5 + 6, 40 + 5 + 7);
    harness.Tick();
    harness.LeftUp(30 + 5 + 6, 40 + 5 + 7);
    EXPECT_EQ(g->x, 16);
    EXPECT_EQ(g->y, 17);
    EXPECT_EQ(GetHtmlGumpPlace().x, 16);
    EXPECT_EQ(GetHtmlGumpPlace().y, 17);
}

TEST_F(HtmlGumpTest, FramesAndBackgrounds) {
    // Each of the nine frame parts has its own colour, so a pixel shows which part covers it. The
    // frame is 60 - 10 = 50 wide, and its 4-pixel corner on the right covers x 46 to 49.
    CHtmlGump* set3000 = Make(kHtmlReadOnly | kHtmlFrameSet3000, u"", 60, 40);
    const GumpFrame& f = set3000->frames[0];
    EXPECT_EQ(f.PixelAt(0, 0), 0x0900);
    EXPECT_EQ(f.PixelAt(10, 1), 0x0901);
    EXPECT_EQ(f.PixelAt(48, 0), 0x0902);  // the frame ends before the 10-wide scroll bar
    EXPECT_EQ(f.PixelAt(1, 20), 0x0903);
    EXPECT_EQ(f.PixelAt(20, 20), 0x0904);
    EXPECT_EQ(f.PixelAt(47, 38), 0x0908);
    EXPECT_EQ(f.PixelAt(20, 37), 0x0907);

    CHtmlGump* set3500 = Make(kHtmlReadOnly, u"", 60, 40);
    EXPECT_EQ(set3500->frames[0].PixelAt(0, 0), 0x0800);
    EXPECT_NE(set3500->scrollBar, nullptr);
    // The single-line flag alone also selects the frame set that begins at 3000.
    EXPECT_EQ(Make(kHtmlSingleLine, u"")->frameArts[0], 3000);

    // With no frame, background or bar, the body colour fills the widget to its last pixel. Full
    // blue is the low five bits of a 15-bit colour, 0x001F.
    CHtmlGump* bare = Make(0x2082 | kHtmlNoScrollBar, u"<BODY BGCOLOR=#0000FF>", 60, 40);
    EXPECT_EQ(bare->scrollBar, nullptr);
    EXPECT_EQ(bare->frames[0].PixelAt(0, 0), 0x001F);
    EXPECT_EQ(bare->frames[0].PixelAt(59, 39), 0x001F);

    bare->highlighted = 1;
    // The field is set directly, so the frame has to be drawn again by hand. Highlighting inverts
    // the 15 colour bits, turning 0x001F into 0x7FE0.
    bare->Redraw();
    EXPECT_EQ(bare->frames[0].PixelAt(0, 0), static_cast<uint16_t>(~0x001F & 0x7FFF));
}

TEST_F(HtmlGumpTest, PressesEditAndReport) {
    CHtmlGump* g = Make(kPlainEdit, u"hint");
    // The first press on a widget that still shows its hint empties the text, puts the caret at 0
    // and takes the keyboard focus.
    Click(7, 5);
    EXPECT_EQ(g->placeholder, 0);
    EXPECT_EQ(g->EditText(), u"");
    EXPECT_EQ(g->caret, 0);
    EXPECT_EQ(GetKeyboardFocus(), g);
    g->OnKey('a');
    g->OnKey('b');
    g->OnKey(27);
    EXPECT_EQ(g->caret, -1);
    Click(7, 5);  // back at the clicked character
    // The first glyph covers 6 pixels, so x 7 falls on the second character and the caret goes
    // before it.
    EXPECT_EQ(g->caret, 1);
    EXPECT_EQ(window->presses.size(), 2u);  // the press also reaches the window

    // Lies at the same place as the first widget and on top of it, so this click reaches the new
    // one, and the window receives its number.
    CHtmlGump* reporting = Make(kPlainEdit | kHtmlReadOnly | kHtmlReportPresses, u"r");
    Click(3, 3);
    EXPECT_EQ(window->buttons, (std::vector<int32_t>{5}));
    (void)reporting;
}

// Characters outside ASCII are written as the percent form of their UTF-8 bytes, two for the first
// and three for the second, while the address's own punctuation stays unchanged.
TEST(HtmlLinkAddress, EncodesWhatIsNotAscii) {
    EXPECT_EQ(HtmlLinkAddress(u"https://a.b/c?d=e"), "https://a.b/c?d=e");
    EXPECT_EQ(HtmlLinkAddress(u"http://x/\u00E9\u4E2D"), "http://x/%C3%A9%E4%B8%AD");
}

}  // namespace
