// The container window's life and its mouse: opening with its sound, the minimized picture of
// gump 60, the click timing that tells looks, uses and lifts apart, and closing, which forgets
// the contents (a corpse's stay) and, for the bank box, the box itself.
#include "windows/character/items/container_gump.h"

#include <cstdlib>

#include "app/settings/settings.h"
#include "app/shell/main_window.h"
#include "audio/sound.h"
#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/control_bodies.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "gump/core/input_routing.h"
#include "net/login/login_flow.h"
#include "net/transport/connections.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "windows/character/items/item_props.h"
#include "windows/world/overlays/bark_gump.h"
#include "windows/world/trade/trade_gump.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/view/context_menu.h"
#include "world/view/criminal_warning.h"

namespace {

constexpr int32_t kTallBoard = 2330;
constexpr int32_t kTallBoardMargin = 20;
constexpr int32_t kMinimizableGump = 60;
constexpr uint32_t kMinimizedArt = 80;
constexpr int32_t kBankLayer = 29;
// Pixels the pointer may stray on either axis before a press on an item becomes a lift: 4 still
// counts as a click, 5 lifts.
constexpr int32_t kMoveThreshold = 4;
constexpr int32_t kLoginFlagContextMenus = 3;

CContainerGump* g_bankWindow = nullptr;

bool PlayerIsDead() {
    return g_Player && g_Player->IsDead();
}

void MinimizeWindow(CGump* window) {
    window->Minimize();
}

bool ContextMenusOn() {
    return TestLoginFlag(kLoginFlagContextMenus) || IsEditingMode();
}

// The window that moves and rises for this one: the trade window around it, else itself.
CGump* MovingWindow(CGump* g) {
    return g->parent ? g->parent : g;
}

}  // namespace

CContainerGump* GetBankWindow() {
    return g_bankWindow;
}

// The base gets zero sizes because the real height depends on the top margin worked out here: an
// art 300 high becomes a window 320 high for the tall board and stays 300 for the rest.
CContainerGump::CContainerGump(int32_t px, int32_t py, CGump* parentGump, CItem* ownerItem,
                               int32_t frameCount, int32_t w, int32_t h, int32_t id,
                               int32_t wholeRect)
    : CGump(px, py, parentGump, ownerItem, 0, 0, 0), gumpId(id) {
    debugName = "container gump";
    wholeRectangleHit = wholeRect ? 1 : 0;
    minimizedX = x;
    minimizedY = y;
    topMargin = id == kTallBoard ? kTallBoardMargin : 0;
    // The container points back at its window from here on; the item information popup finds the
    // window through this link, and the destructor tests it before destroying the bank box.
    if (owner && owner->IsContainer()) {
        static_cast<CContainerItem*>(owner)->containerGump = this;
    }
    width = w;
    height = h + topMargin;
    currentFrame = 0;
    // Gump 60 gets two frames whatever the caller asks for; other windows get at least one, so a
    // frame count of 0 still leaves frame 0 to draw into.
    frames.assign(static_cast<size_t>(id == kMinimizableGump ? 2 : std::max(frameCount, 1)), {});
    AllocateFrame(0, width, height);
    if (id == kMinimizableGump) {
        int32_t mw = 0, mh = 0;
        GetGumpSize(kMinimizedArt, mw, mh);
        AllocateFrame(1, mw, mh);
        GumpFrame& small = frames[1];
        if (small.HasPixels()) {
            DrawGump(PixelOp::CopyPixelsTransparent, kMinimizedArt, 0, 0,
                     PixelBuffer{small.pixels.data(), small.pitch, small.height});
        }
        auto* button =
            new CButtonGump(CButtonGump::RectArea{103, 161, 123, 180}, 0, 0, 0, MinimizeWindow, 0);
        button->Link(this);
    }
    // The rectangle names its last row and column, hence the minus ones. The collected redraw area
    // is emptied afterwards, so it starts without this first full drawing.
    DrawContents(Rect{0, 0, width - 1, height - 1});
    redrawArea = Rect{};
    // The layer alone is not enough: the box must also hang on the player, so a layer-29 container
    // held by something else never becomes the bank window.
    if (owner && owner->layer == kBankLayer && g_Player &&
        owner->container == static_cast<CItem*>(g_Player)) {
        g_bankWindow = this;
    }
    if (const int32_t sound = GetContainerSound(gumpId, true)) {
        PlaySound(sound, 0, 0, 0, 0, 0);
    }
}

// The closing mark is set before the contents are deleted, since removing items from an open
// window would otherwise draw into it. A corpse keeps its contents, so they survive its window.
CContainerGump::~CContainerGump() {
    DeleteBarksAttachedTo(this);
    closing_ = true;
    if (owner && owner->IsContainer() && !owner->IsCorpse()) {
        static_cast<CContainerItem*>(owner)->DeleteContents();
    }
    frames.clear();
    // Closing the bank window destroys the box as well. The global pointer and the links in both
    // directions are cut before Destroy, so the box does not find this half-destroyed window while
    // it goes.
    if (g_bankWindow == this) {
        g_bankWindow = nullptr;
        auto* box = static_cast<CContainerItem*>(owner);
        // A box that is going already (its window closes with it) is not deleted twice.
        if (box && box->containerGump == this) {
            box->containerGump = nullptr;
            owner = nullptr;
            box->Destroy();
        }
    }
    if (const int32_t sound = GetContainerSound(gumpId, false)) {
        PlaySound(sound, 0, 0, 0, 0, 0);
    }
}

void CContainerGump::Draw(const Rect& clip) {
    if (!visible) {
        return;
    }
    const GumpFrame* frame = ShownFrame();
    if (!frame || !frame->HasPixels()) {
        return;
    }
    int32_t sx = 0, sy = 0;
    LocalToScreen(sx, sy);
    if (!RectsIntersect(Rect{sx, sy, sx + frame->width, sy + frame->height}, clip)) {
        return;
    }
    BlitToBackBuffer(PixelOp::CopyPixelsTransparent, frame->pixels.data(), frame->pitch,
                     frame->width, frame->height, sx, sy, clip);
}

// The bounds are checked before the pixel is read. A zero pixel is transparent, so a click through
// a gap in the art misses the window unless the whole rectangle counts.
bool CContainerGump::HitTest(int32_t px, int32_t py) {
    const GumpFrame* frame = ShownFrame();
    if (px < 0 || py < 0 || !frame || px >= frame->width || py >= frame->height) {
        return false;
    }
    return wholeRectangleHit || frame->PixelAt(px, py) != 0;
}

// Starts a press that the release, the hover or a drag will settle. Below, clickState 1 means a
// press still undecided, 2 a double click, and 0 one already dealt with. A minimized window notes
// no item, so dragging from its picture moves the window.
void CContainerGump::OnLButtonDown(int32_t px, int32_t py) {
    MovingWindow(this)->BringToFront(false);
    buttonHeld = 1;
    NoteClickPress(clickState, firstPressTime);
    pressX_ = px;
    pressY_ = py;
    itemUnderPointer = minimized ? nullptr : ItemAt(px, py);
}

// A release in state 1 does nothing yet: OnHover makes it a single click once the double-click
// time has run out. A release after a drag is swallowed, so a refused lift does not turn into a
// look.
void CContainerGump::OnLButtonUp(int32_t, int32_t) {
    buttonHeld = 0;
    if (dragConsumed) {
        dragConsumed = 0;
        clickState = 0;
    } else if (clickState == 2) {
        clickState = 0;
        if (!IsTargeting()) {
            if (minimized) {
                // Restoring needs no living player, while using an item does. The item is checked
                // again because it may have gone since the press noted it.
                Restore();
            } else if (!PlayerIsDead() && itemUnderPointer && IsValidObject(itemUnderPointer)) {
                UseObject(itemUnderPointer);
            }
        }
    } else if (clickState == 0) {
        SingleClickAction();
    }
    SetCapturedGump(nullptr);
}

// Inside a trade window the right click belongs to the parent, with the point moved into its
// coordinates: 10 in a side placed at 50 becomes 60. A free window lets go of the mouse and then
// deletes itself, so no member may be touched after that.
void CContainerGump::OnRButtonUp(int32_t px, int32_t py) {
    if (parent) {
        int32_t qx = px + x, qy = py + y;
        parent->OnRButtonUp(qx, qy);
        return;
    }
    SetCapturedGump(nullptr);
    delete this;
}

void CContainerGump::OnMouseMove(int32_t px, int32_t py) {
    if (IsTargeting() && !minimized) {
        SetCursorType(kCursorTargeting);
    } else {
        ResetMouseCursor(0);
    }
    if (minimized) {
        return;
    }
    // The highlight changes just when the pointer crosses to another item: the old one is redrawn
    // plain, the new one highlighted. Moves within one item return early and redraw nothing.
    CItem* previous = itemUnderPointer;
    itemUnderPointer = ItemAt(px, py);
    if (itemUnderPointer == previous) {
        return;
    }
    RedrawItem(previous);
    if (itemUnderPointer) {
        RedrawItem(itemUnderPointer);
        ItemProps::OnHover(itemUnderPointer->serial, 0, 1);
    } else {
        ItemProps::Hide();
    }
}

void CContainerGump::OnMouseLeave() {
    CItem* previous = itemUnderPointer;
    itemUnderPointer = nullptr;
    RedrawItem(previous);
    ItemProps::Hide();
    // With the pointer gone the undecided press is settled at once: a held button lifts, a
    // released one looks. The item pointer is already null here, so the object has to come from
    // the serial that ClickedObject asks for first.
    if (clickState == 1) {
        clickState = 0;
        if (buttonHeld) {
            PickUp();
        } else {
            SingleClickAction();
        }
    }
}

void CContainerGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    if (!buttonHeld) {
        return;
    }
    // Without an item under the press the window follows the pointer. The offset is taken from the
    // press point, so pressing at 30 and moving to 37 shifts it by 7.
    if (!itemUnderPointer) {
        MovingWindow(this)->MoveBy(px - pressX_, py - pressY_, true);
        return;
    }
    // Clearing clickState makes this a single attempt per press. The drag mark is set before
    // PickUp because a successful lift clears it again, while a refused one leaves it for the
    // release.
    if (clickState != 0 &&
        (std::abs(px - pressX_) > kMoveThreshold || std::abs(py - pressY_) > kMoveThreshold)) {
        dragConsumed = 1;
        clickState = 0;
        PickUp();
    }
}

// Settles a press that no second one followed. With a double-click time of 500 it still waits at
// 500 and acts at 501: a look if the button is up, a lift if it is still down.
void CContainerGump::OnHover() {
    if (clickState != 1 ||
        platform::GetTickCount() - firstPressTime <= platform::GetDoubleClickTime()) {
        return;
    }
    clickState = 0;
    if (!buttonHeld) {
        SingleClickAction();
    } else {
        dragConsumed = 1;
        PickUp();
    }
}

// Null once the frames are cleared, which is what makes drawing and hit testing do nothing from
// then on.
const GumpFrame* CContainerGump::ShownFrame() const {
    const size_t index = minimized && frames.size() > 1 ? 1 : 0;
    return index < frames.size() ? &frames[index] : nullptr;
}

CItem* CContainerGump::ObjectAt(int32_t px, int32_t py) {
    return ItemAt(px, py);
}

void CContainerGump::Update() {
    if (gumpId == 9) {
        AnimateCandle();
    }
}

// The serial is looked up afresh, so an object deleted since the press is not returned; the item
// under the pointer is then tried, and checked too.
CItem* CContainerGump::ClickedObject() const {
    if (const uint32_t serial = GetCursorHoverObject()) {
        if (CItem* pressed = FindObjectBySerial(serial)) {
            return pressed;
        }
    }
    return IsValidObject(itemUnderPointer) ? itemUnderPointer : nullptr;
}

void CContainerGump::SingleClickAction() {
    CItem* object = ClickedObject();
    if (!object) {
        return;
    }
    if (IsTargeting()) {
        DeliverToTargetCursor(object);
        return;
    }
    // The two sides must agree: with the shift setting on, the menu needs shift held at release;
    // with it off, shift must be up. The look below is sent in both cases.
    if (WasShiftHeldAtRelease() == (g_ShiftForContext != 0) && ContextMenusOn()) {
        RequestContextMenu(object->serial);
    }
    SingleClickObject(object);
}

// In a trade, items leave just the side whose container the trade window names. On the other side
// the item is forgotten, so further dragging moves the window instead.
void CContainerGump::PickUp() {
    if (tradeWindow && tradeWindow->containerSerial != (owner ? owner->serial : 0)) {
        itemUnderPointer = nullptr;
        return;
    }
    CItem* object = ClickedObject();
    if (object && !GetHeldItem().held && !PlayerIsDead()) {
        if (object == itemUnderPointer) {
            // A lifted item leaves the world model.
            itemUnderPointer = nullptr;
        }
        PickUpObject(object, 0);
        // A lift that went ahead ends the press, and later captured moves do nothing. A refused
        // lift skips this and keeps the caller's marks.
        buttonHeld = 0;
        dragConsumed = 0;
        clickState = 0;
    }
}
