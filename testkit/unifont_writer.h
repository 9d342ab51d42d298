// Writer for the Unicode font files "unifont.mul" and "unifont%d.mul": 65536 i32 offsets (0 for
// no glyph), then glyphs {i8 x offset, y offset, width, height} with rows of (width + 7) / 8
// bytes, most significant bit leftmost.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testkit {

struct UnifontGlyph {
    int8_t xOffset = 0;
    int8_t yOffset = 0;
    int8_t width = 0;
    int8_t height = 0;
    std::vector<std::string> rows;  // '#' ink, anything else blank; missing rows are blank
};

std::vector<uint8_t> WriteUnicodeFont(const std::map<char16_t, UnifontGlyph>& glyphs);

// A glyph drawn from its rows: width is the longest row, height their count.
UnifontGlyph GlyphFromRows(std::vector<std::string> rows, int8_t xOffset = 0, int8_t yOffset = 0);

// A readable font: the 5x7 shapes of every printable ASCII unit but the space, 4 pixels down
// from the line's top (an 18-pixel line), advancing 6.
std::map<char16_t, UnifontGlyph> ReadableUnicodeFont();

}  // namespace testkit
