/*
 * Sets up and tears down the gumps of the window tree, converts points between a gump and the back
 * buffer, answers hit tests and tooltip lookups, and supplies the default event handlers, many of
 * them empty. The conversions all go through GetScreenPosition, which walks the parent chain, so
 * they agree with each other. Destruction works on the links shared with siblings and parent, and
 * on g_front and g_back for top-level gumps.
 */
#include "gump/core/gump.h"

#include "app/shell/main_window.h"
#include "gfx/draw/gump_art.h"
#include "gump/core/cursor.h"
#include "gump/core/frame_changes.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_framework.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_text.h"
#include "gump/core/minimized_slots.h"
#include "gump/dialogs/waiting_gump.h"
#include "windows/character/items/item_props.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/objects/item.h"

using gump_system_detail::g_back;
using gump_system_detail::g_front;

CGump::CGump() {
    // Both are still 0 here: a derived constructor that sets x and y afterwards does not move the
    // minimized position with them.
    minimizedX = x;
    minimizedY = y;
}

// A width of 45 gives a stride of 48, and 48 stays 48.
CGump::CGump(int32_t px, int32_t py, CGump*, CItem* ownerObject, int32_t frameCount, int32_t w,
             int32_t h)
    : stride((w + 7) & ~7), width(w), height(h), x(px), y(py), owner(ownerObject) {
    if (frameCount > 0) {
        frames.resize(static_cast<size_t>(frameCount));
    }
    if (owner && owner->IsPlayer()) {
        artId = 0;
    }
    minimizedX = x;
    minimizedY = y;
}

CGump::~CGump() {
    NoteGumpChange();
    if (holdsMinimizedSlot) {
        ReleaseMinimizedSlot(minimizedSlotX, minimizedSlotY);
        holdsMinimizedSlot = false;
    }
    // The sibling links are still in place at this point; the unlinking comes further down.
    MoveGumpListCursorsOff(this);
    ForgetGumpInSystemState(this);
    ForgetGumpInFrameState(this);
    if (GetKeyboardFocus() == this) {
        KillKeyboardFocus();
    }
    ForgetGumpInWaitingGumps(this);
    if (owner) {
        // The owner may already point at another gump, so its pointer is cleared only when it
        // names this one.
        if (owner->gump == this) {
            owner->gump = nullptr;
        }
        if (owner->IsContainer()) {
            auto* container = static_cast<CContainerItem*>(owner);
            if (container->containerGump == this) {
                container->containerGump = nullptr;
            }
        }
    }

    if (!IsBarkGump()) {
        DeleteBarksAttachedTo(this);
    }
    // Children with children of their own run this same code, so the old value is put back instead
    // of false: the flag must stay set for the siblings still to be deleted.
    bool wasTearingDown = IsTearingDown();
    SetTearingDown(true);
    // The loop advances because the child's destructor moves firstChild on to its next sibling.
    while (firstChild) {
        delete firstChild;
    }
    SetTearingDown(wasTearingDown);

    // A gump that was never linked has no parent either; the comparisons then leave the ends of
    // the top-level list alone.
    if (parent) {
        if (parent->firstChild == this) {
            parent->firstChild = nextSibling;
        }
        if (parent->lastChild == this) {
            parent->lastChild = prevSibling;
        }
    } else {
        if (g_front == this) {
            g_front = nextSibling;
        }
        if (g_back == this) {
            g_back = prevSibling;
        }
    }
    if (prevSibling) {
        prevSibling->nextSibling = nextSibling;
    }
    if (nextSibling) {
        nextSibling->prevSibling = prevSibling;
    }
    SetMagic(0);
}

void CGump::GetScreenPosition(int32_t& sx, int32_t& sy) const {
    // Summed wide and kept to the screen range: a chain of far-off positions cannot overflow.
    int64_t x64 = 0, y64 = 0;
    // Collected as a flag, not added in the loop: a child at 10 in a window at 100, both using an
    // offset of 30, lands at 140, not 170.
    bool offset = false;
    for (const CGump* g = this; g; g = g->parent) {
        x64 += g->x;
        y64 += g->y;
        offset = offset || g->UsesScreenOffset();
    }
    if (offset) {
        x64 += GetGameAreaOffsetX();
        y64 += GetGameAreaOffsetY();
    }
    sx = ClampScreenCoordinate(x64);
    sy = ClampScreenCoordinate(y64);
}

Rect CGump::GetScreenRect() const {
    int32_t sx, sy;
    GetScreenPosition(sx, sy);
    return RectAt(sx, sy, width, height);
}

void CGump::LocalToScreen(int32_t& px, int32_t& py) const {
    int32_t sx, sy;
    GetScreenPosition(sx, sy);
    // The sum is made in 64 bits so that it cannot overflow before it is clamped. ScreenToLocal
    // reverses it only while no clamping took place.
    px = ClampScreenCoordinate(int64_t{px} + sx);
    py = ClampScreenCoordinate(int64_t{py} + sy);
}

void CGump::ScreenToLocal(int32_t& px, int32_t& py) const {
    int32_t sx, sy;
    GetScreenPosition(sx, sy);
    px = ClampScreenCoordinate(int64_t{px} - sx);
    py = ClampScreenCoordinate(int64_t{py} - sy);
}

GumpFrame* CGump::GetCurrentFrame() {
    if (currentFrame < 0 || static_cast<size_t>(currentFrame) >= frames.size()) {
        return nullptr;
    }
    return &frames[static_cast<size_t>(currentFrame)];
}

void CGump::AllocateFrame(int32_t index, int32_t w, int32_t h) {
    if (index < 0) {
        return;
    }
    if (static_cast<size_t>(index) >= frames.size()) {
        // Growing the vector can move the frames, so a pointer from GetCurrentFrame must not be
        // kept across this call. Indices skipped over get frames without pixels.
        frames.resize(static_cast<size_t>(index) + 1);
    }
    frames[static_cast<size_t>(index)].Allocate(w, h, stride);
}

uint16_t* CGump::GetPixels() {
    // Frame 0 whatever currentFrame says, while HitTest reads the current frame.
    return frames.empty() || !frames[0].HasPixels() ? nullptr : frames[0].pixels.data();
}

bool CGump::HitTest(int32_t px, int32_t py) {
    if (mouseTransparent) {
        return false;
    }
    // An art id, 0 included, decides the whole test: the gump's own size, its colour key and its
    // frames are not consulted.
    if (artId >= 0) {
        GumpArtImage art = GetGumpArtImage(static_cast<uint32_t>(artId));
        if (px < 0 || py < 0 || px >= art.Width() || py >= art.Height()) {
            return false;
        }
        return GumpPixelHit(art, px, py) != 0;
    }
    if (px < 0 || py < 0 || px >= width || py >= height) {
        return false;
    }
    if (!HasColorKey()) {
        return true;
    }
    // A frame without pixels shows nothing, so it catches nothing either.
    const GumpFrame* frame = GetCurrentFrame();
    return frame && frame->PixelAt(px, py) != 0;
}

CWString CGump::GetToolTipString(int32_t, int32_t) {
    // Without a tooltip id, art 50 looks up text 50. A tooltip id of -1 gives no text even when
    // the gump has an art.
    int32_t id = toolTipId == kNoToolTipId ? artId : toolTipId;
    if (id != kNoToolTipId && id != -1) {
        if (std::optional<CWString> text = GetGumpText(id)) {
            return *text;
        }
    }
    return CWString();
}

void CGump::OnLButtonDown(int32_t, int32_t) {}

// A gump that does not handle its releases must not keep the mouse captured.
void CGump::OnLButtonUp(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
}

void CGump::OnRButtonDown(int32_t, int32_t) {}

// An override replaces this release as well, so it has to end the capture itself or call this one.
void CGump::OnRButtonUp(int32_t, int32_t) {
    ClearCapturedGumpIf(this);
}
void CGump::PointHook1(int32_t, int32_t) {}
void CGump::PointHook2(int32_t, int32_t) {}
void CGump::OnMouseWheel(int32_t, int32_t, int32_t) {}

void CGump::OnMouseMove(int32_t, int32_t) {
    ResetMouseCursor(0);
}

void CGump::OnMouseLeave() {
    SetCursorType(kCursorDirection);
    ItemProps::Hide();
}

void CGump::HandleCapturedMouseMove(int32_t, int32_t) {}
void CGump::OnHover() {}
void CGump::OnScroll(int32_t, int32_t, CGump*) {}
void CGump::OnScrollDone(int32_t, int32_t, CGump*) {}
void CGump::Resize(int32_t, int32_t, int32_t) {}

CItem* CGump::ObjectAt(int32_t, int32_t) {
    return nullptr;
}

void CGump::OnKey(uint32_t) {}
void CGump::ValueHook(int32_t) {}
void CGump::OnChildChanged(CGump*) {}
void CGump::OnTab() {}
void CGump::OnEnter() {}
void CGump::OnEscape() {}
void CGump::OnChildClicked(CGump*) {}
void CGump::OnChildReleased(CGump*) {}
void CGump::Update() {}
void CGump::IdleHook() {}

bool CGump::OnNotify(int32_t, int32_t, int32_t) {
    return true;
}

void CGump::OnDropDown(CGump*) {}
void CGump::OnButton(int32_t) {}

bool CGump::AcceptsDrop() const {
    return false;
}

// GetScreenPosition asks the whole parent chain, so a gump answering false is still shifted when
// one of its ancestors answers true.
bool CGump::UsesScreenOffset() const {
    return false;
}

void CGump::RunCommandHook(int32_t) {}
void CGump::OnFocusLost() {}
