/*
 * Turns mouse events into drags, double clicks and closing through one ClickTracker: the press
 * starts it, captured moves feed it, and the release asks EndIconClick whether to call Activate.
 * The tracking helpers take the window and tracker as arguments, so they also serve windows of
 * other classes.
 */
#include "windows/character/icons/icon_gump.h"

#include "gfx/draw/gump_art.h"
#include "gfx/draw/pixel_ops.h"
#include "gump/core/gump_callbacks.h"
#include "gump/core/gump_system.h"

namespace {

constexpr int32_t kMarkedHue = 33;

}  // namespace

CIconGump::CIconGump(int32_t px, int32_t py) {
    x = minimizedX = px;
    y = minimizedY = py;
}

void CIconGump::Activate(int32_t, int32_t) {}

void CIconGump::Draw(const Rect& clip) {
    DrawControlBuffer(*this, clip);
}

bool CIconGump::HitTest(int32_t px, int32_t py) {
    return HitTestControlBuffer(*this, px, py);
}

void CIconGump::OnLButtonDown(int32_t px, int32_t py) {
    PressAndTrackClick(*this, clicks, px, py);
}

bool EndIconClick(ClickTracker& clicks) {
    clicks.held = 0;
    // A drag or long press outranks a completed double click; both states are reset so the next
    // press starts afresh.
    if (clicks.longPress) {
        clicks.longPress = 0;
        clicks.clickState = 0;
        return false;
    }
    if (clicks.clickState == 2) {
        clicks.clickState = 0;
        return true;
    }
    return false;
}

void DragIconLike(CGump& gump, ClickTracker& clicks, int32_t px, int32_t py) {
    if (!clicks.held) {
        return;
    }
    int32_t sx = px, sy = py;
    // The tracker gets screen coordinates, because local ones shift with the window as it follows
    // the pointer.
    gump.LocalToScreen(sx, sy);
    clicks.NoteMove(sx, sy);
    DragGumpByMouse(&gump, true, px, py);
}

void CIconGump::OnLButtonUp(int32_t px, int32_t py) {
    if (EndIconClick(clicks)) {
        Activate(px, py);
    }
    SetCapturedGump(nullptr);
}

void CIconGump::OnRButtonUp(int32_t, int32_t) {
    // Capture is released before the delete, so it does not keep pointing at a destroyed icon.
    SetCapturedGump(nullptr);
    delete this;
}

void CIconGump::HandleCapturedMouseMove(int32_t px, int32_t py) {
    DragIconLike(*this, clicks, px, py);
}

void CIconGump::OnHover() {
    clicks.UpdateTimer();
}

void CIconGump::StartDragFromCentre() {
    clicks.held = 1;
    // Set in advance, so that the release ends a drag and cannot activate the icon.
    clicks.longPress = 1;
    dragAnchorX = width / 2;
    dragAnchorY = height / 2;
    SetCapturedGump(this);
}

void DrawIconArt(GumpFrame& frame, int32_t art, int32_t x, int32_t y, bool marked) {
    if (!frame.HasPixels()) {
        return;
    }
    const int32_t savedHue = GetCurrentHue();
    // The entry is one below the hue number, 32 for hue 33; the hue is shared drawing state, so
    // the old one is put back below.
    SetCurrentHue(kMarkedHue - 1);
    DrawGump(marked ? PixelOp::HueNonZeroPixels : PixelOp::CopyPixelsTransparent,
             static_cast<uint32_t>(art), x, y,
             PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    SetCurrentHue(savedHue);
}

void CIconGump::DrawPicture(int32_t art, bool marked) {
    // The art is drawn with transparent pixels, through which the former picture would otherwise
    // show.
    frames[0].Clear();
    DrawIconArt(frames[0], art, 0, 0, marked);
}
