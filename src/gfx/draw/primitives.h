// Small 2D primitives on a window's own 16-bit picture: filled rectangles by pixel pairs,
// lines (16.16 stepping, both ends drawn), translucent lines and line copies. Every pixel is
// clipped to the picture.
#pragma once

#include <cstdint>

#include "gfx/draw/gump_art.h"

// Rows from top rounded down to even, bottom - top + 1 of them; in each, (right - left + 1) / 2
// pairs from left rounded down to even.
bool FillRect16(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour,
                PixelBuffer frame);
void DrawLine16(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour, PixelBuffer frame);
// Each pixel becomes half its colour plus 15 in each channel: a 50% blend toward white.
void DrawTranslucentLine16(int32_t x1, int32_t y1, int32_t x2, int32_t y2, PixelBuffer frame);
// Each pixel of the line is copied from the same place of the source, which has the
// destination's width.
void CopyLine16(int32_t x1, int32_t y1, int32_t x2, int32_t y2, PixelBuffer dst,
                const uint16_t* src);
