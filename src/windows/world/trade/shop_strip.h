// The separator strip between shop rows: art 57, art 58 repeated, art 59 at the end.
#pragma once

#include <cstdint>

#include "gfx/draw/gump_art.h"
#include "gfx/draw/rect.h"

// Spans `width` pixels from (x, y) of the picture, inside the clip.
void DrawShopStrip(int32_t x, int32_t y, int32_t width, const Rect& clip, PixelBuffer target);
