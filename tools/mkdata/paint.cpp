/*
 * Turns float colours into 16-bit pixels, makes repeatable noise and draws into a clipped pixel
 * buffer. Noise blends four Hash01 corner values and Fractal adds three Noise layers, with no
 * stored state, so equal arguments give equal results. On Canvas, bevels and text are built from
 * FillRect, which goes through Set, so Set's bounds check covers them all.
 */
#include "tools/mkdata/paint.h"

#include <algorithm>
#include <cmath>

#include "testkit/ascii_glyphs.h"

namespace mkdata {

uint16_t Pack(Rgb c) {
    auto channel = [](float v) {
        // Clamping lets callers brighten past 255: 250 scaled by 1.1 is 275, which divides to 34
        // and is held at 31.
        return static_cast<uint16_t>(std::clamp(static_cast<int>(v / 8.0f), 0, 31));
    };
    uint16_t p = static_cast<uint16_t>(channel(c.r) << 10 | channel(c.g) << 5 | channel(c.b));
    // A colour whose channels are all below 8 would pack to 0 and vanish, so it becomes the
    // darkest grey.
    return p == 0 ? 0x0421 : p;
}

Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, float f) {
    return {c.r * f, c.g * f, c.b * f};
}

float Hash01(int32_t x, int32_t y, uint32_t seed) {
    // The casts to unsigned make negative coordinates and overflow wrap in a defined way.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // A float holds 24 bits exactly, so both ends, 0 and 1, can be reached.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Noise(float x, float y, float cell, uint32_t seed) {
    float fx = x / cell, fy = y / cell;
    // floor, not truncation, keeps cells even across zero: -0.5 falls in cell -1 with a fraction
    // of 0.5.
    auto ix = static_cast<int32_t>(std::floor(fx));
    auto iy = static_cast<int32_t>(std::floor(fy));
    float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    // This easing has no slope at either end, which hides the cell borders.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fractal(float x, float y, float cell, uint32_t seed) {
    // The weights 4, 2 and 1 add up to 7, so the division keeps the sum within 0 to 1.
    return (Noise(x, y, cell, seed) * 4 + Noise(x, y, cell / 2, seed + 1) * 2 +
            Noise(x, y, cell / 4, seed + 2)) /
           7;
}

Canvas::Canvas(int width, int height, uint16_t fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

uint16_t Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Canvas::Set(int x, int y, uint16_t colour) {
    // Pixels outside are dropped, so shapes may run over the edge.
    if (x >= 0 && y >= 0 && x < width_ && y < height_)
        pixels_[static_cast<size_t>(y) * width_ + x] = colour;
}

void Canvas::FillRect(int x, int y, int w, int h, uint16_t colour) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            Set(i, j, colour);
}

void Canvas::Bevel(int x, int y, int w, int h, int depth, uint16_t light, uint16_t dark) {
    for (int d = 0; d < depth; ++d) {
        FillRect(x + d, y + d, w - 2 * d, 1, light);
        FillRect(x + d, y + d, 1, h - 2 * d, light);
        // The dark sides come last and so own the bottom-left and top-right corners.
        FillRect(x + d, y + h - 1 - d, w - 2 * d, 1, dark);
        FillRect(x + w - 1 - d, y + d, 1, h - 2 * d, dark);
    }
}

void Canvas::Text(int x, int y, std::string_view text, int scale, uint16_t colour,
                  uint16_t shadow) {
    // The shadow pass runs first so the text covers it; a shadow of 0 starts at pass 1 and skips
    // it.
    for (int pass = shadow ? 0 : 1; pass < 2; ++pass) {
        int offset = pass == 0 ? std::max(1, scale / 2) : 0;
        uint16_t ink = pass == 0 ? shadow : colour;
        for (size_t i = 0; i < text.size(); ++i) {
            for (int r = 0; r < testkit::kGlyphRows; ++r) {
                for (int c = 0; c < testkit::kGlyphColumns; ++c) {
                    if (testkit::AsciiGlyphInk(text[i], c, r))
                        FillRect(x + offset + (static_cast<int>(i) * 6 + c) * scale,
                                 y + offset + r * scale, scale, scale, ink);
                }
            }
        }
    }
}

int Canvas::TextWidth(std::string_view text, int scale) {
    // The last character has no gap after it: 3 characters at scale 2 are 17 * 2 = 34 wide.
    return text.empty() ? 0 : (static_cast<int>(text.size()) * 6 - 1) * scale;
}

}  // namespace mkdata
