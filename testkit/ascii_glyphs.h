// A 5x7 shape for every printable ASCII character, so that the fonts of fixtures and of the
// demo data set can be read on screen.
#pragma once

#include <array>
#include <cstdint>

namespace testkit {

inline constexpr int kGlyphColumns = 5;
inline constexpr int kGlyphRows = 7;

// Rows top first, bit 4 the leftmost column; all blank outside 0x20..0x7E.
std::array<uint8_t, kGlyphRows> AsciiGlyphRows(char c);
bool AsciiGlyphInk(char c, int column, int row);

}  // namespace testkit
