/*
 * Paints the left end first, then the middle pieces under a clip narrowed to the right end's
 * start, then the right end.
 */
#include "gump/controls/horizontal_gump_strip.h"

#include <algorithm>

void DrawHorizontalGumpStrip(int32_t art, const Rect& clip, int32_t x, int32_t y, int32_t width,
                             int32_t middleOffset, PixelBuffer picture) {
    if (!picture.pixels || art < 0) {
        return;
    }
    const auto id = static_cast<uint32_t>(art);
    const int32_t endX = x + width - std::max(0, GumpArtWidth(art + 2));
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, id, clip, x, y, picture);
    const int32_t middleWidth = GumpArtWidth(art + 1);
    Rect middleClip = clip;
    middleClip.right = std::min(clip.right, endX);
    // The width test is needed because px advances by middleWidth: a middle art without width
    // would otherwise loop forever.
    for (int32_t px = x + std::max(0, GumpArtWidth(art)); middleWidth > 0 && px < endX;
         px += middleWidth) {
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, id + 1, middleClip, px, y + middleOffset,
                        picture);
    }
    DrawGumpClipped(PixelOp::CopyPixelsTransparent, id + 2, clip, endX, y, picture);
}
