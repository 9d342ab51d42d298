// A generic gump's mouse, keys and tooltips: presses and releases go to the element under the
// press point, a drag moves the gump (and remembers where), a right click replies 0 and closes,
// keys go to the text entry with the caret. The gump is transparent outside its elements.
#include <algorithm>
#include <unordered_set>

#include "app/shell/main_window.h"
#include "gfx/text/unicode_font.h"
#include "gump/core/gump_positions.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_text.h"
#include "gump/generic/generic_gump.h"

namespace {

// The last pointer position handled by OnMouseMove, shared by all generic gumps.
struct GenericGumpHover {
    int32_t x = -1;
    int32_t y = -1;
};
GenericGumpHover g_hover;

}  // namespace

void InitGenericGumps() {
    g_hover = {};
}

void ShutdownGenericGumps() {
    g_hover = {};
}

bool CGenericGump::HitTest(int32_t px, int32_t py) {
    for (CGenericGumpElement* e = elements; e; e = e->next) {
        if (e->ShownOn(currentPage) && e->HitTest(px, py)) {
            return true;
        }
    }
    return false;
}

CGump* CGenericGump::ChildAt(int32_t px, int32_t py, CGump* excluded) {
    CGump* hit = CGump::ChildAt(px, py, excluded);
    // The base class answers for the gump as a whole; this narrows it to the elements, so a point
    // in a gap between them yields null.
    if (hit == this) {
        return HitTest(px, py) ? this : nullptr;
    }
    return hit;
}

void CGenericGump::OnLButtonDown(int32_t px, int32_t py) {
    BringToFront(false);
    mouseDown = 1;
    // The press point serves twice: as the anchor of a drag and as the point by which OnLButtonUp
    // finds the element again.
    downX = px;
    downY = py;
    for (CGenericGumpElement* e = elements; e; e = e->next) {
        if (!e->ShownOn(currentPage)) {
            continue;
        }
        // The walk goes on after a hit, so several stacked elements can take one press; the last
        // button or switch among them ends up in pressed.
        if (CGenericGumpElement* hit = e->HitTest(px, py);
            hit && !hit->OnMouseDown(px, py, *this)) {
            break;
        }
    }
}

void CGenericGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    // A press on a button, checkbox or radio sets pressed and so blocks dragging. The point is
    // gump-local, so the offset from the press point is the distance still to move: pressed at 10
    // and now at 14, the gump moves by 4 and the pointer is over 10 again.
    if (movable && mouseDown && !pressed) {
        MoveBy(px - downX, py - downY, true);
        RememberGumpPosition(gumpId, static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
}

void CGenericGump::OnLButtonUp(int32_t px, int32_t py) {
    mouseDown = 0;
    for (CGenericGumpElement* e = elements; e; e = e->next) {
        if (!e->ShownOn(currentPage)) {
            continue;
        }
        // Looks up the element by the press point but hands it the release point, so the element
        // itself can tell whether the pointer was still inside.
        CGenericGumpElement* hit = e->HitTest(downX, downY);
        if (hit && !hit->OnMouseUp(px, py, *this)) {
            // A reply button deletes the gump before it answers stop.
            if (!IsValidObject(this)) {
                // The gump is gone here, so no member may be touched on the way out.
                return;
            }
            break;
        }
    }
    SetCapturedGump(nullptr);
}

void CGenericGump::OnRButtonUp(int32_t, int32_t) {
    // Capture is released before the delete, so it does not outlive the gump; a gump that is not
    // closable only loses capture.
    SetCapturedGump(nullptr);
    if (closable) {
        SendReply(0);
        delete this;
    }
}

void CGenericGump::OnMouseMove(int32_t px, int32_t py) {
    if (px == g_hover.x && py == g_hover.y) {
        return;
    }
    ResetMouseCursor(0);
    g_hover = {px, py};
    // A set, not a list: thousands of stacked elements can all be under the pointer.
    std::unordered_set<const CGenericGumpElement*> hits;
    for (CGenericGumpElement* e = elements; e; e = e->next) {
        if (!e->ShownOn(currentPage)) {
            continue;
        }
        if (CGenericGumpElement* hit = e->HitTest(px, py)) {
            hit->SetHover(px, py);
            hits.insert(hit);
        }
    }
    // A second pass, once all hits are known. Elements on other pages are never in the set, so a
    // top-level element hidden by a page switch is told that the pointer left at the next move.
    for (CGenericGumpElement* e = elements; e; e = e->next) {
        if (!hits.contains(e)) {
            e->SetHover(-1, -1);
        }
    }
}

void CGenericGump::OnKey(uint32_t key) {
    CGenericGumpElement* entry = focused;
    if (!entry) {
        return;
    }
    switch (key) {
        // Editing happens only at the end of the text: both codes remove the last UTF-16 unit, and
        // an empty text is left alone.
        case 8:
        case 0xE02E:
            if (!entry->text.empty()) {
                entry->text.pop_back();
                InvalidateElements();
            }
            return;
        case 9:
            return;
        case 13:
        case 27:
            KillKeyboardFocus();
            return;
        default:
            break;
    }
    // These codes would fit in a char16_t, so without this test they could be typed as characters
    // if the font had glyphs for them.
    if (key >= 0xE023 && key <= 0xE028) {
        return;
    }
    bool drawable = false;
    // Larger codes must be refused before the cast, which would cut 0x10041 down to 0x41, the
    // letter A.
    if (key <= 0xFFFF) {
        // Not read, but needed: its constructor selects text style 0 for the glyph lookup and its
        // destructor restores the former style.
        GumpTextStyle style;
        drawable = UnicodeFont::HasGlyph(static_cast<char16_t>(key));
    }
    // A focused entry's limit holds at once, as if the image were repainted after each key.
    const size_t limit = entry->state ? std::min(kGenericEntryMaxUnits,
                                                 static_cast<size_t>(std::max(entry->parameter, 0)))
                                      : kGenericEntryMaxUnits;
    // With parameter 5 a focused entry refuses the sixth unit; a negative parameter counts as 0
    // and accepts none.
    if (drawable && entry->text.size() < limit) {
        entry->text.push_back(static_cast<char16_t>(key));
        InvalidateElements();
    }
}

void CGenericGump::OnFocusLost() {
    ClearTextEntryFocus();
}

void CGenericGump::ClearTextEntryFocus() {
    if (focused && focused->kind == kGumpTextEntry) {
        // State 0 takes away the trailing underscore that PaintText draws as the caret.
        focused->state = 0;
        InvalidateElements();
    }
    focused = nullptr;
}

CWString CGenericGump::GetToolTipString(int32_t screenX, int32_t screenY) {
    // Converts both arguments in place; the hit tests below need gump-local values.
    ScreenToLocal(screenX, screenY);
    int32_t id = kNoToolTipId;
    // Stops at the first hit that has a tooltip id, so an earlier element wins here, and one
    // without an id does not hide those after it.
    for (CGenericGumpElement* e = elements; e && id == kNoToolTipId; e = e->next) {
        if (!e->ShownOn(currentPage)) {
            continue;
        }
        if (CGenericGumpElement* hit = e->HitTest(screenX, screenY);
            hit && hit->toolTipId != kNoToolTipId) {
            id = hit->toolTipId;
        }
    }
    if (id == kNoToolTipId) {
        return CGump::GetToolTipString(screenX, screenY);
    }
    // An id of -1 gives an empty string without a text lookup, and so does an id for which no text
    // is found.
    if (id != -1) {
        if (std::optional<CWString> text = GetGumpText(id)) {
            return *text;
        }
    }
    return CWString();
}
