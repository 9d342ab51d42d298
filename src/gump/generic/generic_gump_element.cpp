/*
 * Keeps a gump's elements as trees of linked siblings and runs painting, hit testing, hover and
 * clicks through them. A parent owns its children, and its groupPage decides which of them show;
 * painting and hit testing apply the same page test. Painting goes in list order and the hit test
 * keeps the last hit, so among overlapping siblings the one painted last gets the pointer. Presses
 * and releases work through the gump's pressed and focused pointers and ask it for a new image
 * when an element's look changes.
 */
#include "gump/generic/generic_gump_element.h"

#include "gump/core/gump_system.h"
#include "gump/generic/generic_gump.h"
#include "gump/html/html_gump.h"

CGenericGumpElement::~CGenericGumpElement() {
    while (children) {
        CGenericGumpElement* following = children->next;
        delete children;
        children = following;
    }
}

void CGenericGumpElement::AppendChild(CGenericGumpElement* child) {
    child->parent = this;
    // Clearing next cuts the child off from any list it was in, so it must not still be linked
    // elsewhere.
    child->next = nullptr;
    if (lastChild_) {
        lastChild_->next = child;
    } else {
        children = child;
    }
    lastChild_ = child;
}

// A child's whole subtree is searched before its next sibling: with children A (1) and B (2), and
// C (2) inside A, FindGroup(2) returns C.
CGenericGumpElement* CGenericGumpElement::FindGroup(int32_t groupToFind) {
    for (CGenericGumpElement* c = children; c; c = c->next) {
        if (c->groupId == groupToFind) {
            return c;
        }
        if (CGenericGumpElement* found = c->FindGroup(groupToFind)) {
            return found;
        }
    }
    return nullptr;
}

bool CGenericGumpElement::Contains(int32_t px, int32_t py) const {
    // Right and bottom edges are exclusive: x 10 with width 20 covers 10 to 29. The 64-bit sums
    // keep large server coordinates from overflowing.
    return px >= x && int64_t{px} < int64_t{x} + width && py >= y &&
           int64_t{py} < int64_t{y} + height;
}

void CGenericGumpElement::Paint(CGenericGump& g) {
    if (kind != kGumpGroup) {
        // The image must grow first, because pixels outside its current size are not drawn.
        g.GrowImage(int64_t{x} + width, int64_t{y} + height);
        PaintGumpElementPixels(*this, g);
    }
    PaintChildren(g);
}

void CGenericGumpElement::PaintChildren(CGenericGump& g) {
    for (CGenericGumpElement* c = children; c; c = c->next) {
        const bool shown = c->ShownOn(groupPage);
        if (c->IsHtml()) {
            static_cast<CGenericGumpHtmlElement*>(c)->widget->visible = shown ? 1 : 0;
        } else if (shown) {
            c->Paint(g);
        }
    }
}

// Coordinates stay gump-local at every depth. A child wins over its parent, and a group never
// answers with itself.
CGenericGumpElement* CGenericGumpElement::HitTest(int32_t px, int32_t py) {
    CGenericGumpElement* hit = nullptr;
    for (CGenericGumpElement* c = children; c; c = c->next) {
        if (c->ShownOn(groupPage)) {
            if (CGenericGumpElement* h = c->HitTest(px, py)) {
                hit = h;
            }
        }
    }
    if (hit) {
        return hit;
    }
    return kind != kGumpGroup && Contains(px, py) ? this : nullptr;
}

void CGenericGumpElement::SetHover(int32_t px, int32_t py) {
    const bool over = px != -1 || py != -1;
    const bool wasOver = hoverX != -1 || hoverY != -1;
    if (over && !wasOver) {
        OnEnter(px, py);
    } else if (!over && wasOver) {
        OnLeave();
    }
    // Stored last, since the enter and leave tests above compare against the previous position.
    hoverX = px;
    hoverY = py;
}

bool CGenericGumpElement::OnMouseDown(int32_t, int32_t, CGenericGump& g) {
    switch (kind) {
        case kGumpButton:
        case kGumpTileArtButton:
            g.pressed = this;
            state = 1;
            g.InvalidateElements();
            break;
        case kGumpCheckbox:
        case kGumpRadio:
            g.pressed = this;
            break;
        case kGumpTextEntry:
            KillKeyboardFocus();
            SetKeyboardFocus(&g);
            // Set after the focus calls, because OnFocusLost resets focused.
            g.focused = this;
            state = 1;
            g.InvalidateElements();
            break;
        default:
            break;
    }
    return true;
}

bool CGenericGumpElement::OnMouseUp(int32_t px, int32_t py, CGenericGump& g) {
    g.pressed = nullptr;
    const bool inside = Contains(px, py);
    switch (kind) {
        case kGumpButton:
        case kGumpTileArtButton:
            // Replying takes precedence: with flags 3 the page is not switched. Nothing may touch
            // g after the delete, so false stops the caller's walk.
            if (inside && (buttonFlags & kButtonReplies)) {
                g.SendReply(id);
                delete &g;
                return false;
            }
            if (inside && (buttonFlags & kButtonSwitchesPage)) {
                (parent ? parent->groupPage : g.currentPage) = parameter;
            }
            // Also reached when the release is outside, so the button goes back to its normal
            // picture without acting.
            state = 0;
            g.InvalidateElements();
            break;
        case kGumpCheckbox:
            if (inside) {
                state = state == 0 ? 1 : 0;
                g.InvalidateElements();
            }
            break;
        case kGumpRadio:
            if (inside) {
                if (!state) {
                    // Radios exclude each other among all siblings, whatever page they are on.
                    for (CGenericGumpElement* s = parent ? parent->children : g.elements; s;
                         s = s->next) {
                        if (s->kind == kGumpRadio) {
                            s->state = 0;
                        }
                    }
                    state = 1;
                }
                g.InvalidateElements();
            }
            break;
        default:
            break;
    }
    return true;
}

void CGenericGumpElement::OnEnter(int32_t, int32_t) {}
void CGenericGumpElement::OnLeave() {}

CGenericGumpHtmlElement::~CGenericGumpHtmlElement() {
    delete widget;
}

CGenericGumpElement* CGenericGumpHtmlElement::HitTest(int32_t px, int32_t py) {
    // The widget takes points relative to its own corner: with x 100, a pointer at 130 is passed
    // as 30.
    return Contains(px, py) && widget && widget->HitTest(px - x, py - y) ? this : nullptr;
}
