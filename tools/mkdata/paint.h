// The demo set's painting kit: 5-5-5 colours from RGB, seeded value noise (the same picture on
// every run), and a canvas of 16-bit pixels with rectangles, bevels and scaled 5x7 text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace mkdata {

struct Rgb {
    float r = 0, g = 0, b = 0;  // 0..255
};

// The 5-5-5 pixel of a colour; never 0, which every image format reads as transparent.
uint16_t Pack(Rgb c);
Rgb Mix(Rgb a, Rgb b, float t);
Rgb Scale(Rgb c, float f);

// A hash of the cell and seed spread over 0..1.
float Hash01(int32_t x, int32_t y, uint32_t seed);
// Smooth value noise over 0..1 with features `cell` units apart.
float Noise(float x, float y, float cell, uint32_t seed);
// Three octaves of noise, over 0..1.
float Fractal(float x, float y, float cell, uint32_t seed);

class Canvas {
public:
    Canvas(int width, int height, uint16_t fill = 0);
    int Width() const { return width_; }
    int Height() const { return height_; }
    uint16_t At(int x, int y) const;
    void Set(int x, int y, uint16_t colour);
    void FillRect(int x, int y, int w, int h, uint16_t colour);
    // A raised (or sunk) edge `depth` pixels wide inside the rectangle.
    void Bevel(int x, int y, int w, int h, int depth, uint16_t light, uint16_t dark);
    // Text in the 5x7 shapes, each shape pixel a scale x scale square, 6 * scale wide per
    // character; a shadow one scale-pixel down and right when `shadow` is not 0.
    void Text(int x, int y, std::string_view text, int scale, uint16_t colour, uint16_t shadow = 0);
    static int TextWidth(std::string_view text, int scale);
    const std::vector<uint16_t>& Pixels() const { return pixels_; }

private:
    int width_, height_;
    std::vector<uint16_t> pixels_;
};

}  // namespace mkdata
