/*
 * Keeps the lines as a doubly linked list of nodes, each pointing at a text field that is also a
 * child gump of the list. Scrolling moves every field's y by one step and switches its visible
 * flag; no field is created or destroyed for it. The template argument supplies what differs
 * between the two kinds of line: field type, row places, scroll step, art and selection look.
 * Edits come in through OnChildChanged, which adds or removes lines, and clicks through
 * OnChildClicked, which sets the selection that OnKey acts on. The arrows and the background are
 * worked out from count and firstIndex, so they are refreshed whenever lines are added, removed or
 * scrolled.
 */
#include "gump/controls/edit_list.h"

#include <algorithm>
#include <string>

#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/input_control.h"
#include "gump/controls/text_field.h"
#include "gump/controls/unicode_input_control.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"

namespace {

constexpr int32_t kUpArrowArt = 2435;
constexpr int32_t kDownArrowArt = 2437;
constexpr int32_t kStepArt = 5031;
constexpr uint16_t kLineHue = 902;
constexpr uint16_t kSelectedLineHue = 88;
constexpr int32_t kDragDistance = 4;
constexpr size_t kAsciiLineLimit = 1024;

// A button callback takes a plain CGump, so one function per kind of line casts it back to the
// right list type.
template <class Lines>
void ScrollUpCallback(CGump* list) {
    static_cast<EditListGumpBase<Lines>*>(list)->ScrollUp();
}

template <class Lines>
void ScrollDownCallback(CGump* list) {
    static_cast<EditListGumpBase<Lines>*>(list)->ScrollDown();
}

// The arrow starts hidden; AddLine, RemoveLine and the scroll methods show or hide it as lines
// come to lie beyond the first shown one.
CButtonGump* MakeArrow(CGump* list, int32_t x, int32_t y, int32_t art, ButtonCallback action) {
    auto* arrow = new CButtonGump(x, y, 0, kButtonRepeat, 0, action, art, art, 0);
    arrow->hoverArt = art + 1;
    arrow->visible = 0;
    arrow->Link(list);
    return arrow;
}

}  // namespace

int32_t EditLines8::LineY(int32_t row) {
    // Rows follow 17 * row + 3 except three that are nudged down: row 2 gives 37 and becomes 38,
    // row 3 gives 54 and becomes 55, row 4 gives 71 and becomes 73.
    const int32_t y = row * kLineHeight + 3;
    switch (y) {
        case 37:
            return 38;
        case 54:
            return 55;
        case 71:
            return 73;
        default:
            return y;
    }
}

int32_t EditLines8::ScrollStep() {
    int32_t w = 0, h = 0;
    GetGumpSize(kStepArt, w, h);
    return h + 1;
}

InputControl* EditLines8::MakeField(int32_t x, int32_t y, int32_t lineLength) {
    return new InputControl(x, y, 0, InputControl::Size{136, kLineHeight}, kFieldText, lineLength,
                            1, kLineHue, true, false, false);
}

void EditLines8::MakePicked(InputControl& field) {
    field.editable = 0;
    field.pickAPlayer = 1;
}

// The list has a single savedHue, so the previous line must be unselected before another is
// selected, or its hue is lost.
void EditLines8::Select(InputControl& field, uint16_t& savedHue) {
    savedHue = field.hue;
    field.hue = kSelectedLineHue;
}

void EditLines8::Unselect(InputControl& field, uint16_t savedHue) {
    field.hue = savedHue;
}

void EditLines8::SettleLook(InputControl& field) {
    field.hue = kLineHue;
}

UnicodeInputControl* EditLines16::MakeField(int32_t x, int32_t y, int32_t lineLength) {
    return new UnicodeInputControl(x, y, 0, UnicodeInputControl::Size{136, kLineHeight}, kFieldText,
                                   lineLength, 1, kLineHue, true, false, false);
}

void EditLines16::MakePicked(UnicodeInputControl& field) {
    field.editable = 0;
}

void EditLines16::Unselect(UnicodeInputControl&, uint16_t) {}
void EditLines16::SettleLook(UnicodeInputControl&) {}

template <class Lines>
EditListGumpBase<Lines>::EditListGumpBase(int32_t px, int32_t py, int32_t art, int32_t most,
                                          int32_t length)
    : maximumLines(most), lineLength(length) {
    x = minimizedX = px;
    y = minimizedY = py;
    artId = art;
    newLineMode = Lines::kNewLineModeAtStart;
    // The art's size becomes the list's size, so it has to be known before the frame is allocated
    // and the arrows are placed from the right and bottom edges.
    GetGumpSize(static_cast<uint32_t>(art), width, height);
    AllocateFrame(0, width, height);
    RedrawBackground();
    upArrow = MakeArrow(this, width - 14, 8, kUpArrowArt, ScrollUpCallback<Lines>);
    downArrow = MakeArrow(this, width - 14, height - 20, kDownArrowArt, ScrollDownCallback<Lines>);
}

template <class Lines>
EditListGumpBase<Lines>::~EditListGumpBase() {
    // Only the nodes are freed here; the fields are linked to the list as children and are not
    // deleted by this loop.
    for (Node* node = head; node;) {
        Node* next = node->next;
        delete node;
        node = next;
    }
}

template <class Lines>
void EditListGumpBase<Lines>::SetVisibility(Field* field, int32_t bandTop) const {
    // A line shows only when it fits whole. With 17-pixel lines in a list 100 high, y 83 ends at
    // 100 and shows, y 84 is hidden.
    field->visible = field->y >= bandTop && field->y + Lines::kLineHeight <= height ? 1 : 0;
}

template <class Lines>
void EditListGumpBase<Lines>::RedrawBackground() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    frame.Clear();
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(artId), 0, 0, dst);
    // Only rows from the first shown line on are counted: 5 lines with firstIndex 2 leave 3 rows,
    // which for 8-bit lines is 3 * 17 + 9 = 60 pixels.
    const Rect used{0, 0, width, Lines::UsedLinesHeight(count - firstIndex)};
    DrawGumpClipped(PixelOp::CopyPixelsTransparent,
                    static_cast<uint32_t>(Lines::UsedLinesArt(artId)), used, 0, 0, dst);
}

template <class Lines>
void EditListGumpBase<Lines>::AddLine(View text, int32_t number) {
    if (count >= maximumLines) {
        return;
    }
    const int32_t index = count;
    ++count;
    // The down arrow shows as soon as any line follows the first shown one, even if all of them
    // fit; the second line added is enough.
    if (firstIndex + 1 < count) {
        downArrow->visible = 1;
    }
    // The row is relative to the scroll place: index 5 with firstIndex 2 goes to row 3, possibly
    // below the list's edge, where SetVisibility hides it.
    Field* field = Lines::MakeField(lineX, Lines::LineY(index - firstIndex), lineLength);
    if (newLineMode) {
        Lines::MakePicked(*field);
    }
    SetVisibility(field, Lines::kBandTop);
    field->Link(this);
    field->SetText(text);
    field->number = number;
    field->Redraw();
    // The new node has no next and points back at the old tail; the field's userData leads from
    // the field to its node.
    auto* node = new Node{field, nullptr, tail};
    field->userData = node;
    if (tail) {
        tail->next = node;
    } else {
        head = firstShownNode = node;
    }
    tail = node;
    RedrawBackground();
}

template <class Lines>
void EditListGumpBase<Lines>::MoveLines(Node* from, int32_t dy, int32_t bandTop) {
    for (Node* node = from; node; node = node->next) {
        node->field->y += dy;
        SetVisibility(node->field, bandTop);
    }
}

// Deletes both the field and the node, so a caller must not use either afterwards. Null is
// ignored.
template <class Lines>
void EditListGumpBase<Lines>::RemoveLine(Node* node) {
    if (!node) {
        return;
    }
    if (selected == node) {
        selected = nullptr;
    }
    int32_t removedIndex = 0;
    for (Node* n = head; n && n != node; n = n->next) {
        ++removedIndex;
    }
    if (firstShownNode == node) {
        firstShownNode = node->next;
    }
    // Taken before the node is deleted; only the lines after the removed one move up to close the
    // gap.
    Node* following = node->next;
    delete node->field;
    (node->previous ? node->previous->next : head) = node->next;
    (node->next ? node->next->previous : tail) = node->previous;
    delete node;
    MoveLines(following, -Lines::ScrollStep(), Lines::kBandTop);
    --count;
    if constexpr (Lines::kKeepsFirstIndexValid) {
        if (firstIndex >= removedIndex) {
            --firstIndex;
        }
        firstIndex = std::max(0, std::min(firstIndex, count - 2));
    }
    if (firstIndex + 1 >= count) {
        downArrow->visible = 0;
    }
    RedrawBackground();
    // The parent is told last, when the links, the count and the background already reflect the
    // removal.
    if (parent) {
        parent->OnChildChanged(this);
    }
}

template <class Lines>
void EditListGumpBase<Lines>::ScrollUp() {
    if (firstIndex <= 0 || !firstShownNode || !firstShownNode->previous) {
        return;
    }
    --firstIndex;
    firstShownNode = firstShownNode->previous;
    // All lines move, hidden ones too, so their spacing holds and SetVisibility can decide afresh
    // which ones fit.
    MoveLines(head, Lines::ScrollStep(), Lines::kBandTop);
    if (firstIndex == 0) {
        upArrow->visible = 0;
    }
    downArrow->visible = 1;
    RedrawBackground();
}

template <class Lines>
void EditListGumpBase<Lines>::ScrollDown() {
    // Scrolling may go on until the last line is the first shown: with 5 lines firstIndex stops at
    // 4.
    if (firstIndex + 1 >= count || !firstShownNode || !firstShownNode->next) {
        return;
    }
    ++firstIndex;
    firstShownNode = firstShownNode->next;
    MoveLines(head, -Lines::ScrollStep(), Lines::kBandTop);
    if (firstIndex + 1 >= count) {
        downArrow->visible = 0;
    }
    upArrow->visible = 1;
    RedrawBackground();
}

template <class Lines>
void EditListGumpBase<Lines>::ClearSelection() {
    if (!selected) {
        return;
    }
    Lines::Unselect(*selected->field, savedHue);
    selected->field->Redraw();
    selected = nullptr;
}

template <class Lines>
typename EditListGumpBase<Lines>::Node* EditListGumpBase<Lines>::FindLine(
    const CGump* field) const {
    // Lines scrolled off the top are not searched, so they give null.
    for (Node* node = firstShownNode; node; node = node->next) {
        if (node->field == field) {
            return node;
        }
    }
    return nullptr;
}

template <class Lines>
void EditListGumpBase<Lines>::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    const size_t index = minimized && frames.size() > 1 ? 1 : 0;
    if (index < frames.size() && frames[index].HasPixels()) {
        const GumpFrame& frame = frames[index];
        const Rect screen = GetScreenRect();
        BlitToBackBuffer(PixelOp::CopyPixelsTransparent, frame.pixels.data(), frame.pitch,
                         frame.width, frame.height, screen.left, screen.top, clip);
    }
    // Goes from the last child to the first, so the first child is drawn last and ends up on top.
    for (CGump* child = lastChild; child; child = child->prevSibling) {
        child->Draw(clip);
    }
}

template <class Lines>
void EditListGumpBase<Lines>::OnLButtonDown(int32_t px, int32_t py) {
    dragAnchorX = px;
    dragAnchorY = py;
    BringToFront(false);
    // Press sets held, which armed refers to; without it HandleCapturedMouseMove ignores the drag.
    clicks.Press();
}

template <class Lines>
void EditListGumpBase<Lines>::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!armed) {
        return;
    }
    const int32_t dx = px - dragAnchorX, dy = py - dragAnchorY;
    // The distance only decides when the press stops being a click (4 pixels keep it, 5 end it);
    // the parent is moved for smaller distances as well.
    if (clicks.clickState == 1 && (std::abs(dx) > kDragDistance || std::abs(dy) > kDragDistance)) {
        dragged = 1;
        clicks.clickState = 0;
    }
    if (parent) {
        parent->MoveBy(dx, dy, true);
    }
}

template <class Lines>
void EditListGumpBase<Lines>::OnHover() {
    clicks.UpdateTimer();
}

template <class Lines>
void EditListGumpBase<Lines>::OnLButtonUp(int32_t, int32_t) {
    armed = 0;
    dragged = 0;
    // A pending first click (state 1) survives the release, so that the next press can complete a
    // double click; a completed one is used up here.
    if (clicks.IsDoubleClick()) {
        clicks.clickState = 0;
    }
    SetCapturedGump(nullptr);
}

template <class Lines>
void EditListGumpBase<Lines>::OnRButtonUp(int32_t, int32_t) {
    if (parent) {
        parent->OnRButtonUp(0, 0);
    }
}

template <class Lines>
void EditListGumpBase<Lines>::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    if (notches <= 0) {
        ScrollDown();
    } else {
        ScrollUp();
    }
}

template <class Lines>
void EditListGumpBase<Lines>::OnChildClicked(CGump* child) {
    // Comes before the new selection so that the old line gets its hue back while savedHue still
    // holds it. A child that is not a found line just clears the selection.
    ClearSelection();
    Node* line = FindLine(child);
    if (!line) {
        return;
    }
    selected = line;
    Lines::Select(*line->field, savedHue);
    line->field->Redraw();
    // With the focus on the list itself, Delete reaches OnKey, and losing the focus clears the
    // selection through OnFocusLost.
    SetKeyboardFocus(this);
}

template <class Lines>
void EditListGumpBase<Lines>::OnKey(uint32_t key) {
    // The last line is spared because it is the "(new)" entry from which further lines are made.
    if (newLineMode && key == kKeyDelete && selected && selected != tail) {
        RemoveLine(selected);
    }
}

template <class Lines>
void EditListGumpBase<Lines>::OnTab() {
    Node* focused = nullptr;
    for (Node* node = head; node; node = node->next) {
        if (node->field == GetKeyboardFocus()) {
            focused = node;
        }
    }
    if (!focused || !focused->next) {
        return;
    }
    Field* next = focused->next->field;
    SetKeyboardFocus(next);
    next->Redraw();
    // The next line may lie below the bottom edge; one step of scrolling follows the focus down.
    if (next->y + next->height > height) {
        ScrollDown();
    }
}

template <class Lines>
void EditListGumpBase<Lines>::OnChildChanged(CGump* child) {
    Node* line = nullptr;
    // Searches from the head, unlike FindLine, so a changed line is found even when it is scrolled
    // off the top.
    for (Node* node = head; node; node = node->next) {
        if (node->field == child) {
            line = node;
        }
    }
    if (!line) {
        return;
    }
    bool removed = false;
    // A filled last line gets a fresh one after it, unless AddLine finds the list at its maximum.
    if (line == tail) {
        if (newLineMode || !line->field->Text().empty()) {
            if (newLineMode) {
                AddLine(Lines::NewLineText(), 0);
            } else {
                AddLine(View(), 0);
            }
        }
    } else if (line->field->Text().empty()) {
        // This line is not the tail, so when it has no previous line it has a next one, and the
        // neighbour is never null.
        Node* neighbour = line->previous ? line->previous : line->next;
        Field* field = neighbour->field;
        SetKeyboardFocus(field);
        field->OnKey(kKeyEnd);
        field->Redraw();
        // The first row lies at y 3 or 7 and the second at 20 or 36, so below 8 means the
        // neighbour is at or above the top row.
        if (field->y < 8) {
            ScrollUp();
        }
        RemoveLine(line);
        removed = true;
    }
    // After a removal line points at a deleted node and must not be touched.
    if (!removed) {
        Lines::SettleLook(*line->field);
        line->field->Redraw();
    }
    if (parent) {
        parent->OnChildChanged(this);
    }
}

// The member bodies are in this source file, so each kind of line has to be instantiated here to
// link elsewhere.
template class EditListGumpBase<EditLines8>;
template class EditListGumpBase<EditLines16>;

CEditListGump::CEditListGump(int32_t px, int32_t py, int32_t, int32_t, int32_t art, int32_t most)
    : EditListGumpBase(px, py, art, most, 29) {
    debugName = "edit list gump";
}

CUnicodeEditListGump::CUnicodeEditListGump(int32_t px, int32_t py, int32_t, int32_t, int32_t art,
                                           int32_t most, int32_t length)
    : EditListGumpBase(px, py, art, most, length) {
    debugName = "unicode edit list gump";
}

void CUnicodeEditListGump::AddLineAscii(std::string_view text, int32_t number) {
    const std::string_view cut = text.substr(0, std::min(text.size(), kAsciiLineLimit));
    std::u16string wide;
    // Reading as unsigned char keeps high bytes positive: 0xE9 becomes 0x00E9, where a signed char
    // would widen to 0xFFE9.
    for (unsigned char c : cut) {
        if (c == 0) {
            break;
        }
        wide.push_back(c);
    }
    AddLine(wide, number);
}
