/*
 * Gives gumps their shared drawing, hit testing and click timing, all working on state the caller
 * owns. Drawing and hit tests go through frame 0 and do nothing, or miss, when it has no pixels.
 * Click timing is a small state machine: a press moves it forward, while the hover timer and
 * pointer moves drop a pending click.
 */
#include "gump/controls/control_bodies.h"

#include <cstdlib>

#include "gump/core/gump.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"
#include "platform/clock.h"
#include "platform/input_state.h"

namespace {

// How far a held press may move and still be a click.
constexpr int32_t kDragSlop = 4;

const GumpFrame* FrameZero(const CGump& gump) {
    return gump.frames.empty() || !gump.frames[0].HasPixels() ? nullptr : &gump.frames[0];
}

}  // namespace

void DrawControlBuffer(CGump& gump, const Rect& clip) {
    const GumpFrame* frame = FrameZero(gump);
    if (!gump.visible || !frame) {
        return;
    }
    int32_t sx = 0, sy = 0;
    gump.LocalToScreen(sx, sy);
    if (!RectsIntersect(RectAt(sx, sy, frame->width, frame->height), clip)) {
        return;
    }
    BlitToBackBuffer(PixelOp::CopyPixelsTransparent, frame->pixels.data(), frame->pitch,
                     frame->width, frame->height, sx, sy, clip);
}

bool HitTestControlBuffer(const CGump& gump, int32_t x, int32_t y) {
    const GumpFrame* frame = FrameZero(gump);
    return frame && x >= 0 && y >= 0 && x < frame->width && y < frame->height;
}

bool HitTestOpaqueBuffer(const CGump& gump, int32_t x, int32_t y) {
    const GumpFrame* frame = FrameZero(gump);
    return frame && frame->PixelAt(x, y) != 0;
}

void ReleaseAndForwardRButtonUp(CGump& gump, int32_t x, int32_t y) {
    // The capture goes first, because the parent's handler may delete the window and this gump
    // with it.
    SetCapturedGump(nullptr);
    if (gump.parent) {
        gump.parent->OnRButtonUp(x, y);
    }
}

void NoteClickPress(int32_t& clickState, uint32_t& firstClickTick) {
    // Only a pending first click turns into 2; from 2 the next press starts over at 1, so three
    // quick presses give 1, 2, 1.
    if (clickState == 1) {
        clickState = 2;
    } else {
        clickState = 1;
        firstClickTick = platform::GetTickCount();
    }
}

bool DropExpiredClick(int32_t& clickState, uint32_t firstClickTick) {
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ticks.
    if (clickState != 1 ||
        platform::GetTickCount() - firstClickTick <= platform::GetDoubleClickTime()) {
        return false;
    }
    clickState = 0;
    return true;
}

void ClickTracker::Press() {
    held = 1;
    NoteClickPress(clickState, firstClickTick);
}

void ClickTracker::UpdateTimer() {
    if (DropExpiredClick(clickState, firstClickTick)) {
        if (held) {
            longPress = 1;
        }
    }
}

void ClickTracker::NoteMove(int32_t screenX, int32_t screenY) {
    if (held &&
        (std::abs(screenX - pressX) > kDragSlop || std::abs(screenY - pressY) > kDragSlop)) {
        // A move from 100 to 104 is still a click, one to 105 is not.
        longPress = 1;
        clickState = 0;
    }
}

void PressAndTrackClick(CGump& gump, ClickTracker& clicks, int32_t x, int32_t y) {
    gump.BringToFront(false);
    gump.dragAnchorX = x;
    gump.dragAnchorY = y;
    clicks.pressX = x;
    clicks.pressY = y;
    // Converts the stored point in place, since NoteMove compares screen points; the drag anchor
    // stays local.
    gump.LocalToScreen(clicks.pressX, clicks.pressY);
    clicks.Press();
}
