// The editing geometry of the HTML widget: the first run laid out left-aligned in the text area
// as it is drawn, asked for the character under a point and for the caret's place.
#include "gump/html/html_document.h"
#include "gump/html/html_layout.h"

namespace {

// Every character of one line in turn, with where the line starts and ends.
class LineFinder {
public:
    LineFinder(int32_t top, int32_t line, int32_t px) : top_(top), line_(line), px_(px) {}

    bool found = false;  // the line exists
    int32_t startX = 0;
    int32_t first = -1;  // its first character
    int32_t hit = -1;    // the character whose cell holds the point
    int32_t end = -1;    // the line feed or wrap point ending it, -1 when the text ends it
    int32_t length = 0;

    void RunStart(const HtmlRun&, int32_t, int32_t) {}
    void Glyph(int32_t k, const UnicodeGlyph&, int32_t x, int32_t y, int32_t cell) {
        Cell(k, x, y, cell);
    }
    void Blank(int32_t k, int32_t x, int32_t y, int32_t advance) { Cell(k, x, y, advance); }
    // A line feed counts as a cell of no width: it can never be hit, but it makes an otherwise
    // empty line found, with its start and first character.
    void Break(int32_t k, int32_t x, int32_t y) {
        Cell(k, x, y, 0);
        if (OnLine(y) && end < 0) {
            end = k;
        }
    }
    // The wrap is reported without an index, so only a flag is set here and the next cell supplies
    // the index.
    void Wrap(int32_t, int32_t y) { wrapped_ = OnLine(y) && end < 0; }
    void LineStart(int32_t, int32_t) {}
    void RunEnd(const HtmlRun&, int32_t, int32_t, int32_t k, bool) { length = k; }

private:
    bool OnLine(int32_t y) const { return (y - top_) / kHtmlLineHeight == line_; }
    void Cell(int32_t k, int32_t x, int32_t y, int32_t width) {
        // This must come before the line test, because the character that follows a wrap already
        // lies on the next line and would return there.
        if (wrapped_) {
            end = k;
            wrapped_ = false;
        }
        if (!OnLine(y)) {
            return;
        }
        if (!found) {
            found = true;
            startX = x;
            first = k;
        }
        if (hit < 0 && px_ >= x && px_ < x + width) {
            hit = k;
        }
    }

    int32_t top_;
    int32_t line_;
    int32_t px_;
    bool wrapped_ = false;
};

// Takes the same walk as LineFinder but keeps the place of one character. When the index is not
// met, as for a caret behind the last character, the place where the run ends is used.
class CaretFinder {
public:
    explicit CaretFinder(int32_t index) : index_(index) {}

    bool found = false;
    int32_t x = 0;
    int32_t y = 0;

    void RunStart(const HtmlRun&, int32_t, int32_t) {}
    void Glyph(int32_t k, const UnicodeGlyph&, int32_t px, int32_t py, int32_t) { At(k, px, py); }
    void Blank(int32_t k, int32_t px, int32_t py, int32_t) { At(k, px, py); }
    void Break(int32_t k, int32_t px, int32_t py) { At(k, px, py); }
    void Wrap(int32_t, int32_t) {}
    void LineStart(int32_t, int32_t) {}
    void RunEnd(const HtmlRun&, int32_t px, int32_t py, int32_t, bool) {
        if (!found) {
            x = px;
            y = py;
        }
    }

private:
    void At(int32_t k, int32_t px, int32_t py) {
        if (!found && k == index_) {
            found = true;
            x = px;
            y = py;
        }
    }

    int32_t index_;
};

// Builds the frame both queries walk, so that a click and the caret agree on where each character
// is. It reads the first run, so callers must have checked that one exists. The scroll offset is
// part of the top: an area top of 10 with no margin, scrolled by 18, starts at -8.
HtmlLayoutFrame EditingFrame(const CHtmlDocument& d, const Rect& area, int32_t scrollOffset) {
    HtmlLayoutFrame frame;
    frame.mode = d.mode | kHtmlFirstRunOnly;
    frame.lineLeft = area.left + d.leftMargin;
    frame.top = area.top + d.topMargin - scrollOffset;
    frame.rightLimit = area.right - d.rightMargin;
    frame.firstX = frame.lineLeft + d.runs[0].indent;
    frame.leftAligned = true;
    return frame;
}

}  // namespace

int32_t CHtmlDocument::CharIndexAtPoint(int32_t x, int32_t y, const Rect& textArea,
                                        int32_t scrollOffset) {
    if (runs.empty() || (mode & kHtmlReadOnly)) {
        return -1;
    }
    const int32_t documentY = y + scrollOffset - textArea.top - topMargin;
    if (documentY < 0) {
        return -1;
    }
    HtmlLayoutFrame frame = EditingFrame(*this, textArea, scrollOffset);
    LineFinder finder(frame.top, documentY / kHtmlLineHeight, x);
    {
        HtmlLayout layout(*this, frame);
        layout.Walk(finder);
    }
    // Below the last line the answer is the end of the text.
    if (!finder.found) {
        return finder.length;
    }
    if (x < finder.startX) {
        return finder.first;
    }
    if (finder.hit >= 0) {
        return finder.hit;
    }
    // Right of the last character, the answer is the line's own end: its line feed, the first
    // character wrapped to the next line, or the text's length.
    return finder.end >= 0 ? finder.end : finder.length;
}

// An index beyond the text still succeeds and gives the place of the text's end; false means only
// no runs, a read-only document or a negative index.
bool CHtmlDocument::CaretPosition(int32_t index, int32_t& x, int32_t& y, const Rect& textArea,
                                  int32_t scrollOffset) {
    if (runs.empty() || (mode & kHtmlReadOnly) || index < 0) {
        return false;
    }
    CaretFinder finder(index);
    {
        HtmlLayout layout(*this, EditingFrame(*this, textArea, scrollOffset));
        layout.Walk(finder);
    }
    x = finder.x;
    y = finder.y;
    return true;
}
