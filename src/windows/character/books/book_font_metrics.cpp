/*
 * Measures text for the book editor by forwarding each question to UnicodeFont; every method opens
 * a UnicodeFontScope first, because those calls work with whichever font is selected and take no
 * font of their own.
 */
#include "windows/character/books/book_font_metrics.h"

#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/unicode_font_scope.h"

namespace {

constexpr int kBookFont = 1;

}  // namespace

bool BookFontMetrics::HasGlyph(char16_t unit) const {
    const UnicodeFontScope font(kBookFont);
    return UnicodeFont::HasGlyph(unit);
}

int32_t BookFontMetrics::WidthOfPrefix(int32_t count, std::u16string_view text) const {
    const UnicodeFontScope font(kBookFont);
    return UnicodeFont::WidthOfPrefix(count, text);
}

int32_t BookFontMetrics::FindLineBreak(std::u16string_view text, int32_t width) const {
    const UnicodeFontScope font(kBookFont);
    return UnicodeFont::FindLineBreak(text, width);
}
