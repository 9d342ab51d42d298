// The line layout of an HTML document, walked once per drawing, measuring or editing question:
// 18-pixel lines, a break at a space (or between CJK units) when the next word would reach the
// right limit, line feeds, alignment by the offset of each line's start, dots at the right edge
// and shrinking to fit. A visitor sees every character cell and every line end in order; the
// walk sets the Unicode text style of each run and puts the caller's style back at its end.
#pragma once

#include <cstdint>

#include "app/text/wide_text.h"
#include "gfx/text/unicode_font.h"
#include "gump/html/html_document.h"

struct HtmlLayoutFrame {
    uint32_t mode = 0;
    int32_t lineLeft = 0;  // where an unindented, left-aligned line starts
    int32_t top = 0;       // y of the first line
    int32_t rightLimit = 0;
    // The first line starts at firstX, or with its alignment offset like every later line.
    bool alignFirstLine = false;
    int32_t firstX = 0;
    // Every line starts at lineLeft + its run's indent (the editing geometry).
    bool leftAligned = false;
    int32_t skip = 0;  // characters passed over at the start
    bool password = false;
};

// The visitor of a walk has these members:
//   void RunStart(const HtmlRun& run, int32_t x, int32_t y);
//   void Glyph(int32_t k, const UnicodeGlyph& glyph, int32_t x, int32_t y, int32_t cell);
//   void Blank(int32_t k, int32_t x, int32_t y, int32_t advance);
//   void Break(int32_t k, int32_t x, int32_t y);  // unit k (line feed or space) ends the line
//   void Wrap(int32_t x, int32_t y);              // the line ends before the next glyph
//   void LineStart(int32_t x, int32_t y);
//   void RunEnd(const HtmlRun& run, int32_t x, int32_t y, int32_t k, bool last);
// k counts the characters of the whole document from 0.
class HtmlLayout {
public:
    HtmlLayout(const CHtmlDocument& document, const HtmlLayoutFrame& frame);
    ~HtmlLayout();
    HtmlLayout(const HtmlLayout&) = delete;
    HtmlLayout& operator=(const HtmlLayout&) = delete;

    template <class Visitor>
    void Walk(Visitor& v);

    // Width from the position to the next space, line feed or break opportunity (the space or
    // line feed included), running on into the following runs.
    int32_t WordWidth(size_t run, size_t pos) const;
    // Width of the next three characters, fewer before a line feed or the run's end.
    int32_t WidthOfNextChars(size_t run, size_t pos) const;
    // Whether every line of the run's text, with its indent, fits the width in the style.
    bool RunFitsWidth(size_t run, uint32_t style, int32_t width);
    // The x offset from lineLeft of a line that starts at the position, in the current style.
    int32_t LineStartOffset(size_t run, size_t pos) const;

private:
    char16_t Unit(size_t run, size_t pos) const {
        return frame_.password ? u'*' : runs_[run].text[pos];
    }
    bool WrapAllowed() const {
        return !(frame_.mode & (kHtmlSingleLine | kHtmlNoWrap | kHtmlDots));
    }
    bool IsLineFeed(char16_t c) const { return c == u'\n' && !(frame_.mode & kHtmlSingleLine); }
    int32_t LineWidth(size_t run, size_t pos) const;
    int32_t LineStartX(size_t run, size_t pos) const;
    void ApplyStyle(uint32_t style);

    const std::vector<HtmlRun>& runs_;
    HtmlLayoutFrame frame_;
    size_t count_;
    int32_t available_;
    bool styled_ = false;
};

template <class Visitor>
void HtmlLayout::Walk(Visitor& v) {
    const uint32_t mode = frame_.mode;
    int32_t x = frame_.firstX;
    int32_t y = frame_.top;
    bool lineStartPending = frame_.alignFirstLine;
    bool skippingLine = false;
    int dotsLeft = 0;
    int32_t k = 0;
    // A line that starts at a run's end takes its start from the next run that has text, once
    // that run's style is set.
    auto startLine = [&](size_t run, size_t pos) {
        if (pos < runs_[run].text.size()) {
            x = LineStartX(run, pos);
            lineStartPending = false;
            v.LineStart(x, y);
        } else {
            lineStartPending = true;
        }
    };
    for (size_t r = 0; r < count_; ++r) {
        const HtmlRun& run = runs_[r];
        uint32_t style = run.style;
        ApplyStyle(style);
        if (mode & kHtmlShrinkToFit) {
            while (!(style & kHtmlSmall) && !RunFitsWidth(r, style, available_)) {
                style = (style & kHtmlBig) ? style & ~kHtmlBig : style | kHtmlSmall;
            }
            ApplyStyle(style);
        }
        const size_t len = run.text.size();
        if (lineStartPending && len > 0) {
            startLine(r, 0);
        }
        v.RunStart(run, x, y);
        for (size_t i = 0; i < len; ++i, ++k) {
            if (k < frame_.skip) {
                continue;
            }
            const char16_t c = Unit(r, i);
            if (IsLineFeed(c)) {
                skippingLine = false;
                dotsLeft = 0;
                v.Break(k, x, y);
                if (k != 0) {
                    y += kHtmlLineHeight;
                }
                startLine(r, i + 1);
                continue;
            }
            if (skippingLine) {
                continue;
            }
            if (dotsLeft == 0 && (mode & kHtmlDots) &&
                x + WidthOfNextChars(r, i) >= frame_.rightLimit) {
                dotsLeft = 3;
            }
            UnicodeGlyph glyph;
            if (dotsLeft > 0) {
                int32_t cell = UnicodeFont::CharWidth(u'.');
                if (UnicodeFont::GetGlyph(u'.', glyph)) {
                    v.Glyph(k, glyph, x, y, cell);
                } else {
                    v.Blank(k, x, y, cell);
                }
                x += cell;
                skippingLine = --dotsLeft == 0;
                continue;
            }
            if (UnicodeFont::GetGlyph(c, glyph)) {
                if (i > 0 && WrapAllowed() && CanBreakLineBetween(Unit(r, i - 1), c) &&
                    x + WordWidth(r, i) >= frame_.rightLimit) {
                    v.Wrap(x, y);
                    y += kHtmlLineHeight;
                    startLine(r, i);
                }
                int32_t cell = UnicodeFont::CharWidth(c);
                v.Glyph(k, glyph, x, y, cell);
                x += cell;
                continue;
            }
            int32_t advance = UnicodeFont::CharWidth(c);
            if (!WrapAllowed() || x + advance + WordWidth(r, i + 1) < frame_.rightLimit) {
                v.Blank(k, x, y, advance);
                x += advance;
                continue;
            }
            v.Break(k, x, y);
            y += kHtmlLineHeight;
            startLine(r, i + 1);
        }
        const bool last = r + 1 == count_;
        if (last && lineStartPending) {
            x = frame_.lineLeft + (frame_.leftAligned ? run.indent : LineStartOffset(r, len));
            lineStartPending = false;
            v.LineStart(x, y);
        }
        v.RunEnd(run, x, y, k, last);
    }
}
