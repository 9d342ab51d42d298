// How the two kinds of text field measure and draw: the 8-bit fields with the bitmap fonts (the
// field's own font, its hue as ink), the UTF-16 fields with Unicode font 1 (a 15-bit colour as
// ink; every measure and draw selects that font and restores the previous one).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gfx/draw/rect.h"

struct GumpFrame;

struct AsciiFieldTraits {
    using Char = char;
    static constexpr int32_t kCapacity = 183;
    static constexpr bool kHasNameFilter = true;

    static bool HasGlyph(int font, uint32_t code);
    static int32_t LineWidth(int font, std::string_view text);
    static int32_t CharsThatFit(int font, std::string_view text, int32_t width);
    static int32_t PrefixWidth(int font, int32_t count, std::string_view text);
    static int32_t CharWidth(int font, char c);
    // The character index nearest to (x, y) of the text wrapped to wrapWidth.
    static int32_t IndexInBox(int font, std::string_view text, int32_t wrapWidth, int32_t x,
                              int32_t y);
    static int32_t WrappedHeight(int font, std::string_view text, int32_t wrapWidth);
    static std::string FormatNumber(int32_t value);

    // Where text rows start below the top margin, and how far below that the caret sits.
    static int32_t TextRise(int font);
    static constexpr int32_t kCaretDrop = 2;
    static void DrawLine(GumpFrame& frame, int font, uint16_t ink, int32_t x, int32_t y,
                         std::string_view text, const Rect& clip);
    static void DrawWrapped(GumpFrame& frame, int font, uint16_t ink, int32_t x, int32_t y,
                            std::string_view text, int32_t wrapWidth, const Rect& clip);
    // The caret before character `index` of the wrapped text, from the text's corner.
    static void WrappedCaret(int font, int32_t index, std::string_view text, int32_t wrapWidth,
                             int32_t& x, int32_t& y);
    // One line cut with "..." at the clip's right edge, in the field's bitmap font and hue, its
    // row starting at `top`.
    static void DrawEllipsis(GumpFrame& frame, int font, uint16_t hue, int32_t x, int32_t top,
                             std::string_view text, const Rect& clip);
};

struct UnicodeFieldTraits {
    using Char = char16_t;
    static constexpr int32_t kCapacity = 181;
    static constexpr bool kHasNameFilter = false;
    static constexpr int kFont = 1;

    static bool HasGlyph(int font, uint32_t code);
    static int32_t LineWidth(int font, std::u16string_view text);
    static int32_t CharsThatFit(int font, std::u16string_view text, int32_t width);
    static int32_t PrefixWidth(int font, int32_t count, std::u16string_view text);
    static int32_t CharWidth(int font, char16_t c);
    static int32_t IndexInBox(int font, std::u16string_view text, int32_t wrapWidth, int32_t x,
                              int32_t y);
    static int32_t WrappedHeight(int font, std::u16string_view text, int32_t wrapWidth);
    static std::u16string FormatNumber(int32_t value);

    static int32_t TextRise(int) { return 0; }
    static constexpr int32_t kCaretDrop = 0;
    static void DrawLine(GumpFrame& frame, int font, uint16_t ink, int32_t x, int32_t y,
                         std::u16string_view text, const Rect& clip);
    static void DrawWrapped(GumpFrame& frame, int font, uint16_t ink, int32_t x, int32_t y,
                            std::u16string_view text, int32_t wrapWidth, const Rect& clip);
    static void WrappedCaret(int font, int32_t index, std::u16string_view text, int32_t wrapWidth,
                             int32_t& x, int32_t& y);
    // The low bytes of the characters in the field's bitmap font.
    static void DrawEllipsis(GumpFrame& frame, int font, uint16_t hue, int32_t x, int32_t top,
                             std::u16string_view text, const Rect& clip);
};
