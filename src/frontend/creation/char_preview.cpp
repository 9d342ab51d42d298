#include "frontend/creation/char_preview.h"

#include <algorithm>

#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/draw/pixel_ops.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/frame_buffer.h"

void DrawHuedArt(GumpFrame& frame, int32_t art, int32_t px, int32_t py, int32_t hue, bool hued) {
    if (!frame.HasPixels() || art <= 0)
        return;
    const int32_t previous = GetCurrentHue();
    if (hued)
        SetCurrentHue(hue);
    DrawGump(hued ? PixelOp::HueNonZeroPixels : PixelOp::CopyPixelsTransparent,
             GetGumpArtImage(static_cast<uint32_t>(art)), px, py,
             PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    SetCurrentHue(previous);
}

void FillSwatch(GumpFrame& frame, int32_t px, int32_t py, int32_t hue) {
    const uint16_t colour = GetHueEntry(hue).colours[16];
    const int32_t right = std::min<int32_t>(px + kSwatchWidth, frame.width);
    const int32_t bottom = std::min<int32_t>(py + kSwatchHeight, frame.height);
    for (int32_t yy = std::max(py, 0); yy < bottom; ++yy)
        for (int32_t xx = std::max(px, 0); xx < right; ++xx)
            frame.pixels[static_cast<size_t>(yy * frame.pitch + xx)] = colour;
}

void PaintPreviewFrame(GumpFrame& frame, int32_t px, int32_t py, int32_t w, int32_t h) {
    PaintGumpFrame({px, py, w, h, 3600, &frame, true});
}
