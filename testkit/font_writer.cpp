/*
 * Serialises font slots to the bytes of the font file and draws a ready font to put in them.
 * ReadableFont rasterises the shared ASCII shapes into glyphs, and WriteFonts writes those or
 * hand-made glyphs slot by slot.
 */
#include "testkit/font_writer.h"

#include "testkit/ascii_glyphs.h"
#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> WriteFonts(const std::array<std::optional<FontGlyphs>, 25>& slots) {
    ByteWriter w;
    for (const auto& slot : slots) {
        w.U8(slot ? 1 : 0);
        if (!slot)
            continue;
        for (const FontGlyph& g : *slot) {
            w.U8(g.width).U8(g.height).U8(g.baseline);
            size_t n = size_t{g.width} * g.height;
            // The count comes from width and height, so a short pixel list is filled up with the
            // glyph's colour and surplus pixels are dropped.
            for (size_t i = 0; i < n; ++i)
                w.U16LE(i < g.pixels.size() ? g.pixels[i] : g.colour);
        }
    }
    return w.Take();
}

// Codes from 0x7F on keep zero width and height, so each is written as three header bytes without
// pixels.
FontGlyphs ReadableFont(uint16_t colour) {
    FontGlyphs glyphs{};
    for (int code = 0x20; code < 0x7F; ++code) {
        FontGlyph& g = glyphs[code - 0x20];
        bool space = code == ' ';
        g.width = space ? 4 : kGlyphColumns + 1;
        g.height = kGlyphRows;
        g.baseline = kGlyphRows - 1;
        // The zeros must be stored even for the space: with an empty list WriteFonts would fill it
        // with the glyph's colour, a solid block.
        g.pixels.assign(size_t{g.width} * g.height, 0);
        for (int r = 0; r < kGlyphRows; ++r) {
            for (int c = 0; c < kGlyphColumns && !space; ++c) {
                if (AsciiGlyphInk(static_cast<char>(code), c, r))
                    g.pixels[r * g.width + c] = colour;
            }
        }
    }
    return glyphs;
}

}  // namespace testkit
