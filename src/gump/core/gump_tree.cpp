/*
 * Keeps the linked sibling lists of gumps in order, searches them for a point or an object, and
 * moves gumps about. The same link code serves the top-level list and the child lists, because the
 * parent pointer decides which ends are meant. Hit tests go from front to back in the tested
 * gump's own coordinates, and each step down subtracts the child's position. Raising or moving a
 * gump takes the overhead texts attached to it along.
 */
#include "gump/core/gump_tree.h"

#include <algorithm>
#include <cstdint>

#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "windows/character/bars/status_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "windows/world/trade/bill_gump.h"
#include "world/objects/item.h"

using gump_system_detail::g_back;
using gump_system_detail::g_front;

namespace {

// The ends of the list a gump is in.
CGump*& ListFront(CGump* g) {
    // Returned by reference so that callers can change the list end itself. The parent must be set
    // already, since it selects the list.
    return g->parent ? g->parent->firstChild : g_front;
}

CGump*& ListBack(CGump* g) {
    return g->parent ? g->parent->lastChild : g_back;
}

// The list ends are corrected first, while the gump's own links still name its neighbours.
// Unlinking the only gump leaves both ends null.
void Unlink(CGump* g) {
    if (ListFront(g) == g) {
        ListFront(g) = g->nextSibling;
    }
    if (ListBack(g) == g) {
        ListBack(g) = g->prevSibling;
    }
    if (g->prevSibling) {
        g->prevSibling->nextSibling = g->nextSibling;
    }
    if (g->nextSibling) {
        g->nextSibling->prevSibling = g->prevSibling;
    }
    g->nextSibling = nullptr;
    g->prevSibling = nullptr;
}

void LinkAtFront(CGump* g) {
    CGump*& front = ListFront(g);
    g->prevSibling = nullptr;
    g->nextSibling = front;
    if (front) {
        front->prevSibling = g;
    }
    front = g;
    // A list without a back was empty, so the gump becomes both ends.
    if (!ListBack(g)) {
        ListBack(g) = g;
    }
}

bool IsAttachedBark(const CGump* g, const CGump* to) {
    return g->IsBarkGump() && static_cast<const CBarkGump*>(g)->GetAttachedGump() == to;
}

int32_t Clamp(int32_t v, int32_t low, int32_t high) {
    return std::max(low, std::min(v, high));
}

}  // namespace

void CGump::Link(CGump* parentGump, int32_t) {
    // Set before linking, because LinkAtFront finds the list through it.
    parent = parentGump;
    LinkAtFront(this);
    NoteGumpChange();
}

void CGump::BringToFront(bool keepFocus) {
    if (IsCharCreationGump()) {
        return;
    }
    CGump* focus = GetKeyboardFocus();
    // Focus on a direct child survives the raise, as with a text field in this window; focus on
    // any other gump, this one included, is dropped.
    if (!keepFocus && focus && focus->parent != this) {
        KillKeyboardFocus();
    }
    // A gump without a previous sibling already leads its list, so neither it nor its attached
    // texts are relinked.
    if (prevSibling) {
        Unlink(this);
        LinkAtFront(this);
        if (!IsBarkGump()) {
            // Walking from the back keeps the order of the attached texts: with this gump, p and q
            // from front to back, q is raised first and then p, which gives p, q, this gump. The
            // next gump is stored before the raise changes the links.
            GumpListCursor cursor(GumpListCursor::Direction::TowardsFront);
            for (CGump* g = g_back; g && g != this; g = cursor.next) {
                cursor.next = g->prevSibling;
                if (IsAttachedBark(g, this)) {
                    g->BringToFront(false);
                }
            }
        }
    }
    if (IsShopGump()) {
        // Raised after the shop window, so the bill ends up in front of it.
        if (CGump* bill = static_cast<CShopGump*>(this)->billGump) {
            bill->BringToFront(false);
        }
    }
}

void CGump::ClampInsideParent() {
    if (!parent) {
        return;
    }
    // The far edges come first and zero last, so a gump larger than its parent lines up with the
    // top left: a width of 300 in a parent of 200 gives x = -100, then 0.
    if (x + width > parent->width) {
        x = parent->width - width;
    }
    if (y + height > parent->height) {
        y = parent->height - height;
    }
    x = std::max(x, 0);
    y = std::max(y, 0);
}

bool CGump::HitsShownChild(int32_t px, int32_t py) {
    // Looks only at visibility and hit areas; unlike ChildAt, it ignores pages and the minimized
    // state.
    for (CGump* c = firstChild; c; c = c->nextSibling) {
        if (c->visible && c->HitTest(px - c->x, py - c->y)) {
            return true;
        }
    }
    return false;
}

// The point is in this gump's coordinates. A miss on the gump itself gives null without asking its
// children, and a hit that no child takes gives the gump. The excluded gump is compared with
// direct children only, since the recursion passes null.
CGump* CGump::ChildAt(int32_t px, int32_t py, CGump* excluded) {
    if (!HitTest(px, py)) {
        return nullptr;
    }
    for (CGump* c = firstChild; c; c = c->nextSibling) {
        if (!c->visible) {
            continue;
        }
        // A button takes part in one of the two states only: with shownWhileMinimized set, while
        // the gump is minimized, otherwise while it is not.
        if (c->IsButtonGump() &&
            (static_cast<CButtonGump*>(c)->shownWhileMinimized != 0) != (minimized != 0)) {
            continue;
        }
        // Children on page 0 take part whatever page is current.
        if (c->page != 0 && c->page != page) {
            continue;
        }
        if (c != excluded && c->HitTest(px - c->x, py - c->y)) {
            return c->ChildAt(px - c->x, py - c->y, nullptr);
        }
    }
    return this;
}

bool BarkGumpAcceptsMouse(const CGump* gump) {
    if (gump->IsItemInfoGump()) {
        return true;
    }
    const CItem* o = gump->owner;
    return o && (o->IsMobile() || o->IsCorpse());
}

CGump* FindGumpAt(int32_t x, int32_t y, CGump* excluded, bool skipInertBarks) {
    // A modal gump ends the search even when the point misses it, so the windows around it get
    // nothing.
    if (CGump* modal = GetModalGump()) {
        int32_t lx = x, ly = y;
        modal->ScreenToLocal(lx, ly);
        return modal->HitTest(lx, ly) ? modal->ChildAt(lx, ly, excluded) : nullptr;
    }
    for (CGump* g = g_front; g; g = g->nextSibling) {
        if (g == excluded || !g->visible) {
            continue;
        }
        int32_t lx = x, ly = y;
        g->ScreenToLocal(lx, ly);
        if (!g->HitTest(lx, ly)) {
            continue;
        }
        // A text that lets the mouse through does not end the search; the gumps behind it are
        // still tried.
        if (!g->IsBarkGump() || !skipInertBarks || BarkGumpAcceptsMouse(g)) {
            return g->ChildAt(lx, ly, excluded);
        }
    }
    return nullptr;
}

CGump* FindGumpForOwner(const CItem* object, bool paperdoll, bool shop, CGump* list,
                        bool statusBar) {
    if (!object) {
        return nullptr;
    }
    bool noFlag = !paperdoll && !shop && !statusBar;
    for (CGump* g = list; g; g = g->nextSibling) {
        if (g->owner == object) {
            if (g->IsCourseGump() || g->IsStackGump()) {
                return g;
            }
            if (object->IsContainer() && g->IsContainerGump() && noFlag) {
                return g;
            }
            if (object->IsMobile()) {
                bool kindOfWindow = g->IsPaperdollGump() || g->IsShopGump() || g->IsStatusGump();
                if ((paperdoll && g->IsPaperdollGump()) || (shop && g->IsShopGump()) ||
                    (statusBar && g->IsStatusGump()) || (noFlag && !kindOfWindow)) {
                    return g;
                }
            }
        } else if (statusBar && !g->owner && g->ownerSerial == object->serial &&
                   object->IsMobile() && g->IsStatusGump()) {
            // A status bar whose mobile left the view and came back; other requests for the
            // mobile's windows must not be answered with it.
            return g;
        }
        // Children are searched before the next sibling, so a match inside a front window wins
        // over a window further back.
        if (CGump* child = FindGumpForOwner(object, paperdoll, shop, g->firstChild, false)) {
            return child;
        }
    }
    return nullptr;
}

// Only the direct container counts: for an item in a bag inside another bag, the inner bag's
// window is sought.
CGump* FindGumpHoldingItem(const CItem* item) {
    const CItem* holder = item ? item->container : nullptr;
    if (!holder) {
        return nullptr;
    }
    if (holder->IsMobile()) {
        return FindGumpForOwner(holder, true, false, g_front, false);
    }
    if (holder->IsContainer()) {
        return FindGumpForOwner(holder, false, false, g_front, false);
    }
    return nullptr;
}

namespace {

// A window placed at the ends of the int range by an outside position still moves: its sums
// stop at the range's ends.
int32_t AddWithinRange(int32_t value, int64_t delta) {
    // The sum is made in 64 bits before it is cut, so INT32_MAX plus 10 stays INT32_MAX instead of
    // overflowing.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + delta, INT32_MIN, INT32_MAX));
}

}  // namespace

void CGump::MoveBy(int32_t dx, int32_t dy, bool keepOnScreen) {
    int32_t oldX = x, oldY = y;
    x = AddWithinRange(x, dx);
    y = AddWithinRange(y, dy);
    if (keepOnScreen) {
        int32_t bw = GetBackBufferWidth();
        int32_t bh = GetBackBufferHeight();
        int32_t w = minimized ? minimizedWidth : width;
        int32_t h = minimized ? minimizedHeight : height;
        CStatusGump::GroupExtremes group;
        // The group's extremes can include this gump, whose x and y have already changed; the two
        // helpers below give its old place so that all bars are compared before the move.
        if (IsStatusGump() && static_cast<CStatusGump*>(this)->GetSnappedGroupExtremes(group)) {
            // The bars of a snapped group move together; the outermost ones stay on screen.
            auto oldXOf = [&](const CGump* g) { return g == this ? oldX : g->x; };
            auto oldYOf = [&](const CGump* g) { return g == this ? oldY : g->y; };
            // With a screen 800 wide, the rightmost bar at 740 and dx 20, the bar would reach 760,
            // past 749. A gump at 700 then gets 700 - 740 + 749 = 709, so it moves by the 9 pixels
            // the outermost bar has left.
            if (group.rightmost && oldXOf(group.rightmost) + dx > bw - 51) {
                x = oldX - oldXOf(group.rightmost) + bw - 51;
            }
            if (group.leftmost && oldXOf(group.leftmost) + dx < 50 - group.leftmost->width) {
                x += 50 - group.leftmost->width - (oldXOf(group.leftmost) + dx);
            }
            if (group.bottom && oldYOf(group.bottom) + dy > bh - 51) {
                y = oldY - oldYOf(group.bottom) + bh - 51;
            }
            if (group.top && oldYOf(group.top) + dy < 50 - group.top->height) {
                y += 50 - group.top->height - (oldYOf(group.top) + dy);
            }
        } else {
            // A child's place is in its parent's pixels; the screen's bounds are taken there.
            int32_t ox = 0, oy = 0;
            if (parent) {
                parent->LocalToScreen(ox, oy);
            }
            // At least 50 pixels stay on screen, or the whole gump if it is smaller: a gump 200
            // wide on a screen of 800 may have x from -150 to 750.
            int32_t m = std::min(50, w);
            int32_t n = std::min(50, h);
            x = Clamp(x + ox, m - w, bw - m) - ox;
            y = Clamp(y + oy, n - h, bh - n) - oy;
        }
    }
    // Attached texts follow the distance left after clamping, not the requested one. The
    // difference of two ints may need 64 bits.
    const int64_t movedX = int64_t{x} - oldX, movedY = int64_t{y} - oldY;
    if (movedX == 0 && movedY == 0) {
        return;
    }
    for (CGump* g = g_front; g; g = g->nextSibling) {
        if (IsAttachedBark(g, this)) {
            g->x = AddWithinRange(g->x, movedX);
            g->y = AddWithinRange(g->y, movedY);
        }
    }
}

void CGump::MoveTo(int32_t nx, int32_t ny, bool keepOnScreen) {
    MoveBy(nx - x, ny - y, keepOnScreen);
}

// The size comes from fixed numbers for some kinds, from the gump for others, and else from the
// art; with no art it is 0 by 0, so only the corner is kept in. The right and bottom tests run
// last and win: a height of 700 on a screen of 600 ends at y = -100.
void CGump::ClampToScreen() {
    int32_t sw, sh;
    if (IsOptionsGump() || IsPartyGump()) {
        sw = 500;
        sh = 400;
    } else if (IsHueGump()) {
        sw = 290;
        sh = 170;
    } else if (IsChatGump()) {
        sw = 300;
        sh = 200;
    } else if (IsContextHelpGump()) {
        sw = 400;
        sh = 300;
    } else if (IsItemPropGump() || IsBuffIconsGump()) {
        sw = width;
        sh = height;
    } else {
        sw = sh = 0;
        if (artId >= 0) {
            GetGumpSize(static_cast<uint32_t>(artId), sw, sh);
        }
    }
    int32_t bw = GetBackBufferWidth();
    int32_t bh = GetBackBufferHeight();
    if (x < 0) {
        x = 0;
    }
    if (x + sw > bw) {
        x = bw - sw;
    }
    if (y < 0) {
        y = 20;
    }
    if (y + sh > bh) {
        y = bh - sh;
    }
}
