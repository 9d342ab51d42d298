/*
 * Gives the shared text field one set of measuring and drawing calls for two kinds of font. The
 * 8-bit set passes the field's font number on to the ASCII functions. The UTF-16 set mostly
 * ignores that number and selects kFont for the length of each call through a UnicodeFontScope;
 * its DrawEllipsis alone draws with the field's own font and hue. Neither set keeps state, and the
 * two must match in signature because the template calls both the same way.
 */
#include "gump/controls/text_field_traits.h"

#include "app/text/wide_text.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/frame_buffer.h"
#include "gump/core/unicode_font_scope.h"

bool AsciiFieldTraits::HasGlyph(int font, uint32_t code) {
    // The range test comes first, so key codes such as 0xE023 are turned down without a font
    // lookup.
    return code <= 0xFF && HasAsciiGlyph(font, static_cast<int>(code));
}

int32_t AsciiFieldTraits::LineWidth(int font, std::string_view text) {
    int w = 0, h = 0, ascent = 0;
    // Height and ascent are filled because the call requires them; only the width is used.
    MeasureAsciiLine(font, text, w, h, ascent);
    return w;
}

int32_t AsciiFieldTraits::CharsThatFit(int font, std::string_view text, int32_t width) {
    return CountAsciiCharsThatFit(font, text, width);
}

int32_t AsciiFieldTraits::PrefixWidth(int font, int32_t count, std::string_view text) {
    return MeasureAsciiChars(font, count, text);
}

int32_t AsciiFieldTraits::CharWidth(int font, char c) {
    // Where char is signed, a code such as 0xE9 would arrive as -23; the cast makes it 233.
    return GetAsciiCharWidth(font, static_cast<uint8_t>(c));
}

int32_t AsciiFieldTraits::IndexInBox(int font, std::string_view text, int32_t wrapWidth, int32_t x,
                                     int32_t y) {
    return FitAsciiTextToBox(font, text, wrapWidth, x, y);
}

// InsertCharacter compares this height with that of the field to decide whether a new character
// has to be taken back.
int32_t AsciiFieldTraits::WrappedHeight(int font, std::string_view text, int32_t wrapWidth) {
    int widest = 0, height = 0, ascent = 0;
    MeasureAsciiTextWrapped(font, text, wrapWidth, widest, height, ascent, 0);
    return height;
}

std::string AsciiFieldTraits::FormatNumber(int32_t value) {
    return std::to_string(value);
}

// Redraw adds this to the top margin to get the y of a single line. Wrapped text is given the
// plain top instead.
int32_t AsciiFieldTraits::TextRise(int font) {
    return AsciiLineAscent(font);
}

void AsciiFieldTraits::DrawLine(GumpFrame& frame, int font, uint16_t ink, int32_t x, int32_t y,
                                std::string_view text, const Rect& clip) {
    DrawAsciiText(x, y, font, ink, text, frame.pixels.data(), frame.pitch, clip);
}

void AsciiFieldTraits::DrawWrapped(GumpFrame& frame, int font, uint16_t ink, int32_t x, int32_t y,
                                   std::string_view text, int32_t wrapWidth, const Rect& clip) {
    DrawAsciiTextWrapped(x, y, font, ink, text, wrapWidth, frame.pixels.data(), frame.pitch, clip,
                         0, 0, false);
}

void AsciiFieldTraits::WrappedCaret(int font, int32_t index, std::string_view text,
                                    int32_t wrapWidth, int32_t& x, int32_t& y) {
    int cx = 0, cy = 0;
    GetAsciiCaretPosition(font, index, text, wrapWidth, cx, cy);
    x = cx;
    y = cy;
}

// Expects the top of the line, unlike DrawLine, and adds the rise here; a caller that had added it
// already would draw too low.
void AsciiFieldTraits::DrawEllipsis(GumpFrame& frame, int font, uint16_t hue, int32_t x,
                                    int32_t top, std::string_view text, const Rect& clip) {
    DrawAsciiTextEllipsis(x, top + TextRise(font), font, hue, text, frame.pixels.data(),
                          frame.pitch, clip);
}

bool UnicodeFieldTraits::HasGlyph(int, uint32_t code) {
    // The scope has to be alive during the font call, because UnicodeFont takes no font argument.
    // The other functions of this set open one for the same reason.
    UnicodeFontScope scope(kFont);
    // Tested before the cast, which would otherwise cut 0x10041 down to 0x41 and find the glyph of
    // "A".
    return code <= 0xFFFF && UnicodeFont::HasGlyph(static_cast<char16_t>(code));
}

int32_t UnicodeFieldTraits::LineWidth(int, std::u16string_view text) {
    UnicodeFontScope scope(kFont);
    return UnicodeFont::TextWidth(text);
}

int32_t UnicodeFieldTraits::CharsThatFit(int, std::u16string_view text, int32_t width) {
    UnicodeFontScope scope(kFont);
    return UnicodeFont::CharsThatFit(text, width);
}

int32_t UnicodeFieldTraits::PrefixWidth(int, int32_t count, std::u16string_view text) {
    UnicodeFontScope scope(kFont);
    return UnicodeFont::WidthOfPrefix(count, text);
}

int32_t UnicodeFieldTraits::CharWidth(int, char16_t c) {
    UnicodeFontScope scope(kFont);
    return UnicodeFont::CharWidth(c);
}

int32_t UnicodeFieldTraits::IndexInBox(int, std::u16string_view text, int32_t wrapWidth, int32_t x,
                                       int32_t y) {
    UnicodeFontScope scope(kFont);
    return UnicodeFont::CharsThatFitBox(text, wrapWidth, x, y);
}

int32_t UnicodeFieldTraits::WrappedHeight(int, std::u16string_view text, int32_t wrapWidth) {
    UnicodeFontScope scope(kFont);
    int32_t widest = 0, height = 0, third = 0;
    UnicodeFont::MeasureWrapped(text, wrapWidth, widest, height, third);
    return height;
}

std::u16string UnicodeFieldTraits::FormatNumber(int32_t value) {
    // The array starts out zeroed and the returned string is built up to the first zero, so only
    // the digits and a possible sign are kept.
    char16_t digits[kIntToWStrMaxUnits] = {};
    IntToWStr(value, digits, 10);
    return digits;
}

void UnicodeFieldTraits::DrawLine(GumpFrame& frame, int, uint16_t ink, int32_t x, int32_t y,
                                  std::u16string_view text, const Rect& clip) {
    UnicodeFontScope scope(kFont);
    UnicodeFont::DrawText(frame.pixels.data(), frame.pitch, text, x, y, ink, clip);
}

void UnicodeFieldTraits::DrawWrapped(GumpFrame& frame, int, uint16_t ink, int32_t x, int32_t y,
                                     std::u16string_view text, int32_t wrapWidth,
                                     const Rect& clip) {
    UnicodeFontScope scope(kFont);
    // The wrap width goes before the pitch here, while the 8-bit call has it before the pixels.
    UnicodeFont::DrawWrapped(frame.pixels.data(), wrapWidth, frame.pitch, text, x, y, ink, clip,
                             false);
}

void UnicodeFieldTraits::WrappedCaret(int, int32_t index, std::u16string_view text,
                                      int32_t wrapWidth, int32_t& x, int32_t& y) {
    UnicodeFontScope scope(kFont);
    // LayoutLines is used here for the position it writes to x and y, which Redraw adds to the
    // left margin and the text's y to place the caret.
    UnicodeFont::LayoutLines(index, text, wrapWidth, x, y);
}

void UnicodeFieldTraits::DrawEllipsis(GumpFrame& frame, int font, uint16_t hue, int32_t x,
                                      int32_t top, std::u16string_view text, const Rect& clip) {
    // Draws UTF-16 text through the ASCII font module, so the rise has to come from
    // AsciiFieldTraits with the same font number, and no UnicodeFontScope is opened.
    DrawAsciiTextEllipsisW(x, top + AsciiFieldTraits::TextRise(font), font, hue, text,
                           frame.pixels.data(), frame.pitch, clip);
}
