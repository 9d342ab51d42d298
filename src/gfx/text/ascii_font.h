// The bitmap fonts of "fonts.mul": 25 slots of 224 glyphs (codes 0x20..0xFF) with baselines,
// an optional hue (all pixels, or only the grey ones with the partial-hue flag) and optional
// top-to-bottom shading; drawing, measuring, word wrapping with an indent, cutting with "..."
// and caret placement. Text bytes are unsigned; codes without a glyph have width 0.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/draw/rect.h"

inline constexpr int kAsciiFontCount = 25;
inline constexpr int kAsciiGlyphCount = 224;
inline constexpr int kAsciiFirstCode = 0x20;

struct AsciiGlyph {
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<uint16_t> pixels;  // width * height, 5-5-5, 0 transparent
};

struct CAsciiFont {
    int32_t partialHue = 0;
    std::array<AsciiGlyph, kAsciiGlyphCount> glyphs;
    std::array<int32_t, kAsciiGlyphCount> baselines{};
};

// Reads "fonts.mul"; a missing file is fatal ("Cannot open 'fonts.mul'.").
void LoadAsciiFonts();
// Fills the slots from the file's bytes; glyphs past the end of a short file stay absent
// (false, and a report). Sets the partial-hue flags of fonts 0..8.
bool LoadAsciiFontsFrom(std::span<const uint8_t> bytes);
void FreeAsciiFonts();

bool CheckFontPresent(int font);
bool HasAsciiGlyph(int font, int code);
int GetAsciiCharWidth(int font, int code);

// Draws one glyph with its baseline row at y + baseline; all or nothing horizontally, rows cut
// at the clip. Returns the width drawn, 0 when nothing was.
int DrawAsciiGlyph(int font, int x, int y, int hue, int code, uint16_t* dst, int dstWidth,
                   const Rect& clip);
// Stops at the first glyph that draws nothing. An absent font shows "Missing Font!" (once; then
// it is logged) and gives false.
bool DrawAsciiText(int x, int y, int font, int hue, std::string_view text, uint16_t* dst,
                   int dstWidth, const Rect& clip);
// Word-wraps to the width and draws; returns the height drawn. Line height 0 advances by each
// line's own height; continuation lines get `indent` spaces in front.
int DrawAsciiTextWrapped(int x, int y, int font, int hue, std::string_view text, int width,
                         uint16_t* dst, int dstWidth, const Rect& clip, int indent, int lineHeight,
                         bool centred);
// One line cut with three '.' when wider than the room up to the clip's right edge.
bool DrawAsciiTextEllipsis(int x, int y, int font, int hue, std::string_view text, uint16_t* dst,
                           int dstWidth, const Rect& clip);
bool DrawAsciiTextEllipsisW(int x, int y, int font, int hue, std::u16string_view text,
                            uint16_t* dst, int dstWidth, const Rect& clip);

// Width, height (tallest part above plus below the baseline) and ascent of one line.
bool MeasureAsciiLine(int font, std::string_view text, int& width, int& height, int& ascent);
// The height and the ascent of a line of the font, measured on "Aq" (a capital and a
// descender), as rows and fields size themselves.
int AsciiLineHeight(int font);
int AsciiLineAscent(int font);
bool MeasureAsciiTextWrapped(int font, std::string_view text, int width, int& widest,
                             int& totalHeight, int& firstAscent, int indent);
// -1 when the text fits; else the index of the first line's last character.
int FindAsciiLineBreak(int font, std::string_view text, int width);
int MeasureAsciiChars(int font, int count, std::string_view text);
// Leading characters that fit, each only while its width is below the room left.
int CountAsciiCharsThatFit(int font, std::string_view text, int width);
// The caret before character `index` of the text wrapped to the width.
void GetAsciiCaretPosition(int font, int index, std::string_view text, int width, int& x, int& y);
int FitAsciiTextToBox(int font, std::string_view text, int width, int boxWidth, int boxHeight);
