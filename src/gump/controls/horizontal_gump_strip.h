// The horizontal art strip the profile's dividers and the shop's row separators are drawn with:
// a left end, the middle piece repeated, and a right end.
#pragma once

#include <cstdint>

#include "gfx/draw/gump_art.h"
#include "gfx/draw/rect.h"

// Art `art` at (x, y); art + 1 repeated from its right edge at y + middleOffset while a piece
// starts left of the right end, clipped to where the right end starts; art + 2 ending at
// x + width. Everything is clipped to `clip` (frame coordinates) and to the picture.
void DrawHorizontalGumpStrip(int32_t art, const Rect& clip, int32_t x, int32_t y, int32_t width,
                             int32_t middleOffset, PixelBuffer picture);
