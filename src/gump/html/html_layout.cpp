/*
 * Answers the width questions behind the line layout: how wide the next word or whole line is,
 * whether a run fits, and where an aligned line starts. Walk asks them while it places characters,
 * and LineWidth runs the same wrap tests ahead of it, so an aligned line's start is known before
 * its first glyph. Widths are taken in the text style set at that moment, so ApplyStyle has to
 * come first.
 */
#include "gump/html/html_layout.h"

#include <algorithm>

// The runs are held by reference, so the document must outlive the layout and keep its runs
// unchanged meanwhile.
HtmlLayout::HtmlLayout(const CHtmlDocument& document, const HtmlLayoutFrame& frame)
    : runs_(document.runs),
      frame_(frame),
      count_((frame.mode & kHtmlFirstRunOnly) ? std::min<size_t>(1, document.runs.size())
                                              : document.runs.size()),
      available_(frame.rightLimit - frame.lineLeft) {}

HtmlLayout::~HtmlLayout() {
    if (styled_) {
        RestoreTextStyle();
    }
}

// The text style keeps one saved level: every change after the first goes back to the caller's
// style before setting the next, so the last restore finds the caller's style again.
void HtmlLayout::ApplyStyle(uint32_t style) {
    if (styled_) {
        RestoreTextStyle();
    }
    SetTextStyle(style);
    styled_ = true;
}

int32_t HtmlLayout::WordWidth(size_t run, size_t pos) const {
    int32_t width = 0;
    bool first = true;
    char16_t previous = 0;
    // A word split by a tag is measured whole across its runs, but in the current run's style
    // throughout.
    for (size_t r = run; r < count_; ++r, pos = 0) {
        for (size_t len = runs_[r].text.size(); pos < len; ++pos) {
            const char16_t c = Unit(r, pos);
            // The first unit is exempt, or a word starting at a break point would measure 0.
            if (!first && CanBreakLineBetween(previous, c)) {
                return width;
            }
            width += UnicodeFont::CharWidth(c);
            if (c == u' ' || c == u'\n') {
                return width;
            }
            previous = c;
            first = false;
        }
    }
    return width;
}

int32_t HtmlLayout::WidthOfNextChars(size_t run, size_t pos) const {
    int32_t width = 0;
    for (size_t n = 0, len = runs_[run].text.size(); n < 3 && pos < len; ++n, ++pos) {
        const char16_t c = Unit(run, pos);
        if (IsLineFeed(c)) {
            break;
        }
        width += UnicodeFont::CharWidth(c);
    }
    return width;
}

// The tried style stays set on return, so Walk applies its final choice again after the loop.
bool HtmlLayout::RunFitsWidth(size_t run, uint32_t style, int32_t width) {
    ApplyStyle(style);
    int32_t line = runs_[run].indent;
    for (size_t i = 0, len = runs_[run].text.size(); i < len; ++i) {
        const char16_t c = Unit(run, i);
        if (IsLineFeed(c)) {
            line = runs_[run].indent;
            continue;
        }
        line += UnicodeFont::CharWidth(c);
        if (line > width) {
            return false;
        }
    }
    return true;
}

// The width of the line that starts at the position, up to its line feed or wrap point, laid
// out as if it started left-aligned.
int32_t HtmlLayout::LineWidth(size_t run, size_t pos) const {
    const int32_t left = frame_.lineLeft + runs_[run].indent;
    int32_t width = 0;
    bool lineStart = true;
    for (size_t r = run; r < count_; ++r, pos = 0) {
        for (size_t len = runs_[r].text.size(); pos < len; ++pos) {
            const char16_t c = Unit(r, pos);
            if (IsLineFeed(c)) {
                return width;
            }
            UnicodeGlyph glyph;
            if (UnicodeFont::GetGlyph(c, glyph)) {
                if (!lineStart && pos > 0 && WrapAllowed() &&
                    CanBreakLineBetween(Unit(r, pos - 1), c) &&
                    left + width + WordWidth(r, pos) >= frame_.rightLimit) {
                    return width;
                }
                width += UnicodeFont::CharWidth(c);
            } else {
                int32_t advance = UnicodeFont::CharWidth(c);
                // The blank that ends a line is left out of its width. With left 0, limit 100,
                // width 60, a 5-pixel space and a 35-pixel word, 100 reaches the limit and 60 is
                // returned.
                if (WrapAllowed() &&
                    left + width + advance + WordWidth(r, pos + 1) >= frame_.rightLimit) {
                    return width;
                }
                width += advance;
            }
            lineStart = false;
        }
    }
    return width;
}

int32_t HtmlLayout::LineStartOffset(size_t run, size_t pos) const {
    const int32_t indent = runs_[run].indent;
    const bool centred = IsTextCentred();
    if (!centred && !IsTextRightAligned()) {
        return indent;
    }
    // With 200 available, indent 20 and a 100-pixel line this gives 79: right-aligned text starts
    // at 99, centred text at 20 + 39 = 59. The 1 keeps the line's end short of the limit, where
    // Walk would wrap the last word.
    int32_t offset = available_ - indent - LineWidth(run, pos) - 1;
    if (centred) {
        offset /= 2;
    }
    // A line too wide for the space starts at its indent, not left of it.
    return offset >= 0 ? indent + offset : indent;
}

int32_t HtmlLayout::LineStartX(size_t run, size_t pos) const {
    return frame_.lineLeft + (frame_.leftAligned ? runs_[run].indent : LineStartOffset(run, pos));
}
