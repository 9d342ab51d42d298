// Drawing, measuring and word-wrapping UTF-16 text with the current Unicode font, style, space
// width and edge shading. Colours are written unchanged (callers give them in the back buffer's
// format) and every pixel is clipped. A text ends at its view's end or at a 0 unit.
#pragma once

#include <cstdint>
#include <string_view>

#include "gfx/draw/rect.h"

// With escapes on, "^F", "^L", "^M" and "^R" change the colour and "^n" restores the caller's,
// except while the colour is colour 30 of hue record 53. A caller switches them on around one
// draw call.
void SetTextColourEscapes(bool on);
bool GetTextColourEscapes();

namespace UnicodeFont {

// One line from (x, y): a glyph's top-left is (x + x offset, y + y offset); underline at y + 14.
void DrawText(uint16_t* dst, int32_t dstWidth, std::u16string_view text, int32_t x, int32_t y,
              uint16_t colour, const Rect& clip);
// Units whose position lies in selStart..selEnd take the selection colour; no escapes.
void DrawTextWithSelection(uint16_t* dst, int32_t dstWidth, std::u16string_view text, int32_t x,
                           int32_t y, uint16_t colour, const Rect& clip, uint16_t selColour,
                           int32_t selStart, int32_t selEnd);
// Cut with up to three '.' when wider than the room up to the clip's right edge.
void DrawTextEllipsis(uint16_t* dst, int32_t dstWidth, std::u16string_view text, int32_t x,
                      int32_t y, uint16_t colour, const Rect& clip);
void DrawWrapped(uint16_t* dst, int32_t wrapWidth, int32_t dstWidth, std::u16string_view text,
                 int32_t x, int32_t y, uint16_t colour, const Rect& clip, bool centred);
void DrawWrappedWithSelection(uint16_t* dst, int32_t wrapWidth, int32_t dstWidth,
                              std::u16string_view text, int32_t x, int32_t y, uint16_t colour,
                              const Rect& clip, uint16_t selColour, int32_t selStart,
                              int32_t selEnd);

// Width of the advances (a unit without a glyph counts 0 here); height 18 in fonts 0..2, else
// the first glyph's height + 1 ('!' for a leading space; 0 for an empty text).
void MeasureText(std::u16string_view text, int32_t& width, int32_t& height, int32_t& third);
int32_t TextWidth(std::u16string_view text);
int32_t WidthOfPrefix(int32_t count, std::u16string_view text);
int32_t CharsThatFit(std::u16string_view text, int32_t width);
// Index of the first line's last unit, or -2 when the whole text fits.
int32_t FindLineBreak(std::u16string_view text, int32_t width);
void MeasureWrapped(std::u16string_view text, int32_t wrapWidth, int32_t& widest,
                    int32_t& totalHeight, int32_t& third);
// The caret before unit `index` of the wrapped text. An index on a separator dropped at a
// break stands at the end of its line.
void LayoutLines(int32_t index, std::u16string_view text, int32_t wrapWidth, int32_t& x,
                 int32_t& y);
int32_t CharsThatFitBox(std::u16string_view text, int32_t wrapWidth, int32_t boxWidth,
                        int32_t boxHeight);

}  // namespace UnicodeFont
