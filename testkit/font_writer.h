// Writers for "fonts.mul": 25 slots, each a header byte and, when it is not 0, 224 glyphs
// {width, height, baseline, width * height u16 pixels} for codes 0x20..0xFF.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace testkit {

struct FontGlyph {
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t baseline = 0;
    std::vector<uint16_t> pixels;  // width * height; filled with `colour` when empty
    uint16_t colour = 0x4210;
};

using FontGlyphs = std::array<FontGlyph, 224>;  // index = code - 0x20

// Slots left empty write a 0 header.
std::vector<uint8_t> WriteFonts(const std::array<std::optional<FontGlyphs>, 25>& slots);

// A readable font: the 5x7 shapes of every printable ASCII code, 6 pixels wide with the gap,
// baseline on the bottom row; space is 4 blank pixels wide.
FontGlyphs ReadableFont(uint16_t colour = 0x6318);

}  // namespace testkit
