// Selects a Unicode font for one block and selects the previous one again when the block ends,
// on every path.
#pragma once

#include "gfx/text/unicode_font.h"

class UnicodeFontScope {
public:
    explicit UnicodeFontScope(int font) : previous_(GetCurrentFont()) { SelectFont(font); }
    ~UnicodeFontScope() { SelectFont(previous_); }
    UnicodeFontScope(const UnicodeFontScope&) = delete;
    UnicodeFontScope& operator=(const UnicodeFontScope&) = delete;

private:
    int previous_;
};
