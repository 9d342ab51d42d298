#include "testkit/font_writer.h"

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
            for (size_t i = 0; i < n; ++i)
                w.U16LE(i < g.pixels.size() ? g.pixels[i] : g.colour);
        }
    }
    return w.Take();
}

FontGlyphs BlockFont(uint8_t width, uint8_t height, uint16_t colour) {
    FontGlyphs glyphs{};
    for (int code = 0x20; code < 0x7F; ++code) {
        FontGlyph& g = glyphs[code - 0x20];
        g.width = code == '.' ? 1 : width;
        g.height = height;
        g.baseline = static_cast<uint8_t>(height - 1);
        g.colour = colour;
        if (code == ' ')
            g.pixels.assign(size_t{width} * height, 0);
    }
    return glyphs;
}

}  // namespace testkit
