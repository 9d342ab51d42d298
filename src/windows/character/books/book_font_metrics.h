// The metrics a book's editor wraps with: Unicode font 1, selected for each measure and given
// back after it.
#pragma once

#include "windows/character/books/book_editor.h"

class BookFontMetrics : public BookTextMetrics {
public:
    bool HasGlyph(char16_t unit) const override;
    int32_t WidthOfPrefix(int32_t count, std::u16string_view text) const override;
    int32_t FindLineBreak(std::u16string_view text, int32_t width) const override;
};
