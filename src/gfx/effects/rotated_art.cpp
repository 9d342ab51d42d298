/*
 * Draws static art turned about its centre, with 256 angle steps to a full turn. The four public
 * blitters share one template loop and differ only in how a pixel is written: copied, recoloured,
 * blended or both. The loop walks the destination and turns each pixel back into the art, so the
 * turned picture has no holes. The same sine and cosine tables give the bounds of a turned
 * rectangle.
 */
#include "gfx/effects/rotated_art.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/hues.h"
#include "gfx/draw/pixel_ops.h"

namespace {

struct SinCos {
    std::array<int32_t, 256> sin{};
    std::array<int32_t, 256> cos{};
    SinCos() {
        // Single precision throughout, as the tables have always been built: the quarter turns
        // come out exact (sin 64 = 65536, sin 192 = -65536).
        const float step = 0.024543692606171875f;
        for (int i = 0; i < 256; ++i) {
            sin[i] = static_cast<int32_t>(std::sin(static_cast<float>(i) * step) * 65536.0f);
            cos[i] = static_cast<int32_t>(std::cos(static_cast<float>(i) * step) * 65536.0f);
        }
    }
};

const SinCos& Tables() {
    static const SinCos tables;
    return tables;
}

enum class Write { Copy, Hue, Blend, HueBlend };

// The area may reach outside the art, since a turned picture can be wider or taller than its
// source. Nothing is drawn without a blit target or a size for the art.
template <Write W>
void BlitRotated(std::span<const uint8_t> art, const Rect& area, int32_t sx, int32_t sy,
                 uint8_t angle, const Rect& clip, int32_t hue) {
    int w = 0, h = 0;
    uint16_t* target = GetBlitTargetPixels();
    if (!target || !GetStaticArtSize(art, w, h)) {
        return;
    }
    const int32_t pitch = GetBlitTargetPitch();
    const int32_t base = GetBlitBase();
    // Writes stay inside the back buffer when drawing into it.
    const bool intoBackBuffer = HasBackBuffer() && target == GetBackBufferStart();
    // For any other target there is no upper bound, so there the caller's clip has to keep writes
    // from running past the end.
    const int64_t limit = intoBackBuffer ? GetBackBufferEnd() - GetBackBufferStart() : INT64_MAX;
    const int32_t s = SinTable(angle), c = CosTable(angle);
    // Columns and rows count from the area's corner: with sx = -5 and clip.left = 0 the first
    // column is 5.
    const int32_t firstCol = std::max(0, clip.left - sx), firstRow = std::max(0, clip.top - sy);
    const int32_t cols = std::min(area.Width(), clip.right - sx);
    const int32_t rows = std::min(area.Height(), clip.bottom - sy);
    const HueEntry& entry = GetHueEntry(hue);
    const uint8_t* grey = GreyLevelTable();
    for (int32_t row = firstRow; row < rows; ++row) {
        // dy grows upward, hence the swapped subtraction. At angle 64 the sine is 65536 and the
        // cosine 0, so a pixel 10 below the centre (dy = -10) reads the art 10 to the right of its
        // centre.
        const int32_t dy = h / 2 - (area.top + row);
        for (int32_t col = firstCol; col < cols; ++col) {
            const int32_t dx = area.left + col - w / 2;
            const int32_t u =
                w / 2 + static_cast<int32_t>((int64_t{dx} * c - int64_t{dy} * s) >> 16);
            const int32_t v =
                h / 2 - static_cast<int32_t>((int64_t{dy} * c + int64_t{dx} * s) >> 16);
            // Must come before GetArtPixelAt, because corners of the area can turn to points
            // outside the art.
            if (u < 0 || u >= w || v < 0 || v >= h) {
                continue;
            }
            uint16_t p = GetArtPixelAt(art, u, v);
            const int64_t index = int64_t{base} + int64_t{sy + row} * pitch + sx + col;
            if (p == 0 || index < 0 || index >= limit) {
                continue;
            }
            uint16_t& d = target[index];
            // Plain hue picks the row through the grey table, the blended form by the pixel's
            // green field.
            if constexpr (W == Write::Hue || W == Write::HueBlend) {
                p = entry.colours[W == Write::Hue ? grey[p] & 31 : GreenField(p)];
            }
            // The table is not a parameter: the caller has to select it before the call.
            if constexpr (W == Write::Blend || W == Write::HueBlend) {
                p = pixel_ops_detail::CombineFields(pixel_ops_detail::CurrentTable(), d, p);
            }
            d = p;
        }
    }
}

}  // namespace

int32_t SinTable(uint8_t angle) {
    return Tables().sin[angle];
}
int32_t CosTable(uint8_t angle) {
    return Tables().cos[angle];
}

// Masking wraps both ways: a quarter turn clockwise gives -64, which becomes 192, and a full turn
// gives 256, which becomes 0.
uint8_t AngleToIndex(double radians) {
    const double turns = radians / (2.0 * 3.14159265358979323846);
    return static_cast<uint8_t>(static_cast<int32_t>(std::lround(turns * 256.0)) & 255);
}

void GetRotatedArtBounds(uint8_t angle, Rect& rect) {
    const int32_t cx = rect.left + ((rect.right - rect.left) >> 1);
    const int32_t cy = rect.top + ((rect.bottom - rect.top) >> 1);
    const int32_t s = SinTable(angle), c = CosTable(angle);
    const int32_t xs[2] = {rect.left, rect.right}, ys[2] = {rect.top, rect.bottom};
    // The inverted box lets the first corner set all four sides. Example: {0, 0, 40, 20} at angle
    // 64 turns about (20, 10) and becomes {10, -10, 30, 30}.
    Rect out{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t y : ys) {
        for (int32_t x : xs) {
            const int64_t dx = x - cx, dy = y - cy;
            const auto px = static_cast<int32_t>(cx + ((dx * c - dy * s) >> 16));
            const auto py = static_cast<int32_t>(cy - ((dy * c + dx * s) >> 16));
            out = {std::min(out.left, px), std::min(out.top, py), std::max(out.right, px),
                   std::max(out.bottom, py)};
        }
    }
    rect = out;
}

void BlitArtRotated(std::span<const uint8_t> art, const Rect& area, int32_t sx, int32_t sy,
                    uint8_t angle, const Rect& clip) {
    BlitRotated<Write::Copy>(art, area, sx, sy, angle, clip, 0);
}
void BlitArtRotatedHued(std::span<const uint8_t> art, const Rect& area, int32_t sx, int32_t sy,
                        uint8_t angle, const Rect& clip, int32_t hue) {
    BlitRotated<Write::Hue>(art, area, sx, sy, angle, clip, hue);
}
void BlitArtRotatedBlend(std::span<const uint8_t> art, const Rect& area, int32_t sx, int32_t sy,
                         uint8_t angle, const Rect& clip) {
    BlitRotated<Write::Blend>(art, area, sx, sy, angle, clip, 0);
}
void BlitArtRotatedHueBlend(std::span<const uint8_t> art, const Rect& area, int32_t sx, int32_t sy,
                            uint8_t angle, const Rect& clip, int32_t hue) {
    BlitRotated<Write::HueBlend>(art, area, sx, sy, angle, clip, hue);
}
