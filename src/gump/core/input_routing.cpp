/*
 * Routes mouse input to gumps and keeps the button and press state that other code asks for. A
 * press captures the gump under the mouse, and later input goes to that gump, usually in its own
 * coordinates, until the capture is dropped. Handlers may delete gumps or change the capture, so
 * it is fetched again through LiveCapture where it is needed after a call. UpdateMouseHover tells
 * gumps about movement, entering and leaving, and the remaining functions turn the mouse position
 * into a direction, a nearness test or a land cell.
 */
#include "gump/core/input_routing.h"

#include <array>

#include "app/settings/settings.h"
#include "chat/help/text_popup_gump.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/cursor.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "net/transport/packet_builders.h"
#include "platform/input_state.h"
#include "windows/character/items/container_gump.h"
#include "windows/character/items/item_props.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/context_menu.h"
#include "world/view/property_list.h"
#include "world/view/world_view_gump.h"

using gump_system_detail::g_front;

namespace {

struct MouseRoutingState {
    bool leftHeld = false;
    bool rightHeld = false;
    bool shiftAtRelease = false;
    int32_t downX = 0;
    int32_t downY = 0;
    // The serial of the world object or container item under the last left press, 0 if there was
    // none.
    uint32_t pressedSerial = 0;
    int32_t previousHoverX = 0;
    int32_t previousHoverY = 0;
};

MouseRoutingState g_mouse;

// The common start of every button handler: the stored point, read back with the hotspot; a
// click outside an open context menu closes it.
void StartButtonMessage(int32_t& x, int32_t& y) {
    NoteInputChange();
    StoreMousePosition(x, y);
    GetMousePosition(x, y);
    if (IsContextMenuOpen() && !ContextMenuHitTest(x, y)) {
        CloseContextMenu();
    }
}

// Drops a capture whose gump is no longer valid, so callers need only test for null.
CGump* LiveCapture() {
    CGump* g = GetCapturedGump();
    if (g && !IsValidObject(g)) {
        SetCapturedGump(nullptr);
        return nullptr;
    }
    return g;
}

bool IsChildOfTextPopup(const CGump* g) {
    CGump* popup = GetTextPopupGump();
    return popup && g && g->parent == popup;
}

// A press outside every gump may still press a world object.
uint32_t SerialOfWorldObjectAt(int32_t x, int32_t y) {
    // The parameters are copies, so the change to the view's coordinates does not reach the
    // caller.
    if (CGump* view = GetWorldViewGump()) {
        view->ScreenToLocal(x, y);
    }
    CStaticItem* object = ObjectAtScreenPoint(x, y, 0);
    // HasSerial is asked before the cast to CItem; an object without a serial counts as no object.
    return object && object->HasSerial() ? static_cast<CItem*>(object)->serial : 0;
}

}  // namespace

void HandleLButtonDown(int32_t x, int32_t y) {
    StartButtonMessage(x, y);
    g_mouse.pressedSerial = 0;
    g_mouse.leftHeld = true;
    // A capture that is still held takes the press, whatever lies under the mouse.
    if (!LiveCapture()) {
        SetCapturedGump(FindGumpAt(x, y, nullptr, true));
    }
    CGump* capture = LiveCapture();
    // Noted before OnLButtonDown, which may delete the gump or release the capture. Such a press
    // still counts as one on a gump and must not also press a world object behind it.
    bool hitGump = capture != nullptr;
    int32_t lx = x, ly = y;
    if (capture) {
        capture->ScreenToLocal(lx, ly);
        capture->OnLButtonDown(lx, ly);
    }
    g_mouse.downX = x;
    g_mouse.downY = y;
    if (!hitGump) {
        g_mouse.pressedSerial = SerialOfWorldObjectAt(x, y);
    } else if (CGump* still = LiveCapture(); still && still->IsContainerGump()) {
        // Converted again from the screen point, because the press handler may have moved the gump
        // or captured another one.
        lx = x;
        ly = y;
        still->ScreenToLocal(lx, ly);
        CItem* item = static_cast<CContainerGump*>(still)->ItemAt(lx, ly);
        if (item && item->HasSerial()) {
            g_mouse.pressedSerial = item->serial;
        }
    }
}

void HandleLButtonUp(int32_t x, int32_t y) {
    StartButtonMessage(x, y);
    g_mouse.leftHeld = false;
    // Sampled before the early return, so the answer of WasShiftHeldAtRelease is also fresh for a
    // release outside every gump.
    g_mouse.shiftAtRelease = platform::IsKeyDown(platform::kVkShift);
    CGump* capture = LiveCapture();
    if (!capture) {
        return;
    }
    // A child of the text popup gets the point in screen coordinates and loses the capture here.
    // For other gumps the point is converted and the capture is left as the handler leaves it.
    if (IsChildOfTextPopup(capture)) {
        capture->OnLButtonUp(x, y);
        SetCapturedGump(nullptr);
        return;
    }
    capture->ScreenToLocal(x, y);
    capture->OnLButtonUp(x, y);
}

void HandleRButtonDown(int32_t x, int32_t y) {
    StartButtonMessage(x, y);
    g_mouse.rightHeld = true;
    if (!LiveCapture()) {
        SetCapturedGump(FindGumpForRightClick(x, y));
    }
    if (CGump* capture = LiveCapture()) {
        capture->ScreenToLocal(x, y);
        capture->OnRButtonDown(x, y);
    }
}

void HandleRButtonUp(int32_t x, int32_t y) {
    StartButtonMessage(x, y);
    g_mouse.rightHeld = false;
    if (CGump* capture = LiveCapture()) {
        // The release is not passed to a child of the popup. The capture is let go first, because
        // the popup may be deleted below.
        if (IsChildOfTextPopup(capture)) {
            SetCapturedGump(nullptr);
        } else {
            // Copies are converted, as the popup test below still needs the screen point.
            int32_t lx = x, ly = y;
            capture->ScreenToLocal(lx, ly);
            capture->OnRButtonUp(lx, ly);
        }
    }
    // Asked for again, since OnRButtonUp may have closed the popup. The edges do not count: a
    // popup at x 100 with width 50 is hit from 101 to 149.
    if (CGump* popup = GetTextPopupGump()) {
        if (popup->x < x && x < popup->x + popup->width && popup->y < y &&
            y < popup->y + popup->height) {
            delete popup;
        }
    }
}

void HandleMouseWheelMessage(int32_t delta) {
    // The division drops the remainder: -240 gives -2 notches, while 60 gives 0, which is still
    // passed on.
    HandleMouseWheel(delta / 120);
}

void HandleMouseWheel(int32_t notches) {
    NoteInputChange();
    int32_t x, y;
    GetMousePosition(x, y);
    if (IsContextMenuOpen() && !ContextMenuHitTest(x, y)) {
        CloseContextMenu();
    }
    CGump* target = LiveCapture();
    if (!target) {
        target = FindGumpForRightClick(x, y);
    }
    if (!target) {
        return;
    }
    // The wheel ends a capture, but only after the target was taken from it.
    SetCapturedGump(nullptr);
    target->ScreenToLocal(x, y);
    target->OnMouseWheel(x, y, notches);
}

// Differs from FindGumpAt in the overhead texts: here only item-info popups can be hit, so a right
// click on the text over a mobile goes to whatever is behind it. A modal gump again shuts out all
// others.
CGump* FindGumpForRightClick(int32_t x, int32_t y) {
    if (CGump* modal = GetModalGump()) {
        int32_t lx = x, ly = y;
        modal->ScreenToLocal(lx, ly);
        return modal->HitTest(lx, ly) ? modal->ChildAt(lx, ly, nullptr) : nullptr;
    }
    for (CGump* g = g_front; g; g = g->nextSibling) {
        if (!g->visible || (g->IsBarkGump() && !g->IsItemInfoGump())) {
            continue;
        }
        int32_t lx = x, ly = y;
        g->ScreenToLocal(lx, ly);
        if (g->HitTest(lx, ly)) {
            return g->ChildAt(lx, ly, nullptr);
        }
    }
    return nullptr;
}

void UpdateMouseHover() {
    UpdateObjectPopupTimer();
    int32_t x, y;
    GetMousePosition(x, y);
    if (CGump* capture = LiveCapture()) {
        int32_t lx = x, ly = y;
        capture->ScreenToLocal(lx, ly);
        capture->HandleCapturedMouseMove(lx, ly);
    }
    // The gump under the mouse may be deleted by the calls below; the watch then holds null.
    GumpListCursor under(GumpListCursor::Direction::Nowhere);
    under.next = FindGumpAt(x, y, nullptr, false);
    // The gump left behind is found again by its old point instead of a kept pointer, which could
    // belong to a deleted gump. The point (-1, -1) tells a generic gump that the mouse is no
    // longer on it.
    CGump* left = FindGumpAt(g_mouse.previousHoverX, g_mouse.previousHoverY, nullptr, true);
    if (left && left->IsGenericGump() && left != under.next) {
        left->OnMouseMove(-1, -1);
    }
    g_mouse.previousHoverX = x;
    g_mouse.previousHoverY = y;

    CPlayerMobile* player = g_Player;
    // Once the mouse is off the highlighting status bar, the mobile is redrawn if it can still be
    // found, and both fields are cleared together.
    if (player && player->highlightingStatusBar && player->highlightingStatusBar != under.next) {
        if (CItem* mobile = FindObjectBySerial(player->highlightedSerial)) {
            InvalidateDrawObject(mobile);
        }
        player->highlightingStatusBar = nullptr;
        player->highlightedSerial = 0;
    }
    CGump* hovered = GetHoveredGump();
    if (hovered && hovered != under.next) {
        hovered->OnMouseLeave();
    }
    // Read from the watch again, because OnMouseLeave may have deleted the gump under the mouse;
    // the hover is then null.
    SetHoveredGump(under.next);
    if (under.next) {
        int32_t lx = x, ly = y;
        under.next->ScreenToLocal(lx, ly);
        under.next->OnMouseMove(lx, ly);
        // OnMouseMove may have deleted the gump, which sets the watch to null.
        if (under.next) {
            under.next->OnHover();
        }
    }
    // The captured gump gets OnHover even when the mouse is over another gump.
    if (CGump* capture = LiveCapture()) {
        capture->OnHover();
    }
}

bool IsLeftButtonHeld() {
    return g_mouse.leftHeld;
}

bool IsRightButtonHeld() {
    return g_mouse.rightHeld;
}

bool WasShiftHeldAtRelease() {
    return g_mouse.shiftAtRelease;
}

void GetMouseDownPosition(int32_t& x, int32_t& y) {
    x = g_mouse.downX;
    y = g_mouse.downY;
}

// Gives the serial stored by the last left press, not the object under the mouse now; moving the
// mouse does not change it.
uint32_t GetCursorHoverObject() {
    return g_mouse.pressedSerial;
}

void GetMouseOffsetFromViewCenter(int32_t& dx, int32_t& dy) {
    int32_t x, y;
    GetMousePosition(x, y);
    dx = x - (GetGameAreaOffsetX() + GetScreenHalfWidth());
    dy = y - (GetGameAreaOffsetY() + GetScreenHalfHeight());
}

int32_t GetMouseDirection(bool ignoreOutside) {
    int32_t x, y;
    GetMousePosition(x, y);
    int32_t ox = GetGameAreaOffsetX(), oy = GetGameAreaOffsetY();
    // The right and bottom edges are exclusive: in an area 800 wide at offset 0, x = 800 is
    // outside and gives -1.
    if (!ignoreOutside &&
        (x < ox || y < oy || x >= ox + GetScreenWidth() || y >= oy + GetScreenHeight())) {
        return -1;
    }
    int32_t dx, dy;
    GetMouseOffsetFromViewCenter(dx, dy);
    // Divides the plane into eight sectors with borders at slopes 2 and 1/2, numbered clockwise
    // from 0 for straight up; dy grows downwards. An offset of (100, -10) fails the first two
    // tests and passes 2 * dy < dx, giving 2 for right, while (100, 100) falls through to 3. The
    // centre itself gives 0.
    if (dx > 0) {
        if (dy < -2 * dx)
            return 0;
        if (2 * dy < -dx)
            return 1;
        if (2 * dy < dx)
            return 2;
        if (dy >= 2 * dx)
            return 4;
        return 3;
    }
    if (dy > -2 * dx)
        return 4;
    if (2 * dy > -dx)
        return 5;
    if (2 * dy > dx)
        return 6;
    if (dy <= 2 * dx)
        return 0;
    return 7;
}

bool IsInsideWalkEllipse(int32_t dx, int32_t dy) {
    // The bound is 640 squared plus one, so points on the ellipse count as inside. Downwards it
    // reaches 160, as 16 * 160 * 160 = 409600; sideways it reaches 213, as 9 * 213 * 213 = 408321.
    // The products are made in 64 bits so that far offsets do not overflow.
    return 9 * int64_t{dx} * dx + 16 * int64_t{dy} * dy < 409601;
}

bool IsMouseNearViewCenter() {
    int32_t dx, dy;
    GetMouseOffsetFromViewCenter(dx, dy);
    return IsInsideWalkEllipse(dx, dy);
}

bool GetObjectCellPosition(int32_t x, int32_t y, int32_t& cellX, int32_t& cellY) {
    if (PickNearestLandTile(x, y, cellX, cellY)) {
        return true;
    }
    // A miss sets both outputs to -1, whatever the search left in them.
    cellX = -1;
    cellY = -1;
    return false;
}

void SingleClickObject(CItem* object) {
    if (!object) {
        return;
    }
    bool described =
        object->IsMovable() || object->IsMobile() || object->IsCorpse() || HasPropertyList(object);
    // The server is asked by a look packet when property lists are off or the object is of none of
    // the kinds above. Otherwise no packet is sent from here.
    if (!ArePropertyListsEnabled() || !described) {
        std::array<uint8_t, 16> buffer{};
        PacketWriter look = BuildLookPacket(buffer, object->serial);
        SendWorldPacket(look);
        return;
    }
    // The properties are shown only in single-click mode and once the cache has lines or a
    // complete list for the object; before that the click does nothing here.
    if (ItemProps::GetMode() == ItemProps::kModeSingleClick &&
        (CPropertyListCache::GetLineCount(object->serial) > 0 ||
         CPropertyListCache::IsComplete(object->serial))) {
        ItemProps::OnHover(object->serial, 1, 1);
    }
}

void ResetInputRouting() {
    g_mouse = MouseRoutingState{};
}
