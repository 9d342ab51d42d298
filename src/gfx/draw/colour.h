// The 16-bit colour model: 5-5-5 pixels (blue 0-4, green 5-9, red 10-14, bit 15 clear; 0 is
// transparent), the masks the blends use, packing of RGB values and colour texts, the 5-5-5 to
// 5-6-5 rule of the back buffer, and the precomputed tables that recolouring and blending read.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr int kRedShift = 10;
inline constexpr int kGreenShift = 5;
// (a AND mask) >> 1 halves each channel without carries; >> 2 with the quarter mask quarters it.
inline constexpr uint16_t kHalfMask = 0x7BDE;
inline constexpr uint16_t kQuarterMask = 0x739C;
inline constexpr uint16_t kHalfMaskShifted = 0x3DEF;

inline constexpr int RedField(uint16_t p) {
    return (p >> 10) & 31;
}
inline constexpr int GreenField(uint16_t p) {
    return (p >> 5) & 31;
}
inline constexpr int BlueField(uint16_t p) {
    return p & 31;
}
inline constexpr uint16_t PackFields(int r, int g, int b) {
    return static_cast<uint16_t>((r << kRedShift) | (g << kGreenShift) | b);
}

// Every channel halved plus half of full intensity: a 50% blend toward white.
inline constexpr uint16_t BlendHalfTowardWhite(uint16_t p) {
    return static_cast<uint16_t>(((kHalfMask >> 1) & (p >> 1)) + kHalfMaskShifted);
}

// Red and green move up one bit; the lowest green bit of the result is 0.
inline constexpr uint16_t Convert555To565(uint16_t p) {
    return static_cast<uint16_t>(((p & 0xFFE0) << 1) | (p & 0x001F));
}

// Packs 8-bit channels (only their low 8 bits count) into a 5-5-5 colour.
inline constexpr uint16_t RgbTo16(int red, int green, int blue) {
    return PackFields((red & 0xFF) >> 3, (green & 0xFF) >> 3, (blue & 0xFF) >> 3);
}

// A colour setting: "#rrggbb" (a non-hex or missing digit counts as 0), "-n" (returned as the
// signed number: a hue number), or a decimal 0xRRGGBB. Colours come back as 5-5-5.
int32_t ParseColorString(std::string_view text);

// 32x32 combination table of 5-bit fields: entry [row][column].
using ShadeTable = uint16_t[32][32];

enum class ShadeTableKind : uint8_t {
    Zero,
    Scale,
    Add,
    AddScale,
    HalfAddScale,
    QuarterAddScale,
    ReverseSubtract,
    Subtract,
};

// Builds the grey-level and combination tables; idempotent, safe to call from any start-up step.
void InitColourTables();
const ShadeTable& GetShadeTable(ShadeTableKind kind);
// 65536 entries: (green + red/2 + blue) / 3 of a 5-5-5 colour, indexed by the whole 16-bit value.
const uint8_t* GreyLevelTable();

// Screen position of a tile's corner at height 0: x = (C + tx - ty) * 22 - scroll x,
// y = (tx + ty) * 22 + 20 - scroll y, C being the current facet's column bias. Callers subtract
// 4 pixels per unit of height themselves.
void TileToScreen(int32_t tileX, int32_t tileY, int32_t& screenX, int32_t& screenY);
