/*
 * Draws a horizontal strip from a start piece, a repeated middle piece and an end piece.
 */
#include "windows/world/trade/shop_strip.h"

#include <algorithm>

#include "gfx/draw/pixel_ops.h"

namespace {
constexpr uint32_t kStripStart = 57, kStripMiddle = 58, kStripEnd = 59;
}  // namespace

void DrawShopStrip(int32_t x, int32_t y, int32_t width, const Rect& clip, PixelBuffer target) {
    const int32_t startWidth = GumpArtWidth(kStripStart);
    const int32_t middleWidth = GumpArtWidth(kStripMiddle);
    const int32_t endX = x + width - GumpArtWidth(kStripEnd);
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, kStripStart, clip, x, y, target);
    // Cuts the last repeat at endX: with x 0, a start of 10, a middle of 30 and endX 95, the third
    // piece loses 5 pixels.
    const Rect middle = IntersectRects(clip, Rect{x, clip.top, endX, clip.bottom});
    // Art without a width would otherwise loop forever.
    for (int32_t at = x + startWidth; middleWidth > 0 && at < endX; at += middleWidth) {
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, kStripMiddle, middle, at, y, target);
    }
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, kStripEnd, clip, endX, y, target);
}
