/*
 * Scans the whole picture once, widening a rectangle around each non-zero pixel.
 */
#include "gfx/draw/opaque_bounds.h"

#include <algorithm>

Rect GetOpaqueBounds(std::span<const uint16_t> pixels, int32_t width, int32_t height) {
    const Rect whole{0, 0, width - 1, height - 1};
    if (width <= 0 || height <= 0 ||
        pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return whole;
    }
    // Starts inside out, so the first set pixel fixes all four sides; right still at -1 afterwards
    // means that no pixel was set.
    Rect r{width, height, -1, -1};
    for (int32_t y = 0; y < height; ++y) {
        const uint16_t* row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x) {
            if (row[x] != 0) {
                r.left = std::min(r.left, x);
                r.right = std::max(r.right, x);
                r.top = std::min(r.top, y);
                r.bottom = std::max(r.bottom, y);
            }
        }
    }
    return r.right < 0 ? whole : r;
}
