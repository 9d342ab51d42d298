/*
 * Paints the minimized picture and turns presses on it into a double click, a drag or a plain
 * release. Press counts, Hover applies the time limit and Up reports the outcome and resets what
 * it used, so Hover has to be called repeatedly while the button is held for a drag to begin.
 */
#include "chat/minimized_window.h"

#include "gfx/draw/gump_art.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/gump.h"
#include "gump/core/gump_frame.h"
#include "platform/clock.h"
#include "platform/input_state.h"

void PaintMinimizedArt(GumpFrame& picture, int32_t art) {
    if (!picture.HasPixels())
        return;
    picture.Clear();
    DrawGump(PixelOp::CopyPixels, static_cast<uint32_t>(art), 0, 0,
             PixelBuffer{picture.pixels.data(), picture.pitch, picture.height});
}

void DrawMinimizedPicture(CGump& window, const Rect& clip) {
    const GumpFrame& picture = window.frames[1];
    if (!picture.HasPixels())
        return;
    int32_t sx, sy;
    window.GetScreenPosition(sx, sy);
    BlitToBackBuffer(PixelOp::CopyPixelsTransparent, picture.pixels.data(), picture.pitch,
                     picture.width, picture.height, sx, sy, clip);
}

void MinimizedPress::Press(bool minimized) {
    pressed = true;
    if (!minimized)
        return;
    // A second press counts only while the first is still pending; any other state starts a new
    // count and a new time.
    if (clickCount == 1) {
        clickCount = 2;
    } else {
        clickCount = 1;
        firstClickTick = platform::GetTickCount();
    }
}

void MinimizedPress::Hover() {
    if (clickCount == 1 &&
        platform::GetTickCount() - firstClickTick > platform::GetDoubleClickTime()) {
        clickCount = 0;
        if (pressed)
            dragging = true;
    }
}

MinimizedPress::Release MinimizedPress::Up() {
    pressed = false;
    // A drag is tested first, so its release is never reported as a double click.
    if (dragging) {
        dragging = false;
        clickCount = 0;
        return kDragEnded;
    }
    if (clickCount == 2) {
        clickCount = 0;
        return kDoubleClick;
    }
    return kPlain;
}
