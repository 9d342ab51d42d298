/*
 * Runs a scroll bar that reports to a listener, which need not be the gump it is linked into.
 * SetRect composes the track from a top cap, a repeated middle and a bottom cap, then rebuilds the
 * thumb, so a position has to be set again afterwards. Between press and release, hover calls go
 * to the arrow chosen by the press.
 */
#include "gump/controls/scroll_bar_gump.h"

#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/scroll_track.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_system.h"

namespace {

constexpr int32_t kTrackTop = 257;
constexpr int32_t kTrackMiddle = 256;
constexpr int32_t kTrackBottom = 255;
constexpr int32_t kThumbArt = 254;

}  // namespace

// The listener may be null, and then scroll events are dropped. Otherwise it must stay valid as
// long as the bar can send events.
CScrollBarGump::CScrollBarGump(CGump* owner, ScrollBarOwner* listener) : listener_(listener) {
    width = height = 1;
    AllocateFrame(0, 1, 1);
    upArrow = MakeScrollArrow(this, 250, 0);
    downArrow = MakeScrollArrow(this, 252, 1);
    thumb = new CThumbGump(0, 0, true, 0, this, kThumbArt);
    thumb->Link(this);
    Link(owner);
}

void CScrollBarGump::SetRect(int32_t px, int32_t py, int32_t h) {
    x = px;
    y = py;
    int32_t topW, topH, midW, midH, botW, botH;
    GetGumpSize(kTrackTop, topW, topH);
    GetGumpSize(kTrackMiddle, midW, midH);
    GetGumpSize(kTrackBottom, botW, botH);
    width = topW;
    height = h;
    AllocateFrame(0, width, height);
    GumpFrame& frame = frames[0];
    if (frame.HasPixels()) {
        const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
        DrawGump(PixelOp::CopyPixels, kTrackTop, 0, 0, dst);
        // The clip stops the last middle tile at the bottom cap. With height 100, caps of 10 and
        // tiles of 30, tiles start at 10, 40 and 70, and the last is cut at 90. A middle height of
        // zero skips the loop, which would otherwise never end.
        const Rect middle{0, 0, width, height - botH};
        for (int32_t ty = topH; midH > 0 && ty < height - botH; ty += midH) {
            DrawGumpClipped(PixelOp::CopyPixels, kTrackMiddle, middle, 0, ty, dst);
        }
        DrawGump(PixelOp::CopyPixels, kTrackBottom, 0, height - botH, dst);
    }
    downArrow->y = height - downArrow->height;
    delete thumb;
    thumb = new CThumbGump(0, upArrow->height, true, height - downArrow->height, this, kThumbArt);
    thumb->Link(this);
}

void CScrollBarGump::SetPosition(int32_t position, int32_t range) {
    thumb->SetPosition(position, range == 0 ? 1 : range);
}

void CScrollBarGump::OnLButtonDown(int32_t px, int32_t py) {
    forwardTarget = PressScrollTrack(*this, upArrow, downArrow, thumb->y, px, py);
    forwarding = 1;
}

void CScrollBarGump::OnLButtonUp(int32_t px, int32_t py) {
    // The capture is given up on every release, even when no arrow was being held.
    SetCapturedGump(nullptr);
    if (!forwarding || !forwardTarget) {
        return;
    }
    // Cleared before the release is passed on, so a hover call arriving meanwhile no longer
    // reaches the arrow.
    forwarding = 0;
    ReleaseScrollTrack(*this, forwardTarget, px, py);
}

void CScrollBarGump::OnHover() {
    if (forwarding && forwardTarget) {
        forwardTarget->OnHover();
    }
}

void CScrollBarGump::OnScroll(int32_t position, int32_t range, CGump*) {
    if (listener_) {
        listener_->OnScrollPosition(position, range, this);
    }
}

void CScrollBarGump::OnButton(int32_t id) {
    if (listener_) {
        listener_->ScrollByLine(id, this);
    }
}
