/*
 * Turns colour texts into 16-bit colours, builds the lookup tables for grey levels and shading,
 * and maps tiles to screen positions. The tables are built together on the first request and are
 * read-only afterwards, so InitColourTables merely moves that cost to start-up.
 */
#include "gfx/draw/colour.h"

#include <algorithm>

#include "app/text/text_lines.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"

namespace {

struct ColourTables {
    uint8_t greyLevel[65536];
    ShadeTable shade[8];
};

ColourTables BuildColourTables() {
    ColourTables t{};
    for (int i = 0; i < 65536; ++i) {
        // The red field is shifted one bit further, which halves it and leaves out bit 15. White,
        // 0x7FFF, gives (31 + 15 + 31) / 3 = 25.
        t.greyLevel[i] = static_cast<uint8_t>((((i >> 5) & 31) + ((i >> 11) & 15) + (i & 31)) / 3);
    }
    for (int r = 0; r < 32; ++r) {
        for (int c = 0; c < 32; ++c) {
            // Dividing by 32 rather than 31 means full strength loses a little: 31 * 31 >> 5 is
            // 30. Row 16 halves a value, so 20 becomes 10.
            int scaled = (c * r) >> 5;
            auto set = [&](ShadeTableKind k, int v) {
                t.shade[static_cast<int>(k)][r][c] = static_cast<uint16_t>(v);
            };
            set(ShadeTableKind::Zero, 0);
            set(ShadeTableKind::Scale, scaled);
            set(ShadeTableKind::Add, std::min(c + r, 31));
            set(ShadeTableKind::AddScale, std::min(c + r + scaled, 31));
            set(ShadeTableKind::HalfAddScale, std::min(((c + r) >> 1) + scaled, 31));
            set(ShadeTableKind::QuarterAddScale, std::min(((c + r) >> 2) + scaled, 31));
            set(ShadeTableKind::ReverseSubtract, std::max(r - c, 0));
            set(ShadeTableKind::Subtract, std::max(c - r, 0));
        }
    }
    return t;
}

// Built on first use: the tables are constant, so every caller sees the same values.
const ColourTables& Tables() {
    static const ColourTables tables = BuildColourTables();
    return tables;
}

// A character that is not a hexadecimal digit counts as 0.
int HexDigit(char c) {
    return std::max(HexDigitValue(c), 0);
}

// Digits past the end count as 0, so "#ff" gives red 255 with green and blue 0.
int HexPair(std::string_view text, size_t at) {
    int hi = at < text.size() ? HexDigit(text[at]) : 0;
    int lo = at + 1 < text.size() ? HexDigit(text[at + 1]) : 0;
    return hi * 16 + lo;
}

// Leading decimal digits after an optional sign, as atoi reads them.
int64_t DecimalValue(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capping at each digit keeps a long text from overflowing the 64-bit value.
        v = std::min<int64_t>(v * 10 + (text[i] - '0'), INT32_MAX);
    }
    return negative ? -v : v;
}

}  // namespace

int32_t ParseColorString(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        return RgbTo16(HexPair(text, 1), HexPair(text, 3), HexPair(text, 5));
    }
    // Tested before the colour case, so "-33" comes back as -33 and is not split into channels.
    if (!text.empty() && text[0] == '-') {
        return static_cast<int32_t>(DecimalValue(text));
    }
    auto v = static_cast<uint32_t>(DecimalValue(text));
    // The decimal text 16711680 is 0xFF0000 and becomes 0x7C00, full red.
    return RgbTo16((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
}

void InitColourTables() {
    Tables();
}

const ShadeTable& GetShadeTable(ShadeTableKind kind) {
    // The mask keeps the index within the eight tables.
    return Tables().shade[static_cast<int>(kind) & 7];
}

const uint8_t* GreyLevelTable() {
    return Tables().greyLevel;
}

void TileToScreen(int32_t tileX, int32_t tileY, int32_t& screenX, int32_t& screenY) {
    // With bias and scroll at 0, tile (10, 4) lands at x = 6 * 22 = 132 and y = 14 * 22 + 20 =
    // 328.
    screenX = (GetColumnBias() + tileX - tileY) * 22 - GetScrollX();
    screenY = (tileX + tileY) * 22 + 20 - GetScrollY();
}
