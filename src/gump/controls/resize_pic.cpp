/*
 * Paints a stretchable panel from nine art pieces into a gump's first frame. DrawResizePic turns
 * the colour options into one pixel operation, and PaintNinePatch uses it for each piece. Centre
 * and edges are tiled rather than scaled, and the corners go on last, over whatever they overlap.
 */
#include "gfx/draw/gump_art.h"
#include "gfx/draw/pixel_ops.h"
#include "gump/controls/nine_patch.h"
#include "gump/core/gump.h"

namespace {

// The order matches the indexes of the art array: rows from the top, each from left to right.
enum Piece { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// A partial hue wins over a full hue. Besides choosing, this sets the current hue, so it must run
// just before the painting that depends on it; with both hues zero the current hue is left alone.
PixelOp ChooseOperation(bool colourKey, int32_t hue, int32_t partialHue) {
    if (partialHue) {
        SetCurrentHue(partialHue);
        return colourKey ? PixelOp::PartialHueNonZeroPixels : PixelOp::PartialHuePixels;
    }
    if (hue) {
        SetCurrentHue(hue);
        return colourKey ? PixelOp::HueNonZeroPixels : PixelOp::HuePixels;
    }
    return colourKey ? PixelOp::CopyPixelsTransparent : PixelOp::CopyPixels;
}

}  // namespace

void CGump::DrawResizePic(int32_t px, int32_t py, int32_t w, int32_t h, const int32_t (&art)[9],
                          bool colourKey, int32_t hue, int32_t partialHue) {
    if (w == 0 || h == 0 || frames.empty()) {
        return;
    }
    PaintNinePatch(frames[0], px, py, w, h, art, ChooseOperation(colourKey, hue, partialHue));
}

void PaintNinePatch(GumpFrame& frame, int32_t px, int32_t py, int32_t w, int32_t h,
                    const int32_t (&art)[9], PixelOp op) {
    if (w <= 0 || h <= 0 || !frame.HasPixels()) {
        return;
    }
    PixelBuffer dst{frame.pixels.data(), frame.pitch, frame.height};
    // Every piece is clipped to this rectangle, so a panel partly outside the frame draws only its
    // visible part.
    Rect outer = IntersectRects({px, py, px + w, py + h}, {0, 0, frame.width, frame.height});

    GumpArtImage image[9];
    for (int i = 0; i < 9; ++i) {
        if (art[i] > 0) {
            image[i] = GetGumpArtImage(static_cast<uint32_t>(art[i]));
        }
    }
    // Besides skipping absent pieces, this keeps the tiling loops finite, since they advance by
    // the piece's size.
    auto usable = [&](int i) { return image[i].Width() > 0 && image[i].Height() > 0; };
    auto draw = [&](int i, const Rect& clip, int32_t ax, int32_t ay) {
        DrawGumpClipped(op, image[i], IntersectRects(clip, outer), ax, ay, dst);
    };
    // Only the top left and bottom right corners set the inner area. With px 10, w 100 and corner
    // widths 8 and 12, it runs from 18 to 98.
    int32_t left = px + image[TopLeft].Width();
    int32_t top = py + image[TopLeft].Height();
    int32_t right = px + w - image[BottomRight].Width();
    int32_t bottom = py + h - image[BottomRight].Height();

    if (usable(Centre)) {
        Rect clip{left, top, right, bottom};
        // Tiling starts at the panel's outer corner, not the inner area, and the clip trims the
        // excess: 30 wide tiles from px 10 start at 10, 40, 70 and so on.
        for (int32_t ty = py; ty < py + h; ty += image[Centre].Height()) {
            for (int32_t tx = px; tx < px + w; tx += image[Centre].Width()) {
                draw(Centre, clip, tx, ty);
            }
        }
    }
    Rect band{left, py, right, py + h};
    for (int i : {Top, Bottom}) {
        if (!usable(i)) {
            continue;
        }
        int32_t ay = i == Top ? py : py + h - image[i].Height();
        for (int32_t tx = px; tx < px + w; tx += image[i].Width()) {
            draw(i, band, tx, ay);
        }
    }
    band = {px, top, px + w, bottom};
    for (int i : {Left, Right}) {
        if (!usable(i)) {
            continue;
        }
        int32_t ax = i == Left ? px : px + w - image[i].Width();
        for (int32_t ty = py; ty < py + h; ty += image[i].Height()) {
            draw(i, band, ax, ty);
        }
    }
    for (int i : {TopLeft, TopRight, BottomLeft, BottomRight}) {
        if (!usable(i)) {
            continue;
        }
        int32_t ax = i == TopLeft || i == BottomLeft ? px : px + w - image[i].Width();
        int32_t ay = i == TopLeft || i == TopRight ? py : py + h - image[i].Height();
        draw(i, outer, ax, ay);
    }
}
