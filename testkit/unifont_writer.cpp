/*
 * Builds a Unicode font file in memory from glyphs drawn as rows of characters. GlyphFromRows
 * measures such a drawing, ReadableUnicodeFont makes a whole font of them, and WriteUnicodeFont
 * packs the result into an offset table followed by bitmaps.
 */
#include "testkit/unifont_writer.h"

#include <algorithm>

#include "testkit/ascii_glyphs.h"
#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> WriteUnicodeFont(const std::map<char16_t, UnifontGlyph>& glyphs) {
    ByteWriter w;
    w.Zeros(65536 * 4);
    for (const auto& [unit, g] : glyphs) {
        // The offset is the size before the glyph is appended, so the first glyph gets 262144,
        // just past the table. Units not in the map keep their zero.
        w.PatchU32LE(size_t{unit} * 4, static_cast<uint32_t>(w.Size()));
        w.U8(static_cast<uint8_t>(g.xOffset)).U8(static_cast<uint8_t>(g.yOffset));
        w.U8(static_cast<uint8_t>(g.width)).U8(static_cast<uint8_t>(g.height));
        // Rows are padded to whole bytes: width 9 takes 2 bytes, and width 0 takes none.
        int rowBytes = g.width > 0 ? (g.width + 7) / 8 : 0;
        for (int r = 0; r < g.height; ++r) {
            std::string row = r < static_cast<int>(g.rows.size()) ? g.rows[r] : std::string();
            for (int b = 0; b < rowBytes; ++b) {
                uint8_t byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    // Column 9 falls in byte 1, bit 1, which sets 0x40.
                    size_t c = size_t(b) * 8 + bit;
                    if (c < row.size() && row[c] == '#')
                        byte |= uint8_t(0x80 >> bit);
                }
                w.U8(byte);
            }
        }
    }
    return w.Take();
}

UnifontGlyph GlyphFromRows(std::vector<std::string> rows, int8_t xOffset, int8_t yOffset) {
    UnifontGlyph g;
    g.xOffset = xOffset;
    g.yOffset = yOffset;
    size_t width = 0;
    for (const auto& r : rows)
        width = std::max(width, r.size());
    // Width and height are stored as int8_t, so a drawing must stay within 127 columns and 127
    // rows.
    g.width = static_cast<int8_t>(width);
    g.height = static_cast<int8_t>(rows.size());
    g.rows = std::move(rows);
    return g;
}

std::map<char16_t, UnifontGlyph> ReadableUnicodeFont() {
    std::map<char16_t, UnifontGlyph> font;
    for (char16_t u = 0x21; u < 0x7F; ++u) {
        std::vector<std::string> rows;
        for (int r = 0; r < kGlyphRows; ++r) {
            std::string row;
            for (int c = 0; c < kGlyphColumns; ++c) {
                row += AsciiGlyphInk(static_cast<char>(u), c, r) ? '#' : '.';
            }
            rows.push_back(row);
        }
        font[u] = GlyphFromRows(rows, 0, 4);
    }
    return font;
}

}  // namespace testkit
