/*
 * Draws a three-state button and reports its release to another gump. The mouse handlers change
 * the pressed and hovered flags and call RenderFace, which repaints the single frame; Draw only
 * copies that frame to the back buffer. A handler that changes a flag must therefore repaint, or
 * the old face stays on screen.
 */
#include "frontend/simple_button_gump.h"

#include "frontend/login_phase.h"
#include "gfx/draw/pixel_ops.h"
#include "gump/core/gump_frame.h"
#include "gump/core/gump_system.h"

CSimpleButtonGump::CSimpleButtonGump(int32_t px, int32_t py, int32_t w, int32_t h, int32_t normal,
                                     int32_t hover, int32_t press, CGump* notified,
                                     int32_t notifyCode)
    : pressedArt(press), hoverArt(hover), normalArt(normal), listener(notified), code(notifyCode) {
    debugName = "Simple button";
    x = px;
    y = py;
    width = w;
    height = h;
    // The frame has to exist before RenderFace, which writes to frames[0] unchecked.
    AllocateFrame(0, width, height);
    RenderFace();
}

void CSimpleButtonGump::RenderFace() {
    GumpFrame& frame = frames[0];
    // Wiped first so that nothing of the previous face shows around the new one.
    frame.Clear();
    const int32_t art = pressed ? pressedArt : hovered ? hoverArt : normalArt;
    DrawArtIntoFrame(frame, art, 10, 7, true);
}

void CSimpleButtonGump::Draw(const Rect& clip) {
    if (!visible || frames.empty() || !frames[0].HasPixels())
        return;
    int32_t sx = 0, sy = 0;
    GetScreenPosition(sx, sy);
    const GumpFrame& frame = frames[0];
    BlitToBackBuffer(PixelOp::CopyPixelsTransparent, frame.pixels.data(), frame.pitch, width,
                     height, sx, sy, clip);
}

bool CSimpleButtonGump::HitTest(int32_t px, int32_t py) {
    // All four edges are exclusive: a button 50 wide is hit from x 1 to 49.
    return visible && px > 0 && py > 0 && px < width && py < height;
}

void CSimpleButtonGump::OnMouseMove(int32_t, int32_t) {
    // Repeated moves inside the button cost no repaint.
    if (!hovered) {
        hovered = 1;
        RenderFace();
    }
}

void CSimpleButtonGump::OnMouseLeave() {
    if (hovered) {
        hovered = 0;
        RenderFace();
    }
}

void CSimpleButtonGump::OnLButtonDown(int32_t, int32_t) {
    pressed = 1;
    RenderFace();
}

void CSimpleButtonGump::OnLButtonUp(int32_t, int32_t) {
    pressed = 0;
    SetCapturedGump(nullptr);
    RenderFace();
    // The listener is told last, when the flag, the capture and the face are already back to rest.
    if (listener != nullptr)
        listener->OnNotify(code, 0, 0);
}
