/*
 * Runs a scroll bar that reports to its parent control. SetRect lays out the track, arrows and
 * thumb and must come before SetPosition, since it replaces the thumb and its position. Track
 * presses are passed to an arrow, whose hover and release calls then go through this bar until the
 * button comes up.
 */
#include "gump/controls/scroll_bar_control.h"

#include <algorithm>

#include "gfx/draw/gump_art.h"
#include "gump/controls/button_gump.h"
#include "gump/controls/frame_painters.h"
#include "gump/controls/scroll_track.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/gump_system.h"

namespace {

constexpr int32_t kTrackArt = 256;
constexpr int32_t kThumbArt = 254;

}  // namespace

CScrollBarControl::CScrollBarControl(CGump* parentGump) {
    debugName = "scroll bar control";
    width = height = stride = 1;
    AllocateFrame(0, 1, 1);
    upArrow = MakeScrollArrow(this, 250, 0);
    downArrow = MakeScrollArrow(this, 252, 1);
    // This thumb gets the same value for both ends and serves only until SetRect makes one for the
    // real height.
    thumb = new CThumbGump(0, upArrow->height, true, upArrow->height, this, kThumbArt);
    thumb->Link(this);
    Link(parentGump);
}

void CScrollBarControl::SetRect(int32_t px, int32_t py, int32_t h) {
    x = px;
    y = py;
    int32_t trackHeight;
    GetGumpSize(kTrackArt, width, trackHeight);
    width = std::max(width, 1);
    height = std::max(h, 1);
    stride = width;
    AllocateFrame(0, width, height);
    TileGumpArt(kTrackArt, frames[0]);
    // The arrow moves before the thumb is built, because its new y is the thumb's lower end:
    // height 200 with an arrow 20 high gives 180.
    downArrow->y = height - downArrow->height;
    delete thumb;
    thumb = new CThumbGump(0, upArrow->height, true, downArrow->y, this, kThumbArt);
    thumb->Link(this);
}

void CScrollBarControl::SetPosition(int32_t position, int32_t range) {
    thumb->SetPosition(position, range == 0 ? 1 : range);
}

void CScrollBarControl::OnLButtonDown(int32_t px, int32_t py) {
    trackHeld = 1;
    heldArrow = PressScrollTrack(*this, upArrow, downArrow, thumb->y, px, py);
}

void CScrollBarControl::OnLButtonUp(int32_t px, int32_t py) {
    // The flag is copied and cleared first, so the bar no longer counts as held while the release
    // is handled. heldArrow keeps its old value, so it means something only together with
    // trackHeld.
    const bool held = trackHeld;
    trackHeld = 0;
    SetCapturedGump(nullptr);
    if (held && heldArrow) {
        ReleaseScrollTrack(*this, heldArrow, px, py);
    }
}

void CScrollBarControl::OnHover() {
    if (trackHeld && heldArrow) {
        heldArrow->OnHover();
    } else {
        CControlGump::OnHover();
    }
}

// The parent receives this bar as the sender instead of the thumb; without a control parent the
// event is dropped.
void CScrollBarControl::OnScroll(int32_t position, int32_t range, CGump*) {
    if (CControlGump* p = ControlParent(this)) {
        p->OnChildScroll(position, range, this);
    }
}

void CScrollBarControl::OnScrollDone(int32_t, int32_t, CGump*) {}

void CScrollBarControl::OnButton(int32_t id) {
    if (CControlGump* p = ControlParent(this)) {
        p->OnChildScrollLine(id, this);
    }
}
