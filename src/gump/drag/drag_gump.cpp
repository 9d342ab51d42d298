/*
 * Keeps the carried item's picture centred on the mouse and tracks what lies beneath it. Creating
 * the window first destroys the one before, and g_drag points to the current one. Each captured
 * move finds the wear layer again, shifts the picture and chooses the paperdoll to highlight; the
 * left release relies on those results. Right-button events are passed to the world view under the
 * pointer. Deleting the gump ends the drag, as its destructor clears the held flag, the capture
 * and the highlight.
 */
#include "gump/drag/drag_gump.h"

#include "app/shell/main_window.h"
#include "gump/core/cursor.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/drag_gump.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/tile_data.h"
#include "world/view/property_list.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr uint32_t kTileFlagWearable = 0x400000;

CDragGump* g_drag = nullptr;

// The paperdoll only while it is still a window of the tree: a closed one is never touched.
CPaperdollGump* LiveTopLevel(CPaperdollGump* paperdoll) {
    for (CGump* g = GetTopLevelGumps(); g && paperdoll; g = g->nextSibling) {
        if (g == paperdoll) {
            return paperdoll;
        }
    }
    return nullptr;
}

// The paperdoll's mobile when it has nothing on the layer, else null.
CMobile* FreeWearer(CPaperdollGump* paperdoll, int32_t layer) {
    if (!paperdoll->owner || !paperdoll->owner->IsMobile() || layer < 0 || layer >= kLayerCount) {
        return nullptr;
    }
    auto* mobile = static_cast<CMobile*>(paperdoll->owner);
    return mobile->layers[static_cast<size_t>(layer)] ? nullptr : mobile;
}

}  // namespace

// The layer is read from the tile's lightId field. Without property lists some animation ids
// override it, for example 923 falls in 921 to 925 and gives layer 5.
int32_t WearLayerOf(uint32_t graphic) {
    const ItemTileData& tile = GetItemTileData(graphic);
    int32_t layer = tile.lightId;
    if (!ArePropertyListsEnabled()) {
        const uint16_t animation = tile.animationId;
        if (animation == 529) {
            layer = 24;
        } else if (animation >= 921 && animation <= 925) {
            layer = 5;
        } else if (animation == 926) {
            layer = 23;
        }
    }
    return layer;
}

CDragGump::CDragGump() {
    debugName = "drag gump";
    g_drag = this;
    SetCapturedGump(this);
    // Has to come before the centring, which needs the picture's size: a width of 40 with the
    // mouse at 300 gives x 280.
    BuildPicture();
    int32_t mx, my;
    GetMousePosition(mx, my);
    x = mx - width / 2;
    y = my - height / 2;
    Link(nullptr);
    ResetMouseCursor(0);
    // The mouse is now at the gump's centre in local coordinates, so the move below shifts nothing
    // and only sets the wear layer and the first highlight.
    ScreenToLocal(mx, my);
    HandleCapturedMouseMove(mx, my);
}

CDragGump::~CDragGump() {
    ClearHeldFlag();
    ClearCapturedGumpIf(this);
    Unhighlight();
    if (g_drag == this) {
        g_drag = nullptr;
    }
}

void CDragGump::Unhighlight() {
    if (CPaperdollGump* old = LiveTopLevel(highlightedPaperdoll)) {
        old->highlightedLayer = -1;
        old->MarkDirty();
    }
    highlightedPaperdoll = nullptr;
}

void CDragGump::OnMouseMove(int32_t px, int32_t py) {
    SetCapturedGump(this);
    HandleCapturedMouseMove(px, py);
}

void CDragGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    const HeldItem& held = GetHeldItem();
    highlightedPaperdoll = LiveTopLevel(highlightedPaperdoll);
    wearLayer = WearLayerOf(held.graphic);
    int32_t sx = px, sy = py;
    // Taken before MoveBy, since moving the gump changes what its local coordinates mean on the
    // screen.
    LocalToScreen(sx, sy);
    MoveBy(px - width / 2, py - height / 2, false);
    CGump* under = FindGumpAt(sx, sy, this, false);
    if (held.serial != kNotServerItem) {
        CPaperdollGump* now = nullptr;
        if (under && under->IsPaperdollGump() &&
            (GetItemTileFlags(held.graphic) & kTileFlagWearable)) {
            auto* paperdoll = static_cast<CPaperdollGump*>(under);
            // An occupied layer leaves the paperdoll unlit, and a release there cannot send a wear
            // request.
            if (FreeWearer(paperdoll, wearLayer)) {
                now = paperdoll;
            }
        }
        if (now) {
            now->highlightedLayer = wearLayer;
        }
        // Repaints are asked for only when the paperdoll changes, so moving about over the same
        // one costs none.
        if (now != highlightedPaperdoll) {
            Unhighlight();
            highlightedPaperdoll = now;
            if (now) {
                now->MarkDirty();
            }
        }
    }
    // This gump holds the capture, so the view would miss the moves of a held right button unless
    // they were handed on.
    if (rightButtonHeld && under && under->IsWorldViewGump()) {
        under->ScreenToLocal(sx, sy);
        under->HandleCapturedMouseMove(sx, sy);
    }
}

void CDragGump::OnHover() {
    if (CGump* view = GetWorldViewGump()) {
        view->OnHover();
    }
}

void CDragGump::ForwardRightButton(int32_t px, int32_t py, bool down) {
    LocalToScreen(px, py);
    CGump* under = FindGumpAt(px, py, this, false);
    if (!under || !under->IsWorldViewGump()) {
        return;
    }
    under->ScreenToLocal(px, py);
    // The view gets the pointer's position before the button event.
    under->OnMouseMove(px, py);
    if (down) {
        under->OnRButtonDown(px, py);
    } else {
        under->OnRButtonUp(px, py);
    }
}

void CDragGump::OnRButtonDown(int32_t px, int32_t py) {
    rightButtonHeld = true;
    ForwardRightButton(px, py, true);
}

void CDragGump::OnRButtonUp(int32_t px, int32_t py) {
    rightButtonHeld = false;
    ForwardRightButton(px, py, false);
}

void CreateDragGump() {
    DestroyDragGump();
    // The pointer is not kept here because the constructor stores it in g_drag.
    new CDragGump();
}

void DestroyDragGump() {
    // The destructor sets g_drag back to null, and deleting null does nothing, so repeated calls
    // are fine.
    delete g_drag;
}

CDragGump* GetDragGump() {
    return g_drag;
}
