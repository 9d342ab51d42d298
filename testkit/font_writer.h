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

// A readable font: every printable ASCII code gets a width x height block glyph (space too, as
// a blank one) with its baseline at the bottom row; '.' is 1 pixel wide.
FontGlyphs BlockFont(uint8_t width, uint8_t height, uint16_t colour = 0x4210);

}  // namespace testkit
