// The painting the appearance page and the race change share: art drawn with a picked hue and
// the colour swatches beside the hue buttons.
#pragma once

#include <cstdint>

struct GumpFrame;

inline constexpr int32_t kSwatchWidth = 121;
inline constexpr int32_t kSwatchHeight = 24;

// Draws gump art at (x, y), colour 0 left out, through the hue (a hue-table row) when hued.
void DrawHuedArt(GumpFrame& frame, int32_t art, int32_t x, int32_t y, int32_t hue, bool hued);
// Fills a 121x24 swatch with colour 16 of the hue's ramp.
void FillSwatch(GumpFrame& frame, int32_t x, int32_t y, int32_t hue);
// The nine-part frame of arts 3600..3608 over a rectangle.
void PaintPreviewFrame(GumpFrame& frame, int32_t x, int32_t y, int32_t w, int32_t h);
