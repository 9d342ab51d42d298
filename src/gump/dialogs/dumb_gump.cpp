/*
 * Composes a pixel block and an optional gump picture into frame 0 once, in the constructor; Draw
 * then only copies the finished frame to the back buffer. With drawArt set, Draw leaves the frame
 * aside and blits the static art instead, reading the flag anew at each call.
 */
#include "gump/dialogs/dumb_gump.h"

#include <algorithm>

#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"
#include "gump/core/gump_frame.h"

CDumbGump::CDumbGump(int32_t px, int32_t py, int32_t, int32_t w, int32_t h, int32_t art,
                     std::span<const uint16_t> pixels, int32_t gumpArt)
    : staticArt(art) {
    debugName = "dumb gump";
    artId = 0;
    x = minimizedX = px;
    y = minimizedY = py;
    width = w;
    height = h;
    AllocateFrame(0, w, h);
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    // A span shorter than w * h is skipped whole, so the row copies can't read past its end: a 10
    // x 4 frame takes 40 values, and 39 copy nothing.
    if (pixels.size() >= static_cast<size_t>(w) * static_cast<size_t>(h)) {
        for (int32_t row = 0; row < h; ++row) {
            std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(row) * w, w, frame.Row(row));
        }
    }
    if (gumpArt != -1) {
        DrawGump(PixelOp::CopyPixels, static_cast<uint32_t>(gumpArt), 0, 0,
                 PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    }
}

void CDumbGump::Draw(const Rect& clip) {
    if (!visible || !RectsIntersect(GetScreenRect(), clip)) {
        return;
    }
    int32_t sx, sy;
    GetScreenPosition(sx, sy);
    if (drawArt) {
        BlitArtToBackBuffer(PixelOp::CopyPixels, GetArtPixels(static_cast<uint32_t>(staticArt)), sx,
                            sy, clip);
        return;
    }
    if (!frames.empty() && frames[0].HasPixels()) {
        const GumpFrame& frame = frames[0];
        BlitToBackBuffer(translucent ? PixelOp::TranslucentPixels : PixelOp::CopyPixelsTransparent,
                         frame.pixels.data(), frame.pitch, frame.width, frame.height, sx, sy, clip);
    }
}
