/*
 * Fills rectangles and changes pixels along lines in a 16-bit picture. The line functions differ
 * only in the small change they hand to ChangeLine, which has WalkLine produce the points and
 * drops those outside the picture before touching a pixel. FillRect16 clips its bounds once
 * instead and then fills row by row. Nothing is kept between calls, and a null picture is left
 * alone.
 */
#include "gfx/draw/primitives.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/draw/colour.h"

namespace {

// Calls plot(x, y) for every point of the line, the first point (x1, y1).
template <class Plot>
void WalkLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Plot&& plot) {
    if (x1 == x2) {
        for (int32_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            plot(x1, y);
        return;
    }
    if (y1 == y2) {
        for (int32_t x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            plot(x, y1);
        return;
    }
    int64_t dx = std::abs(int64_t{x2} - x1), dy = std::abs(int64_t{y2} - y1);
    // Moves one pixel at a time along the longer axis with the other coordinate in 16.16 fixed
    // point: from (0, 0) to (4, 2) step is 32768, giving rows 0, 0, 1, 1, 2. Equal ends were
    // handled above, so the divisor is never zero.
    if (dy < dx) {
        int64_t step = (int64_t{y2 - y1} << 16) / dx;
        int64_t y = int64_t{y1} << 16;
        int32_t sx = x2 > x1 ? 1 : -1;
        for (int64_t i = 0; i <= dx; ++i, y += step) {
            plot(static_cast<int32_t>(x1 + sx * i), static_cast<int32_t>(y >> 16));
        }
    } else {
        int64_t step = (int64_t{x2 - x1} << 16) / dy;
        int64_t x = int64_t{x1} << 16;
        int32_t sy = y2 > y1 ? 1 : -1;
        for (int64_t i = 0; i <= dy; ++i, x += step) {
            plot(static_cast<int32_t>(x >> 16), static_cast<int32_t>(y1 + sy * i));
        }
    }
}

template <class Change>
void ChangeLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, PixelBuffer frame,
                Change&& change) {
    if (!frame.pixels)
        return;
    WalkLine(x1, y1, x2, y2, [&](int32_t x, int32_t y) {
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height)
            return;
        size_t at = size_t(y) * size_t(frame.width) + size_t(x);
        frame.pixels[at] = change(frame.pixels[at], at);
    });
}

}  // namespace

bool FillRect16(int32_t left, int32_t top, int32_t right, int32_t bottom, uint16_t colour,
                PixelBuffer frame) {
    if (!frame.pixels)
        return true;
    int32_t firstRow = top & ~1;
    int32_t rows = bottom - top + 1;
    // Left 3 and right 7 give two pairs from column 2, so columns 2 to 5 are filled.
    int32_t firstColumn = left & ~1;
    int32_t columns = 2 * ((right - left + 1) / 2);
    int32_t x0 = std::max(firstColumn, 0), x1 = std::min(firstColumn + columns, frame.width);
    int32_t y0 = std::max(firstRow, 0), y1 = std::min(firstRow + rows, frame.height);
    for (int32_t y = y0; y < y1; ++y) {
        if (x1 > x0)
            std::fill_n(frame.pixels + size_t(y) * frame.width + x0, x1 - x0, colour);
    }
    return true;
}

void DrawLine16(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t colour,
                PixelBuffer frame) {
    ChangeLine(x1, y1, x2, y2, frame, [colour](uint16_t, size_t) { return colour; });
}

void DrawTranslucentLine16(int32_t x1, int32_t y1, int32_t x2, int32_t y2, PixelBuffer frame) {
    // The walk visits no point twice, so no pixel is blended twice.
    ChangeLine(x1, y1, x2, y2, frame,
               [](uint16_t old, size_t) { return BlendHalfTowardWhite(old); });
}

void CopyLine16(int32_t x1, int32_t y1, int32_t x2, int32_t y2, PixelBuffer dst,
                const uint16_t* src) {
    if (!src)
        return;
    // Clipping is against dst alone, so src has to cover the same area.
    ChangeLine(x1, y1, x2, y2, dst, [src](uint16_t, size_t at) { return src[at]; });
}
