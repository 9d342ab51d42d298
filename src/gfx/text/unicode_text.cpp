/*
 * Draws, measures and wraps UTF-16 text in the current font, up to the first zero unit. The
 * drawing routines pass units through DrawUnit, which plots glyphs into a Target that clips each
 * pixel and returns the next x. Wrapped drawing, wrapped measuring and caret placement all take
 * their lines from WrapLines, which repeats FindLineBreak, so they agree on where lines end. Font,
 * style, space width and shading are global state, so they must be the same while measuring and
 * while drawing.
 */
#include "gfx/text/unicode_text.h"

#include <algorithm>
#include <vector>

#include "app/settings/settings.h"
#include "app/text/wide_text.h"
#include "gfx/draw/hues.h"
#include "gfx/text/unicode_font.h"

namespace {

bool g_escapes = false;

// Up to the first 0 unit.
std::u16string_view Terminated(std::u16string_view text) {
    return text.substr(0, std::min(text.find(u'\0'), text.size()));
}

// The clip is held by reference, so a Target must not outlive the caller's rectangle. dstWidth is
// the row pitch in pixels.
struct Target {
    uint16_t* dst;
    int32_t dstWidth;
    const Rect& clip;

    // Right and bottom are exclusive. This is the only bounds test, so the clip itself must lie
    // inside the buffer.
    void Plot(int32_t x, int32_t y, uint16_t c) const {
        if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) {
            dst[ptrdiff_t(y) * dstWidth + x] = c;
        }
    }
    // The line sits 14 rows below y in every font. The end is exclusive, so neighbouring units
    // join without overlap.
    void Underline(int32_t from, int32_t to, int32_t y, uint16_t c) const {
        for (int32_t x = from; x < to; ++x)
            Plot(x, y + 14, c);
    }
};

// Draws the glyph's ink at (x, y) with the style; the first ink of each row at half colour
// when shaded.
void DrawGlyph(const Target& t, const UnicodeGlyph& g, int32_t x, int32_t y, uint16_t colour,
               bool shaded) {
    bool italic = IsTextItalic(), bold = IsTextBold();
    int rowBytes = (g.width + 7) / 8;
    // The mask removes the bit that each 5-bit channel shifts into the one below: 0x7FFF becomes
    // 0x3DEF, 15 in each channel.
    uint16_t shade = static_cast<uint16_t>((colour >> 1) & 0x3DEF);
    for (int r = 0; r < g.height; ++r) {
        const uint8_t* row = g.bits + r * rowBytes;
        // Italic shifts one pixel for every two rows above the bottom: at height 10 the top row
        // moves 4 pixels right, the last none.
        int32_t px0 = x + g.xOffset + (italic ? (g.height - r - 1) / 2 : 0);
        int32_t py = y + g.yOffset + r;
        bool first = true;
        for (int c = 0; c < g.width; ++c) {
            // The highest bit is the leftmost pixel: column 9 is bit 0x40 of the second byte.
            if (!(row[c >> 3] & (0x80 >> (c & 7))))
                continue;
            uint16_t v = shaded && first ? shade : colour;
            first = false;
            t.Plot(px0 + c, py, v);
            // The next ink column overwrites this second pixel, so a shaded first pixel is doubled
            // only where a gap follows it.
            if (bold)
                t.Plot(px0 + c + 1, py, v);
        }
    }
}

// Draws one unit at x and returns the new x: spaces advance, units without a glyph do not.
int32_t DrawUnit(const Target& t, char16_t unit, int32_t x, int32_t y, uint16_t colour) {
    UnicodeGlyph g;
    // Handled before the lookup, since GetGlyph gives false for a space and that would mean no
    // advance.
    if (unit == u' ') {
        int32_t next = x + GetSpaceWidth();
        if (IsTextUnderlined())
            t.Underline(x, next, y, colour);
        return next;
    }
    if (!UnicodeFont::GetGlyph(unit, g))
        return x;
    DrawGlyph(t, g, x, y, colour, GetTextEdgeShading());
    int32_t next = x + UnicodeFont::CharWidth(unit);
    if (IsTextUnderlined())
        t.Underline(x, next, y, colour);
    return next;
}

uint16_t EscapeColour(char16_t letter, bool& known) {
    bool wide = g_Use565 != 0;
    known = true;
    switch (WCharLowByte(letter)) {
        case 'F':
            return wide ? 0x633B : 0x319B;
        case 'L':
            return wide ? 0xFFE0 : 0x7FE0;
        case 'M':
            return wide ? 0xF800 : 0x7C00;
        case 'R':
            return wide ? 0x94B2 : 0x4A52;
        default:
            known = false;
            return 0;
    }
}

// The advance of MeasureText: a unit without a glyph moves nothing.
int32_t MeasuredAdvance(char16_t unit) {
    if (unit == u' ')
        return GetSpaceWidth();
    // The lookup comes first because CharWidth alone can give a missing glyph a pixel, while
    // DrawUnit does not move for it.
    return UnicodeFont::HasGlyph(unit) ? UnicodeFont::CharWidth(unit) : 0;
}

struct Line {
    size_t start;  // in the text
    size_t length;
    size_t next;  // where the following line starts (after a dropped separator)
};

// Gives at least one line, an empty one for empty text. With "ab cd" and a break reported at 1,
// the first line is {0, 2, 3}: two units, the space dropped, the next line starting at 3. A break
// of -1 comes only from a newline at the start, which is then dropped, so every round moves
// forward and the loop ends.
std::vector<Line> WrapLines(std::u16string_view text, int32_t width) {
    std::vector<Line> lines;
    size_t at = 0;
    for (;;) {
        std::u16string_view rest = text.substr(at);
        int32_t end = UnicodeFont::FindLineBreak(rest, width);
        if (end == -2) {
            lines.push_back({at, rest.size(), text.size()});
            return lines;
        }
        size_t length = size_t(end) + 1;
        size_t next = at + length;
        if (next < text.size() &&
            (text[next] == u' ' || text[next] == u'\n' || text[next] == u'\r')) {
            ++next;
        }
        lines.push_back({at, length, next});
        at = next;
    }
}

int32_t LineHeight(std::u16string_view line) {
    int32_t w = 0, h = 0, third = 0;
    UnicodeFont::MeasureText(line, w, h, third);
    return h;
}

}  // namespace

void SetTextColourEscapes(bool on) {
    g_escapes = on;
}
bool GetTextColourEscapes() {
    return g_escapes;
}

namespace UnicodeFont {

void DrawText(uint16_t* dst, int32_t dstWidth, std::u16string_view text, int32_t x, int32_t y,
              uint16_t colour, const Rect& clip) {
    if (!dst)
        return;
    text = Terminated(text);
    Target t{dst, dstWidth, clip};
    uint16_t current = colour;
    // While the current colour equals this one, escapes do not change it.
    const uint16_t inert = GetHueEntry(53).colours[30];
    for (size_t i = 0; i < text.size(); ++i) {
        char16_t unit = text[i];
        // A '^' with nothing after it is an ordinary character.
        if (unit == u'^' && g_escapes && i + 1 < text.size()) {
            char16_t letter = text[i + 1];
            bool known = false;
            uint16_t escaped = EscapeColour(letter, known);
            // 'n' returns to the caller's colour: in "^Mab^nc" the units a and b take the 'M'
            // colour and c the original. The extra step skips the letter.
            if (current != inert && (known || WCharLowByte(letter) == 'n')) {
                current = known ? escaped : colour;
                ++i;
                continue;
            }
            // An escape not taken above is swallowed whole while another colour is active; in the
            // caller's colour the '^' is drawn as a glyph.
            if (current != colour) {
                ++i;
                continue;
            }
        }
        x = DrawUnit(t, unit, x, y, current);
    }
}

// Both selection ends are inclusive: 2 and 4 colour three units. A start above the end selects
// nothing, and a negative start is allowed, which the wrapped version uses.
void DrawTextWithSelection(uint16_t* dst, int32_t dstWidth, std::u16string_view text, int32_t x,
                           int32_t y, uint16_t colour, const Rect& clip, uint16_t selColour,
                           int32_t selStart, int32_t selEnd) {
    if (!dst)
        return;
    text = Terminated(text);
    Target t{dst, dstWidth, clip};
    for (size_t i = 0; i < text.size(); ++i) {
        auto pos = static_cast<int32_t>(i);
        x = DrawUnit(t, text[i], x, y, pos >= selStart && pos <= selEnd ? selColour : colour);
    }
}

void DrawTextEllipsis(uint16_t* dst, int32_t dstWidth, std::u16string_view text, int32_t x,
                      int32_t y, uint16_t colour, const Rect& clip) {
    if (!dst)
        return;
    text = Terminated(text);
    if (TextWidth(text) <= clip.right - x) {
        DrawText(dst, dstWidth, text, x, y, colour, clip);
        return;
    }
    // This path draws without edge shading, and its advances keep the shading pixel.
    bool shading = GetTextEdgeShading();
    // This is global state, so every way out of the loop below must reach the line that restores
    // it. The width test above still ran with the caller's setting.
    SetTextEdgeShading(false);
    Target t{dst, dstWidth, clip};
    const int32_t dotsWidth = 3 * CharWidth(u'.');
    int dots = 0;
    bool cutting = false;
    for (char16_t unit : text) {
        UnicodeGlyph g;
        GetGlyph(unit, g);
        // Each glyph must leave room for three dots. With the clip ending at 100, dots of 9 in all
        // and x at 80, a glyph 12 wide reaches 101, so dots start at 80. Once cutting starts it
        // stays on.
        if (!cutting && x + g.xOffset + g.width + dotsWidth > clip.right)
            cutting = true;
        if (cutting) {
            if (dots == 3)
                break;
            ++dots;
            unit = u'.';
        }
        x = DrawUnit(t, unit, x, y, colour);
    }
    SetTextEdgeShading(shading);
}

void DrawWrapped(uint16_t* dst, int32_t wrapWidth, int32_t dstWidth, std::u16string_view text,
                 int32_t x, int32_t y, uint16_t colour, const Rect& clip, bool centred) {
    text = Terminated(text);
    for (const Line& line : WrapLines(text, wrapWidth)) {
        std::u16string_view units = text.substr(line.start, line.length);
        int32_t lx = centred ? x + (wrapWidth - TextWidth(units)) / 2 : x;
        DrawText(dst, dstWidth, units, lx, y, colour, clip);
        y += LineHeight(units);
    }
}

void DrawWrappedWithSelection(uint16_t* dst, int32_t wrapWidth, int32_t dstWidth,
                              std::u16string_view text, int32_t x, int32_t y, uint16_t colour,
                              const Rect& clip, uint16_t selColour, int32_t selStart,
                              int32_t selEnd) {
    text = Terminated(text);
    for (const Line& line : WrapLines(text, wrapWidth)) {
        std::u16string_view units = text.substr(line.start, line.length);
        // Shifts the selection into the line's own indices: for a line starting at 10, a selection
        // of 8 to 12 becomes -2 to 2 and colours its first three units.
        auto consumed = static_cast<int32_t>(line.start);
        DrawTextWithSelection(dst, dstWidth, units, x, y, colour, clip, selColour,
                              selStart - consumed, selEnd - consumed);
        y += LineHeight(units);
    }
}

void MeasureText(std::u16string_view text, int32_t& width, int32_t& height, int32_t& third) {
    text = Terminated(text);
    width = 0;
    third = 0;
    for (char16_t unit : text)
        width += MeasuredAdvance(unit);
    int font = GetCurrentFont();
    // Fonts 0 to 2 have a fixed height, even for empty text; in the others the first unit alone
    // decides it.
    if (font <= 2) {
        height = 18;
    } else if (text.empty()) {
        height = 0;
    } else {
        UnicodeGlyph g;
        // A space has no bitmap to take a height from, so '!' stands in for it.
        GetGlyph(text[0] == u' ' ? u'!' : text[0], g);
        height = g.height + 1;
    }
}

int32_t TextWidth(std::u16string_view text) {
    return WidthOfPrefix(INT32_MAX, text);
}

int32_t WidthOfPrefix(int32_t count, std::u16string_view text) {
    text = Terminated(text);
    int32_t sum = 0;
    for (size_t i = 0; i < text.size() && static_cast<int32_t>(i) < count; ++i) {
        sum += CharWidth(text[i]);
    }
    return sum;
}

int32_t CharsThatFit(std::u16string_view text, int32_t width) {
    text = Terminated(text);
    int32_t left = width, n = 0;
    for (char16_t unit : text) {
        int32_t w = CharWidth(unit);
        // Strictly below the room left: with units of 8 pixels, a width of 16 holds one and 17
        // holds two.
        if (w >= left)
            break;
        left -= w;
        ++n;
    }
    return n;
}

// Gives the index of the first line's last unit, -1 for a newline at the very start, and -2 when
// there is no break to make, either because all fits or because the first unit alone is too wide.
int32_t FindLineBreak(std::u16string_view text, int32_t width) {
    text = Terminated(text);
    int32_t sum = 0;
    int32_t candidate = -1;
    for (size_t k = 0; k < text.size(); ++k) {
        auto i = static_cast<int32_t>(k);
        char16_t unit = text[k];
        // Recorded before the width test, so a space that overflows is itself a break: at 8 pixels
        // a unit and width 24, "abc d" gives 2 and WrapLines drops the space.
        if (i >= 2 && unit == u' ') {
            candidate = i - 1;
        } else if (i >= 2 && CanBreakLineBetween(text[k - 1], unit)) {
            candidate = i - 1;
        }
        if (unit == u'\n' || unit == u'\r')
            return i - 1;
        sum += CharWidth(unit);
        if (sum > width) {
            if (candidate >= 0)
                return candidate;
            // With no break point the word is split before the unit that overflowed.
            return i > 0 ? i - 1 : -2;
        }
    }
    return -2;
}

void MeasureWrapped(std::u16string_view text, int32_t wrapWidth, int32_t& widest,
                    int32_t& totalHeight, int32_t& third) {
    text = Terminated(text);
    widest = totalHeight = third = 0;
    for (const Line& line : WrapLines(text, wrapWidth)) {
        int32_t w = 0, h = 0, unused = 0;
        MeasureText(text.substr(line.start, line.length), w, h, unused);
        widest = std::max(widest, w);
        totalHeight += h;
    }
}

void LayoutLines(int32_t index, std::u16string_view text, int32_t wrapWidth, int32_t& x,
                 int32_t& y) {
    text = Terminated(text);
    x = y = 0;
    if (index < 0)
        return;
    int32_t top = 0;
    for (const Line& line : WrapLines(text, wrapWidth)) {
        std::u16string_view units = text.substr(line.start, line.length);
        auto start = static_cast<int32_t>(line.start);
        auto next = static_cast<int32_t>(line.next);
        bool last = line.next >= text.size();
        // A dropped separator belongs to the line before it. At the end of the text, index == next
        // is accepted too, giving the caret after the last character a place.
        if (index < next || (last && index <= next)) {
            int32_t within = std::min<int32_t>(index - start, static_cast<int32_t>(line.length));
            int32_t w = 0, h = 0, third = 0;
            MeasureText(units.substr(0, size_t(within)), w, h, third);
            x = w;
            y = top;
            return;
        }
        top += LineHeight(units);
    }
}

// Tries counts from the longest down and returns the first whose caret falls inside the box, or 0.
// The y compared is the top of the caret's line, and each try wraps the whole text again.
int32_t CharsThatFitBox(std::u16string_view text, int32_t wrapWidth, int32_t boxWidth,
                        int32_t boxHeight) {
    text = Terminated(text);
    for (auto n = static_cast<int32_t>(text.size()); n > 0; --n) {
        int32_t x = 0, y = 0;
        LayoutLines(n, text, wrapWidth, x, y);
        if (x <= boxWidth && y <= boxHeight)
            return n;
    }
    return 0;
}

}  // namespace UnicodeFont
