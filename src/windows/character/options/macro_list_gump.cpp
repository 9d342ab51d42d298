/*
 * Keeps a macro's commands as child gumps stacked 26 pixels apart, where a line's y coordinate is
 * the record of both its order and the scroll position. Lines() rebuilds the ordered list from the
 * children on demand, and adding, removing and scrolling work on that snapshot, moving lines and
 * switching their visible flags. A change in a line arrives at OnChildChanged, which may append an
 * empty line before TellParent passes the news on. A press on the background captures the mouse
 * and drags the parent window.
 */
#include "windows/character/options/macro_list_gump.h"

#include <algorithm>
#include <cstdlib>

#include "gump/controls/button_gump.h"
#include "gump/core/gump_system.h"
#include "windows/character/options/macro_cmd_gump.h"
#include "world/actions/macros.h"

namespace {

constexpr int32_t kFirstLineY = 14;
constexpr int32_t kLineX = 10;
constexpr int32_t kDragDistance = 4;
constexpr int32_t kFrameArts[9] = {3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008};

// The arrows' callbacks get the list, their parent.
void ScrollUpButton(CGump* list) {
    static_cast<CMacroListGump*>(list)->ScrollUp();
}

void ScrollDownButton(CGump* list) {
    static_cast<CMacroListGump*>(list)->ScrollDown();
}

CButtonGump* MakeArrow(CMacroListGump& list, int32_t x, int32_t y, int32_t art, int32_t hover,
                       ButtonCallback callback) {
    auto* button = new CButtonGump(x, y, 0, kButtonRepeat, 0, callback, art, art, 0);
    button->hoverArt = hover;
    button->visible = 0;
    button->Link(&list);
    return button;
}

}  // namespace

CMacroListGump::CMacroListGump(int32_t x0, int32_t y0, int32_t w, int32_t h, int32_t frameArt)
    : art(frameArt) {
    debugName = "macro list gump";
    x = x0;
    y = y0;
    width = w;
    height = h;
    AllocateFrame(0, w, h);
    DrawResizePic(0, 0, w, h, kFrameArts, true, 0, 0);
    upButton = MakeArrow(*this, w - 8, 4, 2435, 2436, ScrollUpButton);
    downButton = MakeArrow(*this, w - 8, h - 14, 2437, 2438, ScrollDownButton);
}

// The arrows are children too, so lines are picked out by type. Sorting by y makes back() the
// lowest line, which AddCommand, RemoveCommand and OnChildChanged rely on. The pointers are
// borrowed and go stale once a line is deleted.
std::vector<CMacroCmdGump*> CMacroListGump::Lines() const {
    std::vector<CMacroCmdGump*> lines;
    for (CGump* c = firstChild; c; c = c->nextSibling) {
        if (c->IsMacroCmdGump()) {
            lines.push_back(static_cast<CMacroCmdGump*>(c));
        }
    }
    std::sort(lines.begin(), lines.end(),
              [](const CMacroCmdGump* a, const CMacroCmdGump* b) { return a->y < b->y; });
    return lines;
}

// In a list 70 high, lines at y 14 and 40 are shown (40 + 26 = 66), while one at 66 would end at
// 92 and stays hidden.
void CMacroListGump::ShowInside(CMacroCmdGump* line) const {
    line->visible = line->y >= 8 && line->y + kMacroLineHeight <= height ? 1 : 0;
}

void CMacroListGump::Draw(const Rect& clip) {
    CGump::Draw(clip);
}

// Does not call TellParent, so ShowMacro can fill the list without the half-filled state being
// reported as an edit.
void CMacroListGump::AddCommand(int32_t action, int32_t argument, const std::u16string& text) {
    const std::vector<CMacroCmdGump*> lines = Lines();
    const int32_t top = lines.empty() ? kFirstLineY : lines.back()->y + kMacroLineHeight;
    auto* line =
        new CMacroCmdGump(kLineX, top, kMacroLineWidth, kMacroLineHeight, action, argument, text);
    ShowInside(line);
    line->Link(this);
    // The snapshot predates the new line, so a size of 1 means this is the second line and there
    // is now something to scroll to.
    if (lines.size() == 1) {
        downButton->visible = 1;
    }
}

void CMacroListGump::RemoveCommand(CMacroCmdGump* line) {
    const std::vector<CMacroCmdGump*> lines = Lines();
    // Both tests must run before the delete. Removing the lowest line takes away the trailing one,
    // and a list of ten whose last line has an action holds no empty line; in both cases a new one
    // is appended below.
    const bool lowest = !lines.empty() && lines.back() == line;
    const bool fullWithAction =
        lines.size() >= static_cast<size_t>(kMaxMacroActions) && lines.back()->Action() != 0;
    for (CMacroCmdGump* other : lines) {
        if (other->y > line->y) {
            other->y -= kMacroLineHeight;
            ShowInside(other);
        }
    }
    delete line;
    if (lowest || fullWithAction) {
        AddCommand(0, 0, u"");
    }
}

void CMacroListGump::Clear() {
    // The loop walks a copied vector, so deleting lines does not break the iteration.
    for (CMacroCmdGump* line : Lines()) {
        delete line;
    }
    upButton->visible = 0;
    downButton->visible = 0;
}

void CMacroListGump::OnChildChanged(CGump* child) {
    const std::vector<CMacroCmdGump*> lines = Lines();
    if (lines.size() < static_cast<size_t>(kMaxMacroActions) && !lines.empty() &&
        lines.back() == child && lines.back()->Action() != 0) {
        AddCommand(0, 0, u"");
    }
    TellParent();
}

void CMacroListGump::TellParent() {
    if (parent) {
        parent->OnChildChanged(this);
    }
}

void CMacroListGump::ScrollUp() {
    const std::vector<CMacroCmdGump*> lines = Lines();
    // Rows sit at 14 plus or minus multiples of 26, so the nearest line scrolled off the top is at
    // -12.
    const auto above =
        std::count_if(lines.begin(), lines.end(), [](const CMacroCmdGump* l) { return l->y < 0; });
    if (above == 0) {
        return;
    }
    for (CMacroCmdGump* line : lines) {
        line->y += kMacroLineHeight;
        line->visible = line->y > 0 && line->y + kMacroLineHeight < height ? 1 : 0;
    }
    // The count dates from before the move: one line above then means none now.
    if (above == 1) {
        upButton->visible = 0;
    }
    downButton->visible = 1;
}

void CMacroListGump::ScrollDown() {
    const std::vector<CMacroCmdGump*> lines = Lines();
    const auto below =
        std::count_if(lines.begin(), lines.end(), [](const CMacroCmdGump* l) { return l->y > 0; });
    // The last line may not scroll away. Lines at 14, 40 and 66 move to -12, 14 and 40, then to
    // -38, -12 and 14, where the count is 1 and scrolling stops.
    if (below < 2) {
        return;
    }
    for (CMacroCmdGump* line : lines) {
        line->y -= kMacroLineHeight;
        line->visible = line->y > 0 && line->y + kMacroLineHeight < height ? 1 : 0;
    }
    if (below == 2) {
        downButton->visible = 0;
    }
    upButton->visible = 1;
}

void CMacroListGump::OnLButtonDown(int32_t px, int32_t py) {
    buttonDown = 1;
    dragged = 0;
    pressX = px;
    pressY = py;
    if (parent) {
        parent->BringToFront(false);
    }
    SetCapturedGump(this);
}

void CMacroListGump::OnLButtonUp(int32_t, int32_t) {
    buttonDown = 0;
    dragged = 0;
    SetCapturedGump(nullptr);
}

void CMacroListGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!buttonDown || !parent) {
        return;
    }
    // A drag starts once the horizontal and vertical distances add up to more than 4: (2, 2) is
    // still a click, (3, 2) is a drag. From then on smaller moves count too, until the button is
    // released.
    if (!dragged && std::abs(px - pressX) + std::abs(py - pressY) > kDragDistance) {
        dragged = 1;
    }
    if (dragged) {
        parent->MoveBy(px - pressX, py - pressY, true);
    }
}

bool CMacroListGump::HitTest(int32_t px, int32_t py) {
    return !mouseTransparent && px >= 0 && py >= 0 && px < width && py < height;
}
