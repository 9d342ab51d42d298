/*
 * Builds a list from the given items, opens it at the mouse and hands the picked index to a
 * callback. TrackPopupMenu creates, places, links and captures; the mouse handlers then turn each
 * point into an item through ItemAt, and Close ends the menu with a result. Painting and hit
 * testing both count rows from firstShown below the same inset, so a change to one needs the
 * other. g_menu holds the open menu until its destructor clears it.
 */
#include "gump/dialogs/popup_menu.h"

#include <algorithm>

#include "gfx/draw/back_buffer.h"
#include "gfx/text/ascii_font.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"

namespace {

constexpr int32_t kFrameArt = 3000;
constexpr uint16_t kFont = 1;
constexpr uint16_t kHue = 902;
constexpr uint16_t kHoverHue = 33;
constexpr uint16_t kGreyedHue = 995;
constexpr int32_t kTextLeft = 6;
// The width an item's text leaves free of the frame on either side.
constexpr int32_t kStartWidth = 2 * kTextLeft;

CPopupMenuGump* g_menu = nullptr;

// No row limit while every item fits on the screen; else as many rows as fit.
int32_t RowLimit(size_t items) {
    // At least one row is kept on a very low screen. With room for 30 rows, 30 items give 0 (no
    // limit) and 31 give 30.
    const int32_t fit = std::max(1, (GetBackBufferHeight() - 2 * kPopupMenuInset) / kListRowHeight);
    const int32_t count = static_cast<int32_t>(std::min<size_t>(items, kListItemCapacity));
    return count > fit ? fit : 0;
}

// From the corner at the point, flipped to the point's other side where the screen ends there.
int32_t PlaceAt(int32_t point, int32_t size, int32_t screen) {
    // On a screen of 800, a size of 100 at point 780 would end at 880, so it starts at 680; a
    // result below 0 becomes 0.
    return std::max(0, point + size > screen ? point - size : point);
}

}  // namespace

CPopupMenuGump::CPopupMenuGump(std::span<const PopupMenuItem> items, PopupMenuChoice chosen)
    : DropDownListControl(0, 0, kFrameArt, kStartWidth, 2 * kPopupMenuInset, 0, kFont, kHue,
                          RowLimit(items.size())),
      chosen_(std::move(chosen)) {
    debugName = "popup menu gump";
    for (const PopupMenuItem& item : items) {
        if (count >= kListItemCapacity) {
            break;
        }
        // Stored before AddItem, while count is still this item's index.
        greyed_[count] = item.greyed;
        AddItem(count, item.text);
    }
}

CPopupMenuGump::~CPopupMenuGump() {
    if (g_menu == this) {
        g_menu = nullptr;
    }
}

int32_t CPopupMenuGump::RowTop(int32_t item) const {
    return kPopupMenuInset + (item - firstShown) * kListRowHeight;
}

int32_t CPopupMenuGump::ItemAt(int32_t px, int32_t py) const {
    // The inset is ruled out before the division, which rounds towards zero: a py of 2 would give
    // -2 / kListRowHeight, hence row 0, and the border would pick the first item.
    if (px < 0 || px >= width || py < kPopupMenuInset || py >= height - kPopupMenuInset) {
        return -1;
    }
    const int32_t row = (py - kPopupMenuInset) / kListRowHeight;
    const int32_t item = firstShown + row;
    if ((scrollable && row >= rows) || item >= count) {
        return -1;
    }
    return item;
}

void CPopupMenuGump::Redraw(int32_t) {
    GumpFrame* frame = PaintBuffer();
    if (!frame) {
        return;
    }
    frame->Clear();
    PaintGumpFrame9(artId, *frame, true);
    const Rect area{kTextLeft, kPopupMenuInset, width - kTextLeft, height - kPopupMenuInset};
    const int32_t shown = scrollable ? std::min(rows, count - firstShown) : count - firstShown;
    const int32_t ascent = Ascent();
    for (int32_t row = 0; row < shown; ++row) {
        const int32_t item = firstShown + row;
        const uint16_t itemHue = greyed_[item] ? kGreyedHue : item == hover ? kHoverHue : hue;
        DrawAsciiTextEllipsis(kTextLeft, RowTop(item) + ascent + 1, font, itemHue, names[item],
                              frame->pixels.data(), frame->pitch, area);
    }
}

void CPopupMenuGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    const int32_t item = ItemAt(px, py);
    const int32_t lit = item >= 0 && !greyed_[item] ? item : -1;
    if (lit != hover) {
        hover = lit;
        Redraw(-1);
    }
}

void CPopupMenuGump::OnMouseWheel(int32_t, int32_t, int32_t notches) {
    if (scrollable) {
        // A positive notch scrolls towards the first item. With 40 items and 30 rows firstShown
        // stays within 0 to 10, so three notches down from 9 stop at 10. The highlight is dropped
        // because another item now lies under the pointer.
        firstShown = std::clamp(firstShown - notches, 0, std::max(0, count - rows));
        hover = -1;
        Redraw(-1);
    }
    SetCapturedGump(this);
}

void CPopupMenuGump::OnLButtonDown(int32_t px, int32_t py) {
    const int32_t item = ItemAt(px, py);
    if (item >= 0 && greyed_[item]) {
        return;
    }
    Close(item);
}

void CPopupMenuGump::OnRButtonDown(int32_t px, int32_t py) {
    // A right press inside the box, border included, leaves the menu open.
    if (px < 0 || py < 0 || px >= width || py >= height) {
        Close(-1);
    }
}

void CPopupMenuGump::Close(int32_t index) {
    ClearCapturedGumpIf(this);
    // The callback is moved out first because deleting the menu destroys chosen_. It runs last,
    // when the menu is gone, so it can open another one; no member may be touched after the
    // delete.
    PopupMenuChoice then = std::move(chosen_);
    delete this;
    if (then) {
        then(index);
    }
}

void TrackPopupMenu(std::span<const PopupMenuItem> items, PopupMenuChoice chosen) {
    // The old menu goes without Close, so its callback is dropped unrun.
    delete g_menu;
    auto* menu = new CPopupMenuGump(items, std::move(chosen));
    g_menu = menu;
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    menu->x = menu->minimizedX = PlaceAt(mx, menu->width, GetBackBufferWidth());
    menu->y = menu->minimizedY = PlaceAt(my, menu->height, GetBackBufferHeight());
    menu->visible = 1;
    menu->Link(nullptr);
    menu->Redraw(-1);
    SetCapturedGump(menu);
    // The row under the pointer lights at once.
    int32_t lx = mx, ly = my;
    menu->ScreenToLocal(lx, ly);
    menu->HandleCapturedMouseMove(lx, ly);
}

CPopupMenuGump* GetPopupMenu() {
    return g_menu;
}
