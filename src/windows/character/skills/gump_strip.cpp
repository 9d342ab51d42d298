/*
 * Paints vertical gump strips and rows of repeated art into a frame, and stretches windows built
 * on such strips. Both drawing functions do nothing when the frame has no pixels. The strip takes
 * consecutive art numbers: a top, its middle pieces, then a bottom. Stretching only moves controls
 * and sets the new height; repainting is left to the caller.
 */
#include "windows/character/gump_strip.h"

#include <algorithm>

#include "gfx/draw/gump_art.h"
#include "gump/controls/thumb_gump.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/gump.h"

// The strip as the list windows draw it.
void DrawGumpStrip(int32_t top, int32_t middleCount, GumpFrame& frame, int32_t y,
                   int32_t bottomMargin) {
    // A count of zero would also make the modulo below divide by zero.
    if (!frame.HasPixels() || middleCount <= 0) {
        return;
    }
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    const Rect bounds{0, 0, frame.width, frame.height};
    auto size = [](int32_t art, int32_t& w, int32_t& h) {
        GetGumpSize(static_cast<uint32_t>(art), w, h);
    };
    int32_t topW, topH, midW, midH, botW, botH;
    size(top, topW, topH);
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(top), bounds, 0, y, dst);
    size(top + 1, midW, midH);
    if (midW <= 0) {
        return;
    }
    // With top 8000 and two middles, the middles are 8001 and 8002 and the bottom is 8003.
    const int32_t bottomArt = top + middleCount + 1;
    size(bottomArt, botW, botH);
    const int32_t bottomY = frame.height - botH - bottomMargin - 1;
    const int32_t middleX = midW < topW ? (topW - midW) / 2 : 0;
    const Rect middleClip = IntersectRects(bounds, {0, 0, frame.width, bottomY + 1});
    int32_t piece = 0;
    // Starting one row early overlaps the top piece's last row, so no gap shows. The middles are
    // clipped after row bottomY, where the bottom piece, drawn last, covers their end.
    for (int32_t py = y + topH - 1; py <= bottomY;) {
        const int32_t art = top + 1 + piece;
        int32_t w, h;
        size(art, w, h);
        // A piece without height would never advance py, and the loop would not end.
        if (h <= 0) {
            break;
        }
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), middleClip,
                        w < topW ? (topW - w) / 2 : 0, py, dst);
        py += h;
        piece = (piece + 1) % middleCount;
    }
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(bottomArt), bounds,
                    botW != topW ? middleX : 0, bottomY, dst);
}

void TileGumpArtRow(int32_t x, int32_t y, int32_t art, GumpFrame& frame, const Rect& clip) {
    int32_t w = 0, h = 0;
    GetGumpSize(static_cast<uint32_t>(art), w, h);
    if (!frame.HasPixels() || w <= 0) {
        return;
    }
    const PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    const Rect bounds = IntersectRects(clip, {0, 0, frame.width, frame.height});
    // The 64-bit counter cannot overflow when a wide step passes the right edge. Clipping cuts the
    // last tile.
    for (int64_t px = x; px < bounds.right; px += w) {
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), bounds,
                        static_cast<int32_t>(px), y, dst);
    }
}

void StretchStripWindow(CGump& window, CThumbGump* thumb, int32_t h, int32_t minHeight) {
    const int32_t newHeight = std::max(h, minHeight);
    // Growing from 200 to 260 gives 60: a child at y 150 moves to 210, one at 40 stays. The old
    // height must stay in place until the loop ends, because it decides which children move.
    const int32_t dh = newHeight - window.height;
    for (CGump* c = window.firstChild; c; c = c->nextSibling) {
        if (c == thumb) {
            thumb->maxY += dh;
        } else if (c->y > window.height / 2) {
            c->y += dh;
        }
    }
    window.height = newHeight;
}
