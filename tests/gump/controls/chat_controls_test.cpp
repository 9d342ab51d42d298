// The control family: text pane arithmetic, keys, drawing and clicks; the scroll bar's arrows,
// track and thumb; the list popup's size, layout and clicks; tiled strips; forwarding.
#include <string>

#include "chat/translated_chat_line.h"
#include "gfx/draw/colour.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/chat_list_popup.h"
#include "gump/controls/scroll_bar_control.h"
#include "gump/controls/text_pane_control.h"
#include "gump/controls/thumb_gump.h"
#include "gump/controls/tiled_art_control.h"
#include "gump/core/gump_system.h"
#include "platform/input_state.h"
#include "tests/gump/controls/chat_controls_fixture.h"

namespace {

using Triple = RecordingControlWindow::Triple;

std::u16string Wide(std::string_view s) {
    return std::u16string(s.begin(), s.end());
}

uint16_t FramePixel(CGump* g, int32_t x, int32_t y) {
    return g->frames[0].PixelAt(x, y);
}

TEST_F(ChatControlTest, PaneKeepsItsNewestLines) {
    auto* window = new RecordingControlWindow;
    auto* pane = new CTextPaneControl(window, false, false, 1, 7, 0);
    pane->SetRect(0, 0, 100, 36);
    pane->AddLine(u"a", 1, 0, -1, -1, "");
    pane->AddLine(u"b", 1, 0, -1, -1, "");
    ASSERT_EQ(pane->Lines().size(), 1u);
    EXPECT_EQ(pane->Lines().back().text, u"b");
    EXPECT_EQ(pane->maxOffset, -18);
    // Recycling cuts the scroll offset at 0, so the view no longer counts as at the newest line.
    EXPECT_EQ(window->scrolled.back(), (Triple{0, -18, 7}));

    // Recycling while at the bottom keeps the view at the bottom.
    auto* log = new CTextPaneControl(window, false, false, 3, 1, 0);
    log->SetRect(0, 0, 100, 36);
    for (const char16_t* t : {u"1", u"2", u"3", u"4"}) {
        log->AddLine(t, 1, 0, -1, -1, "xyzw");
    }
    EXPECT_EQ(log->Lines().front().text, u"2");
    EXPECT_EQ(log->Lines().front().tag, "xyz");
    EXPECT_EQ(log->maxOffset, 18);
    EXPECT_EQ(log->scrollOffset, 18);
}

TEST_F(ChatControlTest, PaneScrollArithmetic) {
    auto* window = new RecordingControlWindow;
    auto* pane = new CTextPaneControl(window, false, false, 50, 2, 0);
    pane->SetRect(0, 0, 100, 36);
    EXPECT_EQ(pane->maxOffset, -36);
    for (int i = 0; i < 4; ++i) {
        pane->AddLine(u"line", 1, 0, -1, -1, "");
    }
    EXPECT_EQ(pane->maxOffset, 36);
    EXPECT_EQ(pane->scrollOffset, 36);

    // Scrolled up, a new line leaves the view where it is.
    pane->ScrollLine(false);
    EXPECT_EQ(pane->scrollOffset, 18);
    pane->AddLine(u"more", 1, 0, -1, -1, "");
    EXPECT_EQ(pane->maxOffset, 54);
    EXPECT_EQ(pane->scrollOffset, 18);

    // Line steps clamp to 0 .. the maximum offset.
    for (int i = 0; i < 5; ++i) {
        pane->ScrollLine(true);
    }
    EXPECT_EQ(pane->scrollOffset, 54);
    const size_t told = window->scrolled.size();
    pane->ScrollLine(true);
    EXPECT_EQ(window->scrolled.size(), told);  // no change, no notice

    pane->SetScrollPosition(1, 3);
    EXPECT_EQ(pane->scrollOffset, 18);
    EXPECT_EQ(window->scrolled.size(), told);  // the position does not tell the parent
    pane->SetScrollOffset(-5);                 // unclamped
    EXPECT_EQ(pane->scrollOffset, -5);

    pane->RemoveLine(u"more");
    EXPECT_EQ(pane->maxOffset, 36);
    EXPECT_EQ(pane->Lines().size(), 4u);

    // Content that fits: the position changes nothing.
    pane->Clear();
    pane->AddLine(u"one", 1, 0, -1, -1, "");
    EXPECT_EQ(pane->maxOffset, -18);
    pane->SetScrollPosition(1, 2);
    EXPECT_EQ(pane->scrollOffset, 0);
}

TEST_F(ChatControlTest, PaneDrawsFromItsOffset) {
    auto* window = new RecordingControlWindow;
    auto* pane = new CTextPaneControl(window, false, false, 50, 0, 0x0010);
    pane->SetRect(0, 0, 40, 54);
    pane->AddLine(std::u16string(1, kBlock), 0x7C00, 0, -1, -1, "");
    // Laid out with the newest line at the bottom: the block at the last line's top.
    EXPECT_EQ(FramePixel(pane, 2, 36), 0x7C00);
    EXPECT_EQ(FramePixel(pane, 2, 0), 0x0010);
    EXPECT_EQ(FramePixel(pane, 1, 36), 0x0010);  // left of the clip's x 2

    // Scrolled to 0 while the lines do not fill the pane, they show from the top.
    pane->SetScrollOffset(0);
    EXPECT_EQ(FramePixel(pane, 2, 0), 0x7C00);

    g_Use565 = 1;
    pane->Redraw();
    EXPECT_EQ(FramePixel(pane, 2, 0), Convert555To565(0x7C00));
    EXPECT_EQ(FramePixel(pane, 20, 20), Convert555To565(0x0010));
    g_Use565 = 0;

    // A tiled background: the art's own pixels; an art without size becomes colour 0.
    auto* tiled = new CTextPaneControl(window, false, false, 5, 0, -2701);
    tiled->SetRect(0, 0, 8, 8);
    EXPECT_EQ(FramePixel(tiled, 7, 7), 0x0210);
    auto* missing = new CTextPaneControl(window, false, false, 5, 0, -9999);
    missing->SetRect(0, 0, 8, 8);
    EXPECT_EQ(missing->background, 0);
}

TEST_F(ChatControlTest, PaneSelectionColoursAndCaret) {
    auto* window = new RecordingControlWindow;
    auto* pane = new CTextPaneControl(window, false, false, 5, 0, 0);
    pane->SetRect(0, 0, 40, 18);
    pane->AddLine(std::u16string(3, kBlock), 0x0001, 0x0002, 1, 1, "");
    EXPECT_EQ(FramePixel(pane, 2, 0), 0x0001);
    EXPECT_EQ(FramePixel(pane, 5, 0), 0x0002);  // the second block is inside the range
    EXPECT_EQ(FramePixel(pane, 8, 0), 0x0001);

    pane->caret = 1;  // '_' after the first block, drawn white
    pane->Redraw();
    uint16_t below = 0;
    for (int32_t y = 0; y < 18; ++y) {
        below |= FramePixel(pane, 5, y) == 0x7FFF ? 1 : 0;
    }
    EXPECT_TRUE(below);
}

TEST_F(ChatControlTest, EntryKeys) {
    struct Case {
        const char* name;
        std::vector<uint32_t> keys;
        const char* text;
        int32_t caret;
    } cases[] = {
        {"backspace", {8}, "ab", 2},
        {"home then delete", {0xE024, 0xE02E}, "bc", 0},
        {"left, left, type", {0xE025, 0xE025, 'x'}, "axbc", 2},
        {"right stops at the end", {0xE027, 0xE027}, "abc", 3},
        {"up is home, down is end", {0xE026, 'x', 0xE028, 'y'}, "xabcy", 5},
        {"backspace at the start", {0xE024, 8}, "abc", 0},
        {"left stops at 0", {0xE024, 0xE025}, "abc", 0},
        {"delete at the end", {0xE02E}, "abc", 3},
        {"tab is not taken", {9}, "abc", 3},
        {"no glyph, no character", {0x4E00}, "abc", 3},
    };
    for (const Case& c : cases) {
        auto* window = new RecordingControlWindow;
        auto* pane = new CTextPaneControl(window, false, false, 5, 0, 0);
        pane->SetRect(0, 0, 200, 18);
        pane->AddLine(u"abc", 1, 0, -1, -1, "");
        pane->BeginEdit();
        for (uint32_t k : c.keys) {
            pane->OnKey(k);
        }
        EXPECT_EQ(pane->GetEditText(), Wide(c.text)) << c.name;
        EXPECT_EQ(pane->caret, c.caret) << c.name;
        delete window;
    }

    // The line takes characters while it holds at most 1022.
    auto* window = new RecordingControlWindow;
    auto* pane = new CTextPaneControl(window, false, false, 5, 0, 0);
    pane->SetRect(0, 0, 200, 18);
    pane->AddLine(std::u16string(1022, u'a'), 1, 0, -1, -1, "");
    pane->BeginEdit();
    pane->OnKey('b');
    EXPECT_EQ(pane->GetEditText().size(), 1023u);
    pane->OnKey('c');
    EXPECT_EQ(pane->GetEditText().size(), 1023u);
    EXPECT_EQ(pane->GetEditText().back(), u'b');
}

TEST_F(ChatControlTest, EnterSubmitsAndDollarSubmitsAtOnce) {
    auto* window = new RecordingControlWindow;
    auto* pane = new CTextPaneControl(window, false, false, 5, 0, 0);
    pane->SetRect(0, 0, 200, 36);
    pane->AddLine(u"", 0x0042, 0x0043, -1, -1, "");
    pane->BeginEdit();
    pane->OnKey('h');
    pane->OnKey(13);
    EXPECT_EQ(window->submits, (std::vector<std::u16string>{u"h"}));
    ASSERT_EQ(pane->Lines().size(), 2u);
    EXPECT_EQ(pane->GetEditText(), u"");
    EXPECT_EQ(pane->Lines().back().colour, 0x0042);
    EXPECT_EQ(pane->caret, 0);

    window->acceptSubmit = false;
    pane->SetEditText(u"/join x$");
    EXPECT_EQ(window->submits.back(), u"/join x");
    EXPECT_EQ(pane->GetEditText(), u"/join x");  // refused: no new line
    EXPECT_EQ(pane->Lines().size(), 2u);

    window->acceptSubmit = true;
    pane->SetEditText(u"ab");
    pane->AppendEditText(u"cd$");
    EXPECT_EQ(window->submits.back(), u"abcd");
    EXPECT_EQ(pane->GetEditText(), u"");
    EXPECT_EQ(pane->GetEditTextWidth(), 0);
    window->scrolled.clear();
    pane->SetEditText(u"xy");
    EXPECT_EQ(pane->GetEditTextWidth(), 16);
    // A changed entry line moves the view to it, and the window hears of it.
    ASSERT_FALSE(window->scrolled.empty());
    EXPECT_EQ(window->scrolled.back(), (Triple{pane->maxOffset, pane->maxOffset, 0}));

    // Escape drops the focus, which hides the caret.
    SetKeyboardFocus(pane);
    pane->OnKey(27);
    EXPECT_EQ(GetKeyboardFocus(), nullptr);
    EXPECT_EQ(pane->caret, -1);
}

TEST_F(ChatControlTest, SelectablePaneReportsTheLineUnderTheMouse) {
    auto* window = new RecordingControlWindow(300, 200, 50, 40);
    auto* pane = new CTextPaneControl(window, false, true, 5, 0, 0x0010);
    pane->SetRect(10, 20, 100, 54);
    pane->AddLine(u"one", 1, 0, -1, -1, "");
    pane->AddLine(u"two", 1, 0, -1, -1, "");
    // Bottom-aligned: "one" from 18 to 36, "two" from 36 to 54 in the pane.
    platform::SetPointerPosition(50 + 10 + 5, 40 + 20 + 20);
    int32_t top = -1;
    const PaneLine* line = pane->LineAtMouse(&top);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text, u"one");
    EXPECT_EQ(top, 18);
    platform::SetPointerPosition(50 + 10 + 5, 40 + 20 + 5);
    EXPECT_EQ(pane->LineAtMouse(), nullptr);  // above the lines

    harness.MoveMouse(50 + 10 + 5, 40 + 20 + 40);
    pane->Redraw();
    // The band of "two" is inverted: the background 0x0010 becomes its complement.
    EXPECT_EQ(FramePixel(pane, 50, 40), static_cast<uint16_t>(~0x0010 & 0x7FFF));
    EXPECT_EQ(FramePixel(pane, 50, 30), 0x0010);
    EXPECT_EQ(FramePixel(pane, 1, 40), 0x0010);  // outside the clip's columns
    g_Use565 = 1;
    pane->Redraw();
    EXPECT_EQ(FramePixel(pane, 50, 40), static_cast<uint16_t>(~0x0010 & 0xFFFF));
    g_Use565 = 0;

    harness.Click(50 + 10 + 5, 40 + 20 + 40);
    EXPECT_EQ(window->events, (std::vector<std::u16string>{u"two"}));
    EXPECT_EQ(window->lastSender, pane);
    EXPECT_EQ(GetCapturedGump(), nullptr);
    EXPECT_TRUE(window->presses.empty());  // a selectable pane keeps its clicks
}

TEST_F(ChatControlTest, ControlsPassTheMouseToTheirWindow) {
    auto* window = new RecordingControlWindow(300, 200, 50, 40);
    auto* pane = new CTextPaneControl(window, false, false, 5, 0, 0);
    pane->SetRect(10, 20, 100, 54);
    harness.Click(50 + 10 + 3, 40 + 20 + 4);
    EXPECT_EQ(window->presses, (std::vector<Triple>{{13, 24, 0}}));
    EXPECT_EQ(window->releases, (std::vector<Triple>{{13, 24, 0}}));
    EXPECT_EQ(pane->GetToolTipString(0, 0), CWString(u"window tip"));
}

TEST_F(ChatControlTest, TiledStrip) {
    auto* window = new RecordingControlWindow;
    auto* strip = new CTiledArtControl(window);
    strip->SetTiled(false, 2700, 5, 6, 10);
    EXPECT_EQ(strip->x, 5);
    EXPECT_EQ(strip->width, 10);
    EXPECT_EQ(strip->height, 3);
    std::string row;
    for (int32_t x = 0; x < 10; ++x) {
        row += static_cast<char>('0' + (FramePixel(strip, x, 1) - 0x0200));
    }
    EXPECT_EQ(row, "0123012301");
    strip->SetTiled(true, 2701, 0, 0, 9);
    EXPECT_EQ(strip->width, 3);
    EXPECT_EQ(strip->height, 9);
    EXPECT_EQ(FramePixel(strip, 2, 8), 0x0210);
}

class ScrollBarControlTest : public ChatControlTest {
protected:
    void SetUp() override {
        ChatControlTest::SetUp();
        window = new RecordingControlWindow(100, 200, 20, 30);
        bar = new CScrollBarControl(window);
        bar->SetRect(40, 0, 100);
    }
    // A screen point of the bar.
    void Press(int32_t y) { harness.LeftDown(20 + 40 + 5, 30 + y); }

    RecordingControlWindow* window = nullptr;
    CScrollBarControl* bar = nullptr;
};

TEST_F(ScrollBarControlTest, Layout) {
    EXPECT_EQ(bar->width, 10);
    EXPECT_EQ(bar->downArrow->y, 90);
    EXPECT_EQ(bar->thumb->y, 10);  // the top of the track
    EXPECT_EQ(FramePixel(bar, 0, 5), 0x0101);
    bar->SetPosition(5, 0);  // range 0 counts as 1: the end of the travel
    EXPECT_EQ(bar->thumb->y, 70);
    bar->SetPosition(30, 60);
    EXPECT_EQ(bar->thumb->y, 40);
}

TEST_F(ScrollBarControlTest, ArrowsStepAndRepeatWhileHeld) {
    harness.LeftDown(20 + 40 + 5, 30 + 95);  // the down arrow
    EXPECT_EQ(window->lineSteps, (std::vector<int32_t>{1}));
    for (int i = 0; i < 10; ++i) {
        harness.Tick();
    }
    const size_t held = window->lineSteps.size();
    EXPECT_GT(held, 1u);
    harness.LeftUp(20 + 40 + 5, 30 + 95);
    harness.Tick();
    harness.Tick();
    EXPECT_EQ(window->lineSteps.size(), held);

    window->lineSteps.clear();
    harness.Click(20 + 40 + 5, 30 + 5);  // the up arrow
    EXPECT_EQ(window->lineSteps, (std::vector<int32_t>{0}));
}

TEST_F(ScrollBarControlTest, TrackPressPicksTheArrowOnItsSide) {
    bar->SetPosition(50, 100);  // thumb at 40
    Press(75);                  // below the thumb
    EXPECT_EQ(window->lineSteps, (std::vector<int32_t>{1}));
    EXPECT_EQ(bar->heldArrow, bar->downArrow);
    for (int i = 0; i < 10; ++i) {
        harness.Tick();
    }
    EXPECT_GT(window->lineSteps.size(), 1u);
    EXPECT_EQ(window->lineSteps.back(), 1);
    harness.LeftUp(20 + 40 + 5, 30 + 75);
    EXPECT_EQ(bar->trackHeld, 0);
    EXPECT_EQ(GetCapturedGump(), nullptr);

    window->lineSteps.clear();
    Press(20);  // above the thumb
    EXPECT_EQ(window->lineSteps, (std::vector<int32_t>{0}));
    harness.LeftUp(20 + 40 + 5, 30 + 20);
}

TEST_F(ScrollBarControlTest, ThumbDragReachesTheWindow) {
    harness.LeftDown(20 + 40 + 5, 30 + 15);  // on the thumb
    harness.MoveMouse(20 + 40 + 5, 30 + 35);
    harness.Tick();
    ASSERT_FALSE(window->thumbMoves.empty());
    EXPECT_EQ(window->thumbMoves.back(), (Triple{20, 60, 0}));
    harness.LeftUp(20 + 40 + 5, 30 + 35);
}

TEST_F(ChatControlTest, ListPopupSizeAndLayout) {
    auto* window = new RecordingControlWindow(400, 400);
    std::vector<std::u16string> texts;
    std::vector<ChatListItem> items;
    for (int i = 0; i < 30; ++i) {
        texts.push_back(i == 3 ? u"conference" : u"c" + Wide(std::to_string(i)));
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        items.push_back({texts[i], static_cast<int32_t>(i)});
    }
    auto* popup = new CChatListPopup(window, items, 0x0010);
    // Eleven lines of 18 between the edges; the widest text with both sides, the bar and 4.
    EXPECT_EQ(popup->height, 2 * (3 + 9 * 11));
    EXPECT_EQ(popup->width, 60 + 2 * 3 + 10 + 4);
    EXPECT_EQ(popup->list->Lines().size(), 30u);
    EXPECT_EQ(popup->list->scrollOffset, 0);
    EXPECT_EQ(popup->list->x, 13);
    EXPECT_EQ(popup->list->width, 80 - 6 - 10);
    EXPECT_EQ(popup->scrollBar->height, popup->height - 6);
    EXPECT_EQ(popup->bottomEdge->y, popup->height - 3);
    EXPECT_EQ(popup->rightEdge->x, 80 - 3);
    EXPECT_EQ(popup->list->Lines().front().colour, 0x7FFF);

    // Two items: still room for the arrows and the thumb.
    auto* small = new CChatListPopup(window, std::span(items).first(2), 0);
    EXPECT_EQ(small->height, 20 + 2 * 3 + 2 * 10);

    // Cut to a window that shrinks.
    window->height = 100;
    popup->FitToParent();
    EXPECT_EQ(popup->height, 100 - 10 - 3);
    EXPECT_EQ(popup->list->height, 100 - 10 - 3 - 6);
}

TEST_F(ChatControlTest, ListPopupReportsClicksAndClosesOnRightClick) {
    auto* window = new RecordingControlWindow(400, 400);
    const std::u16string a = u"alpha", b = u"beta";
    const ChatListItem items[] = {{a, 1}, {b, 2}};
    auto* popup = new CChatListPopup(window, items, 0);
    popup->x = 100;
    popup->y = 50;
    // Scrolled to the top: "beta" is the second line, 18 to 36 below the top edge.
    harness.Click(100 + 20, 50 + 3 + 25);
    EXPECT_EQ(window->events, (std::vector<std::u16string>{u"beta"}));
    EXPECT_EQ(window->lastSender, popup);

    EXPECT_FALSE(popup->HitTest(-1, -1));
    EXPECT_TRUE(popup->HitTest(1, 1));
    harness.RightDown(100 + 20, 50 + 3 + 5);
    harness.RightUp(100 + 20, 50 + 3 + 5);
    EXPECT_EQ(window->firstChild, nullptr);
}

TEST_F(ChatControlTest, TranslatedChatLine) {
    auto* window = new RecordingControlWindow;
    auto* pane = new CTextPaneControl(window, false, false, 5, 0, 0);
    pane->SetRect(0, 0, 200, 36);
    AddTranslatedChatLine(pane, u"Bob", u"hello");
    AddTranslatedChatLine(pane, u"", u"alone");
    AddTranslatedChatLine(pane, u"", u"");
    ASSERT_EQ(pane->Lines().size(), 2u);
    EXPECT_EQ(pane->Lines()[0].text, u"Bob: hello");
    EXPECT_EQ(pane->Lines()[0].colour, 0x1234);
    EXPECT_EQ(pane->Lines()[1].text, u"alone");
}

}  // namespace
