// The pop-up lists and the edit lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gfx/draw/colour.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/edit_list.h"
#include "gump/controls/input_control.h"
#include "gump/controls/list_box.h"
#include "gump/controls/text_field.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/frame_buffer.h"
#include "tests/gump/controls/control_fixture.h"

namespace {

using controltest::ControlTest;
using controltest::RecordingWindow;

// The pieces are numbered 700 to 704. The ends are 5 high and a middle piece is 14, the height of
// one row, so a list of n rows measures 10 + 14 * n.
constexpr int32_t kStrip = 700;  // top, three middles, bottom: 40 wide
constexpr int32_t kDropFrame = 800;
constexpr int32_t kEditArt = 900;

// The fixture puts a drop-down field into a recording window. Tests open lists beside it, set the
// field as their target, and read the field and the window's counters to see what a choice did.
class ListTest : public ControlTest {
protected:
    void SetUp() override {
        harness.AddSolidGumpArt(kStrip, 40, 5, 0x0701);
        for (int32_t i = 1; i <= 3; ++i) {
            // Each middle piece has its own colour, 0x0702 to 0x0704, so a pixel of a list tells
            // which piece lies under a row.
            harness.AddSolidGumpArt(kStrip + i, 40, 14, static_cast<uint16_t>(0x0701 + i));
        }
        harness.AddSolidGumpArt(kStrip + 4, 40, 5, 0x0705);
        for (int32_t i = 0; i < 9; ++i) {
            harness.AddSolidGumpArt(kDropFrame + i, 2, 2, 0x0800);
        }
        harness.AddSolidGumpArt(5109, 4, 14, 0x0001);
        harness.AddSolidGumpArt(5110, 4, 14, 0x0001);
        harness.AddSolidGumpArt(kEditArt - 1, 160, 120, 0x0899);
        harness.AddSolidGumpArt(kEditArt, 160, 120, 0x0900);
        harness.AddSolidGumpArt(kEditArt + 1, 160, 120, 0x0901);
        harness.AddSolidGumpArt(5031, 10, 16, 0x0531);
        for (int32_t art = 2435; art <= 2438; ++art) {
            // These arts carry their own number as colour, which lets
            // TheHoveredRowIsLightenedAndScrollMarksShow name the art it finds.
            harness.AddSolidGumpArt(art, 8, 8, static_cast<uint16_t>(art));
        }
        OpenData();
        window = new RecordingWindow(400, 300);
        field = new InputControl(10, 10, 0, InputControl::Size{100, 20}, kFieldDropDown, 40, 1, 1,
                                 false, true, false);
        // The field must be a child of the window, since a changed choice is reported to its
        // parent and counted there.
        field->Link(window);
        field->number = 2;
        field->SetText("two");
    }

    RecordingWindow* window = nullptr;
    InputControl* field = nullptr;
};

TEST_F(ListTest, ItemsAreCappedCutAndWidenTheList) {
    // The list starts above the screen. The first item makes it 10 + 14 = 24 high and moves y to
    // 0.
    auto* list = new ListBoxControl(100, -20, kStrip, 0, 0, 1, 1, 0);
    EXPECT_EQ(list->width, 40);
    EXPECT_EQ(list->height, 10);
    list->AddItem(1, "ab");
    EXPECT_EQ(list->height, 24);
    EXPECT_EQ(list->y, 0);
    list->AddItem(2, std::string(50, 'x'));  // cut to 40 characters: 240 pixels
    EXPECT_EQ(std::string(list->names[1]), std::string(40, 'x'));
    // 240 pixels of text plus 12 of margin. The list grows by 252 - 40 = 212 and x moves left by
    // half of that, 106, so it stays centred on its old place even when x becomes negative.
    EXPECT_EQ(list->width, 252);
    EXPECT_EQ(list->x, 100 - 106);
    // With the two items above, 160 are offered in all; those past the capacity are dropped
    // without harm.
    for (int32_t i = 2; i < 160; ++i) {
        list->AddItem(i, "n");
    }
    EXPECT_EQ(list->count, kListItemCapacity);
    delete list;

    // With a row limit the list stops growing past it and scrolls instead.
    auto* rows = new ListBoxControl(0, 0, kStrip, 0, 0, 1, 1, 2);
    for (int32_t i = 0; i < 5; ++i) {
        rows->AddItem(i, "n");
    }
    // The last constructor argument is the row limit, here 2: five items still give the height of
    // two rows.
    EXPECT_EQ(rows->height, 10 + 2 * kListRowHeight);
    delete rows;
}

TEST_F(ListTest, AListBoxChoosesOnReleaseAndAReleaseOutsideCancels) {
    struct Case {
        const char* name;
        int32_t releaseY;
        int32_t wantNumber;
        const char* wantText;
        int wantChanged;
    };
    // The first release is past the 5-pixel top piece and the first 14-pixel row, 3 pixels into
    // the second. The second, at 200, is far below the list, whose height is 10 + 2 * 14 = 38.
    for (const Case& c : {Case{"second row", 5 + 14 + 3, 20, "twenty", 1},
                          Case{"below the items", 200, 2, "two", 0}}) {
        SCOPED_TRACE(c.name);
        window->changed = 0;
        field->number = 2;
        // SetText does not notify the window; otherwise the cancelled case could not expect a
        // count of 0.
        field->SetText("two");
        auto* list = new ListBoxControl(200, 50, kStrip, 0, 0, 1, 1, 0);
        list->AddItem(10, "ten");
        list->AddItem(20, "twenty");
        list->target = field;
        list->visible = 1;
        list->Link(nullptr);
        // The capture sends the release to the list even when the pointer is outside it, which the
        // cancel case depends on.
        SetCapturedGump(list);
        harness.MoveMouse(210, 50 + c.releaseY);
        harness.Tick();
        harness.LeftUp(210, 50 + c.releaseY);
        EXPECT_EQ(field->number, c.wantNumber);
        EXPECT_EQ(std::string(field->Text()), c.wantText);
        EXPECT_EQ(window->changed, c.wantChanged);
        // The list removes itself whether or not something was chosen, so the next round starts
        // with the window alone and nothing is deleted here.
        EXPECT_EQ(GetTopLevelGumps(), window);  // the list is gone
    }
}

TEST_F(ListTest, TheWheelKeepsTheFirstRowInsideTheItems) {
    auto* list = new ListBoxControl(0, 0, kStrip, 0, 0, 1, 1, 3);
    for (int32_t i = 0; i < 5; ++i) {
        list->AddItem(i, "n");
    }
    list->Link(nullptr);
    // Negative notches scroll down. The position carries over from one pair to the next: 0 to 1,
    // then 1 + 5 held at 5 items - 3 rows = 2, then back to 0, where a further notch has no
    // effect.
    for (auto [notches, want] : {std::pair{-1, 1}, {-5, 2}, {2, 0}, {1, 0}}) {
        list->OnMouseWheel(0, 0, notches);
        EXPECT_EQ(list->firstShown, want) << notches;
    }
    auto* few = new ListBoxControl(0, 0, kStrip, 0, 0, 1, 1, 8);
    few->AddItem(1, "n");
    // One item in eight rows would give a last position of 1 - 8 = -7, so the limit must not fall
    // below 0.
    few->OnMouseWheel(0, 0, -3);
    EXPECT_EQ(few->firstShown, 0);
    delete few;
    SetCapturedGump(nullptr);
}

TEST_F(ListTest, ADropDownChoosesOnPressAndTheCurrentValueTellsNothing) {
    struct Case {
        const char* name;
        int32_t pressY;  // from the list's top
        int32_t wantNumber;
        int wantChanged;
    };
    // Rows start at the very top here, without the list box's 5-pixel piece: 3 is in the first row
    // and 17 in the second. Choosing the value already shown closes the list but sends the window
    // no notification.
    for (const Case& c : {Case{"another item", 3, 1, 1}, Case{"the item shown", 14 + 3, 2, 0},
                          Case{"outside", 300, 2, 0}}) {
        SCOPED_TRACE(c.name);
        field->number = 2;
        window->changed = 0;
        auto* list = new DropDownListControl(10, 30, kDropFrame, 100, 28, 0, 1, 1, 0);
        list->AddItem(1, "one");
        list->AddItem(2, "two");
        list->target = field;
        list->visible = 1;
        list->Link(nullptr);
        list->Redraw(-1);
        SetCapturedGump(list);
        harness.MoveMouse(20, 30 + c.pressY);
        harness.Tick();
        // The press alone decides and closes the list, unlike ListBoxControl, which waits for the
        // release.
        harness.LeftDown(20, 30 + c.pressY);
        EXPECT_EQ(field->number, c.wantNumber);
        EXPECT_EQ(window->changed, c.wantChanged);
        EXPECT_EQ(GetTopLevelGumps(), window);
        EXPECT_EQ(GetCapturedGump(), nullptr);
    }
}

// A template, as both edit lists link their nodes the same way but differ in character type. It
// walks the nodes rather than the screen, so lines scrolled out of view are included.
template <class List>
std::vector<std::string> Lines(const List& list) {
    std::vector<std::string> lines;
    for (auto* node = list.head; node; node = node->next) {
        std::string text;
        for (auto c : node->field->Text()) {
            // Narrowing to char is enough for the ASCII texts used here; other characters would be
            // mangled.
            text += static_cast<char>(c);
        }
        lines.push_back(text);
    }
    return lines;
}

TEST_F(ListTest, FillingTheLastLineAddsOneAndEmptyingAMiddleLineRemovesIt) {
    auto* list = new CUnicodeEditListGump(10, 10, 0, 0, kEditArt, 10, 20);
    list->Link(window);
    list->AddLine(u"", 0);
    auto type = [&](auto* node, const char* text) {
        for (const char* p = text; *p; ++p) {
            node->field->OnKey(static_cast<uint32_t>(*p));
        }
    };
    // list->tail is read afresh for each call because typing into the last line appends an empty
    // one: "" becomes "a", "", and the next letter goes into that new line.
    type(list->tail, "a");
    type(list->tail, "b");
    type(list->tail, "c");
    EXPECT_EQ(Lines(*list), (std::vector<std::string>{"a", "b", "c", ""}));
    auto* middle = list->head->next;
    // Emptying the line removes its node, so middle must not be used after this call.
    middle->field->OnKey(kKeyBackspace);
    EXPECT_EQ(Lines(*list), (std::vector<std::string>{"a", "c", ""}));
    // The focus passes to the line above, with the caret behind its one character, so typing can
    // go on there.
    EXPECT_EQ(GetKeyboardFocus(), list->head->field);
    EXPECT_EQ(list->head->field->caret, 1);
    EXPECT_EQ(list->count, 3);
    // The line below moved up into the emptied line's place.
    EXPECT_EQ(list->head->next->field->y, 7 + 29);
    EXPECT_GT(window->changed, 0);
}

TEST_F(ListTest, InNewLineModeDeleteRemovesTheSelectionButNeverTheLastLine) {
    auto* list = new CEditListGump(10, 10, 0, 0, kEditArt, 10);
    list->Link(window);
    // Without the last constructor argument the list is in new-line mode: existing lines are fixed
    // and a line is filled by picking a player.
    EXPECT_EQ(list->newLineMode, 1);
    list->AddLine("Anna", 11);
    list->AddLine("Bert", 12);
    list->AddLine("(new)", 0);
    EXPECT_EQ(list->head->field->editable, 0);
    EXPECT_EQ(list->head->field->pickAPlayer, 1);

    // A click selects the line, and hue 88 marks it. Delete acts on this selection rather than on
    // the focused field.
    list->OnChildClicked(list->head->next->field);
    EXPECT_EQ(list->selected, list->head->next);
    EXPECT_EQ(list->head->next->field->hue, 88);
    list->OnKey(kKeyDelete);
    EXPECT_EQ(Lines(*list), (std::vector<std::string>{"Anna", "(new)"}));

    list->OnChildClicked(list->tail->field);
    // The last line is the place for new entries. Were it deleted, nothing would be left to pick a
    // player into.
    list->OnKey(kKeyDelete);
    EXPECT_EQ(Lines(*list), (std::vector<std::string>{"Anna", "(new)"}));

    // Picking a player into the "(new)" line adds another.
    list->tail->field->SetText("(mobile)");
    // SetText tells nobody, so the notification that a real pick would cause is given by hand.
    list->OnChildChanged(list->tail->field);
    EXPECT_EQ(Lines(*list), (std::vector<std::string>{"Anna", "(mobile)", "(new)"}));
}

TEST_F(ListTest, ScrollingMovesTheLinesAndShowsTheArrows) {
    auto* list = new CUnicodeEditListGump(10, 10, 0, 0, kEditArt, 10, 20);  // four 29-pixel lines
    list->Link(window);
    for (int i = 0; i < 6; ++i) {
        list->AddLine(u"x", 0);
    }
    EXPECT_EQ(list->downArrow->visible, 1);
    EXPECT_EQ(list->upArrow->visible, 0);
    EXPECT_EQ(list->tail->field->visible, 0);
    // One notch down hides the first line and moves the second to y 7, the place of the first.
    list->OnMouseWheel(0, 0, -1);
    EXPECT_EQ(list->firstIndex, 1);
    EXPECT_EQ(list->upArrow->visible, 1);
    EXPECT_EQ(list->head->field->visible, 0);
    EXPECT_EQ(list->head->next->field->y, 7);
    for (int i = 0; i < 10; ++i) {
        list->ScrollDown();
    }
    // Scrolling stops at count - 1 = 5, with the last line alone at the top. The pop-up list
    // differs: it stops once its last row is filled.
    EXPECT_EQ(list->firstIndex, 5);
    EXPECT_EQ(list->downArrow->visible, 0);
    for (int i = 0; i < 10; ++i) {
        list->OnMouseWheel(0, 0, 1);
    }
    EXPECT_EQ(list->firstIndex, 0);
    EXPECT_EQ(list->upArrow->visible, 0);
    EXPECT_EQ(list->head->field->y, 7);
}

TEST_F(ListTest, APressDraggedMoreThanFourPixelsMovesTheWindow) {
    auto* list = new CEditListGump(10, 10, 0, 0, kEditArt, 10);
    list->Link(window);
    harness.LeftDown(100, 100);
    // 3 pixels stay within the threshold and 10 exceed it. Without the threshold, a slightly shaky
    // click would count as a drag.
    harness.MoveMouse(103, 100);
    harness.Tick();
    EXPECT_EQ(list->dragged, 0);
    harness.MoveMouse(110, 100);
    harness.Tick();
    EXPECT_EQ(list->dragged, 1);
    // The drag moves the parent window, not the list inside it.
    EXPECT_GT(window->x, 0);
    harness.LeftUp(110, 100);
    EXPECT_EQ(list->armed, 0);
}

TEST_F(ListTest, TheWheelOverAUnicodeLineScrollsItsList) {
    auto* list = new CUnicodeEditListGump(10, 10, 0, 0, kEditArt, 10, 20);
    list->Link(window);
    for (int i = 0; i < 6; ++i) {
        list->AddLine(u"x", 0);
    }
    // The field gets the wheel first and has to pass it to the list it belongs to.
    list->head->field->OnMouseWheel(0, 0, -1);
    EXPECT_EQ(list->firstIndex, 1);
    auto* loose = new UnicodeInputControl(0, 250, 0, UnicodeInputControl::Size{50, 20}, kFieldText,
                                          10, 1, 1, true, false, false);
    loose->Link(window);
    loose->OnMouseWheel(0, 0, -1);  // a field of another window: nothing happens
    EXPECT_EQ(list->firstIndex, 1);
}

TEST_F(ListTest, TheHoveredRowIsLightenedAndScrollMarksShow) {
    auto* list = new ListBoxControl(0, 0, kStrip, 0, 0, 1, 1, 2);
    for (int32_t i = 0; i < 4; ++i) {
        list->AddItem(i, "n");
    }
    // hover counts rows on screen, not items: with firstShown = 1, hover 1 is item 2, in the
    // second row.
    list->hover = 1;
    // Four items with two rows shown from item 1 leave one item above and one below, so both
    // scroll marks are due.
    list->firstShown = 1;
    list->Redraw(-1);
    const GumpFrame& frame = list->frames[0];
    // Row 0 lies on the first middle piece, row 1 (hovered) on the second.
    EXPECT_EQ(frame.PixelAt(14, 7), 0x0702);
    EXPECT_EQ(frame.PixelAt(14, 21), BlendHalfTowardWhite(0x0703));
    // Items above and below: both marks, 12 pixels in from the right.
    EXPECT_EQ(frame.PixelAt(21, 6), 2435);
    EXPECT_EQ(frame.PixelAt(21, 26), 2437);
    delete list;
}

}  // namespace
