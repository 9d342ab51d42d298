// The bitmap fonts the fuzz targets that draw 8-bit text run on: every slot of "fonts.mul"
// with solid 4 x 6 glyphs.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/text/ascii_font.h"

namespace fuzzfont {

inline std::vector<uint8_t> SolidAsciiFonts() {
    std::vector<uint8_t> bytes;
    for (int slot = 0; slot < kAsciiFontCount; ++slot) {
        bytes.push_back(1);
        for (int glyph = 0; glyph < kAsciiGlyphCount; ++glyph) {
            bytes.insert(bytes.end(), {4, 6, 5});
            for (int p = 0; p < 24; ++p) {
                bytes.insert(bytes.end(), {0x10, 0x42});
            }
        }
    }
    return bytes;
}

}  // namespace fuzzfont
