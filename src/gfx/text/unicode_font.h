// The Unicode fonts: seven mapped files ("unifont.mul", "unifont1.mul" .. "unifont6.mul") of
// one-bit glyphs indexed by UTF-16 unit, with the program-wide text state that every text
// routine reads: the current font, the text style bits, the space width and edge shading.
// Glyphs are read in place and bounded by the file: one that reaches outside it is absent.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

inline constexpr int kUnicodeFontCount = 7;

// Style bits, tested by mask.
inline constexpr uint32_t kTextBold = 0x0B90;
inline constexpr uint32_t kTextItalic = 0x1048;
inline constexpr uint32_t kTextUnderline = 0x10120;
inline constexpr uint32_t kTextRightAligned = 0x4000;
inline constexpr uint32_t kTextCentred = 0x8000;

// Maps the font files that the file manager finds; missing ones leave their slot empty.
void LoadUnicodeFonts();
// Unmaps them and puts the text state back to its start-up values.
void UnloadUnicodeFonts();
bool AreUnicodeFontsLoaded();

// Selects a font (Korean and Japanese use their chat font for numbers above 2); an empty slot
// selects font 0. Returns the selected file's bytes, empty when its slot is empty.
std::span<const uint8_t> SelectFont(int font);
int GetCurrentFont();

// Saves font and style (one level), stores the style and selects font 2 for bit 0x2, else font
// 0 for any of 0x704, else font 1. Returns 0.
int SetTextStyle(uint32_t style);
void RestoreTextStyle();
uint32_t GetTextStyle();
bool IsTextBold();
bool IsTextItalic();
bool IsTextUnderlined();
bool IsTextRightAligned();
bool IsTextCentred();

int GetSpaceWidth();
// Stores the width; one outside 1..20 is logged as unreasonable but still stored.
void SetSpaceWidth(int pixels);
bool GetTextEdgeShading();
void SetTextEdgeShading(bool on);

// One glyph of the current font: signed metrics and its rows of (width + 7) / 8 bytes.
struct UnicodeGlyph {
    int xOffset = 0;
    int yOffset = 0;
    int width = 0;
    int height = 0;
    const uint8_t* bits = nullptr;
};

namespace UnicodeFont {
// U+0020 gives no bitmap and the space width; a unit without a glyph all zeros and false.
bool GetGlyph(char16_t unit, UnicodeGlyph& glyph);
bool HasGlyph(char16_t unit);
// The advance: space width for U+0020; else x offset + width + 1, - 1 with edge shading,
// + 1 italic, + 1 bold.
int CharWidth(char16_t unit);
}  // namespace UnicodeFont

// A colour name of the HTML subset (a text that begins with a name matches it); -1 for none.
int32_t HtmlColorNameToColor(std::u16string_view text);
// "#RRGGBB" as 5-5-5, a signed decimal number as it is, -1 otherwise.
int32_t ParseHtmlColor(std::u16string_view text);
