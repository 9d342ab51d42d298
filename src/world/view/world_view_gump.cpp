/*
 * Turns mouse input over the world into clicks, double clicks, drags, steps and path requests. A
 * left press is recorded in clickState, and captured moves, hovering, leaving or the release
 * decide what it becomes. A single click normally waits until the double-click time has passed,
 * while a targeting cursor gets it at the release. The right button keeps a similar state of its
 * own, next to a walking flag that asks for steps. The view also remembers by serial which objects
 * it highlights and outlines, so that they are redrawn when that changes.
 */
#include "world/view/world_view_gump.h"

#include <cstdlib>

#include "app/settings/config_values.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_view.h"
#include "gump/controls/control_bodies.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/character/items/item_props.h"
#include "windows/world/house/house_designer.h"
#include "world/houses/multi_placement.h"
#include "world/movement/walking.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/view/game_area_edge_gump.h"
#include "world/view/local_target.h"
#include "world/view/property_list.h"

namespace {

constexpr int32_t kDragThreshold = 4;

CWorldViewGump* g_view = nullptr;
int32_t g_lastClickX = 0;
int32_t g_lastClickY = 0;

// Either axis is enough, and 4 pixels still count as standing still: from (100, 100), (104, 104)
// has not moved but (105, 100) has.
bool MovedPast(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    return std::abs(ax - bx) > kDragThreshold || std::abs(ay - by) > kDragThreshold;
}

bool ClickTimeOver(uint32_t since) {
    return platform::GetTickCount() - since > platform::GetDoubleClickTime();
}

// Serial 0 and serials without an object are ignored, so callers can pass a remembered serial
// unchecked.
void Redraw(uint32_t serial) {
    if (CItem* o = serial ? FindObjectBySerial(serial) : nullptr) {
        InvalidateDrawObject(o);
    }
}

}  // namespace

CWorldViewGump::CWorldViewGump() {
    debugName = "map gump";
    width = GetScreenWidth();
    height = GetScreenHeight();
    g_view = this;
    Link(nullptr);
    if (g_AllowWindowResize) {
        CGameAreaEdgeGump::CreateAll();
    }
}

CWorldViewGump::~CWorldViewGump() {
    if (g_view == this) {
        g_view = nullptr;
    }
}

bool CWorldViewGump::HitTest(int32_t px, int32_t py) {
    return px >= 0 && px < GetScreenWidth() && py >= 0 && py < GetScreenHeight();
}

void CWorldViewGump::OnLButtonDown(int32_t px, int32_t py) {
    KillKeyboardFocus();
    // A press that ends a placement is used up here: leftDown stays unset and no click or drag
    // starts from it.
    if (CMultiPlacement* placement = GetMultiPlacement();
        placement && placement->HasPreview() && placement->End()) {
        return;
    }
    leftDown = true;
    NoteClickPress(clickState, clickTime);
    pressX = px;
    pressY = py;
    // The designer's piece tools place at the press.
    const int32_t tool = CHouseDesigner::GetToolMode();
    if (IsTargeting() && GetLocalTargetHandler() == &HouseDesignTargetCallback &&
        (tool == 0 || tool == 2 || tool == 4)) {
        HouseDesignTargetCallback(nullptr);
    }
}

void CWorldViewGump::StartDrag() {
    clickState = 0;
    dragging = true;
    // Set before the call below, which clears it again when a status bar takes over the pointer.
    // After lifting an item it stays set, and keeps the release from passing as a single click now
    // that clickState is 0.
    handled = true;
    CItem* object = FindObjectBySerial(GetCursorHoverObject());
    if (!object) {
        // The press point is used because the pointer may already have left the object.
        CStaticItem* s = ObjectAtScreenPoint(pressX, pressY, 0);
        object = s && s->HasSerial() ? static_cast<CItem*>(s) : nullptr;
    }
    OpenStatusBarByDrag(object);
}

void CWorldViewGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    // Movement cancels a right double click too, so the release asks for a step instead of a path.
    if (rightDown && rightState != 0 && MovedPast(px, py, rightX, rightY)) {
        rightState = 0;
    }
    if (leftDown && clickState != 0) {
        if (!MovedPast(px, py, pressX, pressY)) {
            lastX = px;
            lastY = py;
        } else {
            StartDrag();
        }
    }
}

void CWorldViewGump::OnLButtonUp(int32_t px, int32_t py) {
    leftDown = false;
    if (dragging) {
        dragging = false;
        clickState = 0;
        handled = false;
        SetCapturedGump(nullptr);
        return;
    }
    // The double click acts at the second release, not at the second press.
    if (clickState == 2) {
        clickState = 0;
        OnDoubleClick(px, py);
        handled = false;
        SetCapturedGump(nullptr);
        return;
    }
    // With clickState at 1 and no targeting cursor nothing happens yet: the capture stays and
    // OnHover or OnMouseLeave settles the click.
    if ((!handled && clickState == 0) || GetCursorType() == kCursorTargeting) {
        clickState = 0;
        OnSingleClick(px, py);
        handled = false;
        SetCapturedGump(nullptr);
    }
}

// Ends the wait for a second press. A button still down means a long hold and becomes a drag;
// otherwise the click goes to the press point, wherever the pointer is by now.
void CWorldViewGump::SettleWaitingClick() {
    clickState = 0;
    if (leftDown) {
        StartDrag();
        return;
    }
    OnSingleClick(pressX, pressY);
    // The press is over: the next one belongs to whatever lies under the pointer.
    ClearCapturedGumpIf(this);
}

void CWorldViewGump::OnHover() {
    if (clickState == 1 && ClickTimeOver(clickTime)) {
        SettleWaitingClick();
    }
    if (rightState == 1 && ClickTimeOver(rightTime)) {
        rightState = 0;
    }
    // The walking flag covers a right press that was released before any hover: it still gives one
    // step here and is then used up.
    if (rightDown || walking) {
        walking = false;
        RequestWalkIfIdle(GetMouseDirection(true), -1);
    }
}

void CWorldViewGump::OnMouseLeave() {
    Redraw(highlightedSerial);
    Redraw(outlinedSerial);
    highlightedSerial = outlinedSerial = 0;
    ItemProps::Hide();
    // Hover no longer runs the timer for this view once the pointer has left, so the waiting click
    // is settled now.
    if (clickState == 1) {
        SettleWaitingClick();
    }
}

void CWorldViewGump::OnMouseMove(int32_t px, int32_t py) {
    SetCursorType(IsTargeting() ? kCursorTargeting : 0);
    lastX = px;
    lastY = py;
    CStaticItem* under = ObjectAtScreenPoint(px, py, 0);
    CItem* object = under && under->HasSerial() ? static_cast<CItem*>(under) : nullptr;
    const bool warMode = g_Player && g_Player->warMode != 0;
    // Outside war mode and targeting the present highlight is kept, and dropped only when its
    // object is gone.
    uint32_t highlight = highlightedSerial;
    if (warMode || IsTargeting()) {
        highlight = object && object->IsMobile() && object != g_Player ? object->serial : 0;
    }
    if (!FindObjectBySerial(highlight)) {
        highlight = 0;
    }
    // Both the old and the new object need a redraw, one to lose the highlight and one to gain it.
    // Without a change nothing is redrawn.
    if (highlight != highlightedSerial) {
        Redraw(highlightedSerial);
        Redraw(highlight);
        highlightedSerial = highlight;
    }
    if (object && (object->IsMovable() || object->IsMobile() || object->IsCorpse() ||
                   HasPropertyList(object))) {
        ItemProps::OnHover(object->serial, 0, 0);
    } else {
        ItemProps::Hide();
    }
    const uint32_t outline = object && object->IsMovable() ? object->serial : 0;
    if (outline != outlinedSerial) {
        Redraw(outlinedSerial);
        Redraw(outline);
        outlinedSerial = outline;
    }
    CHouseDesigner::UpdatePreviewAtCursor(false);
}

void CWorldViewGump::OnRButtonDown(int32_t px, int32_t py) {
    rightDown = true;
    // A second press while the first is still pending makes 2. OnHover resets 1 to 0 after the
    // double-click time, so a later press starts again at 1.
    if (rightState == 1) {
        rightState = 2;
    } else {
        rightState = 1;
        rightTime = platform::GetTickCount();
    }
    rightX = px;
    rightY = py;
    walking = true;
}

void CWorldViewGump::OnRButtonUp(int32_t px, int32_t py) {
    rightDown = false;
    if (rightState == 2) {
        rightState = 0;
        PathfindToCursor(px, py);
    } else if (walking && rightState == 0 && !GetWalkQueue().blocked) {
        walking = false;
        RequestWalkIfIdle(GetMouseDirection(false), -1);
    }
    // A drag gump keeps the capture, so a right release does not interrupt what is being dragged.
    CGump* captured = GetCapturedGump();
    if (!captured || !captured->IsDragGump()) {
        SetCapturedGump(nullptr);
    }
}

void CWorldViewGump::OnMouseWheel(int32_t, int32_t, int32_t) {
    SetCapturedGump(this);
}

void ForgetWorldViewMobile(const CMobile* mobile) {
    if (g_view && mobile && g_view->highlightedSerial == mobile->serial) {
        g_view->highlightedSerial = 0;
    }
}

// With clickState at 0 there is no waiting click for OnHover to settle, and a captured move starts
// no drag. The leftDown flag is left as it is.
void ClearWorldViewPressedObject() {
    if (g_view) {
        g_view->dragging = false;
        g_view->clickState = 0;
    }
}

void NotifyWorldViewResized(int32_t w, int32_t h) {
    if (g_view) {
        g_view->width = w;
        g_view->height = h;
    }
    CGameAreaEdgeGump::LayoutAll();
}

CGump* GetWorldViewGump() {
    return g_view;
}

void CreateWorldViewGump() {
    if (!g_view) {
        // The pointer is not lost: the constructor stores it in g_view and links the window
        // itself.
        new CWorldViewGump();
    }
}

void GetLastWorldClickPoint(int32_t& px, int32_t& py) {
    px = g_lastClickX;
    py = g_lastClickY;
}

void SetLastWorldClickPoint(int32_t px, int32_t py) {
    g_lastClickX = px;
    g_lastClickY = py;
}
