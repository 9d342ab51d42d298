// Drawing an HTML document into a 16-bit buffer glyph by glyph (bold, italic, underline, edge
// shading, black shadow or outline), with the selection inverted and the caret as an inverted
// column, and the hot rectangles of its links rebuilt; and measuring it without drawing.
#include <algorithm>
#include <climits>

#include "app/settings/settings.h"
#include "gfx/draw/colour.h"
#include "gump/core/display_colour.h"
#include "gump/html/html_document.h"
#include "gump/html/html_layout.h"

namespace {

// Marks that no link segment is open. It is the smallest x there is, so x > segmentStart_ alone
// would pass, and CloseHotRect has to compare against it explicitly.
constexpr int32_t kNoSegment = INT32_MIN;

// HtmlLayout::Walk drives this through the calls from RunStart to RunEnd. RunStart sets the link,
// colours and style flags, and the drawing calls after it use them until the next run.
class HtmlPainter {
public:
    // The selection is half-open and may be given in either direction: caret 7 with selectionEnd 3
    // marks indices 3 to 6, and equal values mark nothing. selectionHigh_ reads selectionLow_,
    // which must therefore stay declared before it.
    HtmlPainter(CHtmlDocument& document, uint16_t* pixels, int32_t pitch, const Rect& clip,
                int32_t scrollOffset, int32_t caret, int32_t selectionEnd)
        : document_(document),
          pixels_(pixels),
          pitch_(pitch),
          clip_(clip),
          scroll_(scrollOffset),
          caret_(caret),
          selectionLow_(std::min(caret, selectionEnd)),
          selectionHigh_(caret == selectionEnd ? selectionLow_ : std::max(caret, selectionEnd)),
          invertMask_(g_Use565 ? 0xFFFF : 0x7FFF),
          effects_(document.mode & (kHtmlShadow | kHtmlOutline)) {}

    int32_t FinalY() const { return finalY_; }

    void RunStart(const HtmlRun& run, int32_t x, int32_t y) {
        int32_t colour;
        link_ = run.link >= 0 && static_cast<size_t>(run.link) < document_.links.size()
                    ? &document_.links[static_cast<size_t>(run.link)]
                    : nullptr;
        if (run.style & kHtmlLinkStyle) {
            bool visited = link_ && (link_->visited || IsHtmlReferenceVisited(link_->href));
            colour = visited ? document_.visitedColour : document_.linkColour;
        } else {
            colour = run.colour >= 0 ? run.colour : document_.textColour;
        }
        colour_ = ToBufferColour(colour);
        shade_ = ToBufferColour((colour >> 1) & kHalfMaskShifted);
        // The first run of a link sets its anchor, as Render has reset it to -1. Adding the scroll
        // offset back makes it independent of scrolling: y -96 at offset 100 stores 4.
        if (link_ && link_->anchorY == -1) {
            link_->anchorY = scroll_ + y;
        }
        segmentStart_ = x;
        bold_ = IsTextBold();
        italic_ = IsTextItalic();
        underline_ = IsTextUnderlined();
        edge_ = GetTextEdgeShading();
    }

    void Glyph(int32_t k, const UnicodeGlyph& glyph, int32_t x, int32_t y, int32_t cell) {
        // The cell's rows, the glyph's own (with an outline row each side) and the line's.
        const int32_t top = std::min(y, y + glyph.yOffset - 1);
        const int32_t bottom = std::max(y + kHtmlLineHeight, y + glyph.yOffset + glyph.height + 1);
        // This rejects whole cells by their rows; Put clips single pixels. Mark must come last,
        // because it inverts what is already in the buffer.
        if (Visible(top, bottom)) {
            Underline(x, y, cell);
            DrawGlyph(glyph, x, y);
            Mark(k, x, y, cell);
        }
    }

    void Blank(int32_t k, int32_t x, int32_t y, int32_t advance) {
        if (Visible(y, y + kHtmlLineHeight)) {
            Underline(x, y, advance);
            Mark(k, x, y, advance);
        }
    }

    void Break(int32_t k, int32_t x, int32_t y) {
        CloseHotRect(x, y);
        // A break gets no cell width from the layout, so a selected one shows as a block 8 pixels
        // wide.
        if (IsSelected(k)) {
            Invert(x, y, 8);
        }
        if (k == caret_) {
            Caret(x, y);
        }
    }

    void Wrap(int32_t x, int32_t y) { CloseHotRect(x, y); }

    void LineStart(int32_t x, int32_t) { segmentStart_ = x; }

    void RunEnd(const HtmlRun&, int32_t x, int32_t y, int32_t k, bool last) {
        CloseHotRect(std::min(x, clip_.right), y);
        // A caret behind the last character has no cell to draw it. The test for the last run
        // matters because Caret inverts: drawing it again at the same place would erase it.
        if (last && k == caret_) {
            Caret(x, y);
        }
        finalY_ = y;
    }

private:
    bool IsSelected(int32_t k) const { return k >= selectionLow_ && k < selectionHigh_; }
    // Cells whose rows miss the clip are only laid out, not drawn.
    bool Visible(int32_t top, int32_t bottom) const {
        return bottom > clip_.top && top < clip_.bottom;
    }

    // The selection is inverted before the caret, so a caret at the start of a selected cell flips
    // its column a second time and stands out from the block.
    void Mark(int32_t k, int32_t x, int32_t y, int32_t cell) {
        if (IsSelected(k)) {
            Invert(x, y, cell);
        }
        if (k == caret_) {
            Caret(x, y);
        }
    }

    // Adds the stretch since RunStart or LineStart as one rectangle, so a link that wraps gets one
    // for each line. Empty stretches and those beyond kHtmlMaxHotRects are dropped. The segment is
    // closed in every case, so a second call adds nothing until another start.
    void CloseHotRect(int32_t x, int32_t y) {
        if (link_ && segmentStart_ != kNoSegment && x > segmentStart_ &&
            link_->hotRects.size() < kHtmlMaxHotRects) {
            link_->hotRects.push_back({segmentStart_, y, x, y + kHtmlLineHeight});
        }
        segmentStart_ = kNoSegment;
    }

    bool Inside(int32_t x, int32_t y) const {
        return x >= clip_.left && x < clip_.right && y >= clip_.top && y < clip_.bottom;
    }
    // Does no bounds check, so callers test Inside first. The pitch counts pixels, not bytes.
    uint16_t& At(int32_t x, int32_t y) { return pixels_[static_cast<size_t>(y) * pitch_ + x]; }
    void Put(int32_t x, int32_t y, uint16_t c) {
        if (Inside(x, y)) {
            At(x, y) = c;
        }
    }
    void PutIfEmpty(int32_t x, int32_t y, uint16_t c) {
        if (Inside(x, y) && At(x, y) == 0) {
            At(x, y) = c;
        }
    }

    void Underline(int32_t x, int32_t y, int32_t width) {
        if (!underline_) {
            return;
        }
        for (int32_t i = 0; i < width; ++i) {
            Put(x + i, y + 14, colour_);
        }
    }

    // A selected cell: 0 becomes 1, any other pixel its complement.
    void Invert(int32_t x, int32_t y, int32_t width) {
        for (int32_t row = 0; row < kHtmlLineHeight; ++row) {
            for (int32_t i = 0; i < width; ++i) {
                if (Inside(x + i, y + row)) {
                    uint16_t& p = At(x + i, y + row);
                    // A plain complement would turn the empty background of a selection white.
                    // With the 15-bit mask 0x7C00 becomes 0x03FF, and the top bit stays clear.
                    p = p == 0 ? 1 : static_cast<uint16_t>(~p & invertMask_);
                }
            }
        }
    }

    // The caret inverts a column, so an empty pixel becomes white.
    void Caret(int32_t x, int32_t y) {
        for (int32_t row = 0; row < kHtmlLineHeight; ++row) {
            if (Inside(x, y + row)) {
                uint16_t& p = At(x, y + row);
                p = static_cast<uint16_t>(~p & invertMask_);
            }
        }
    }

    // Calls f(x, y, first lit pixel of its row) for every lit pixel, bold doubling included.
    template <class F>
    void ForEachLit(const UnicodeGlyph& g, int32_t x, int32_t y, F&& f) const {
        const int bytesPerRow = (g.width + 7) / 8;
        for (int row = 0; row < g.height; ++row) {
            const uint8_t* bits = g.bits + static_cast<size_t>(row) * bytesPerRow;
            const int32_t py = y + g.yOffset + row;
            // Italic slants the glyph by one pixel for every two rows, counted from the bottom: at
            // height 10 the top row moves right by 4 and the lowest two rows by 0.
            const int32_t left = x + g.xOffset + (italic_ ? (g.height - row - 1) / 2 : 0);
            bool first = true;
            for (int col = 0; col < g.width; ++col) {
                // Rows are packed with the leftmost pixel in the highest bit: column 10 is tested
                // in byte 1 with mask 0x20.
                if (bits[col >> 3] & (0x80 >> (col & 7))) {
                    f(left + col, py, first);
                    if (bold_) {
                        f(left + col + 1, py, false);
                    }
                    first = false;
                }
            }
        }
    }

    void DrawGlyph(const UnicodeGlyph& g, int32_t x, int32_t y) {
        if (effects_) {
            // Black first, so no pixel of the glyph itself is covered by its own shadow.
            const bool outline = effects_ & kHtmlOutline;
            ForEachLit(g, x, y, [&](int32_t px, int32_t py, bool) {
                // Black is written as 1 because 0 counts as an empty pixel in PutIfEmpty and
                // Invert. The left and upper outline goes only into empty pixels, so it does not
                // cut into a glyph drawn before.
                Put(px + 1, py, 1);
                Put(px, py + 1, 1);
                if (outline) {
                    PutIfEmpty(px - 1, py, 1);
                    PutIfEmpty(px, py - 1, 1);
                }
            });
        }
        ForEachLit(g, x, y, [&](int32_t px, int32_t py, bool first) {
            Put(px, py, edge_ && first ? shade_ : colour_);
        });
    }

    CHtmlDocument& document_;
    uint16_t* pixels_;
    int32_t pitch_;
    Rect clip_;
    int32_t scroll_;
    int32_t caret_;
    int32_t selectionLow_;
    int32_t selectionHigh_;
    uint16_t invertMask_;
    uint32_t effects_;
    // Points into document_.links, so links must not be added or removed during the walk.
    HtmlLink* link_ = nullptr;
    int32_t segmentStart_ = kNoSegment;
    uint16_t colour_ = 0;
    uint16_t shade_ = 0;
    bool bold_ = false;
    bool italic_ = false;
    bool underline_ = false;
    bool edge_ = false;
    int32_t finalY_ = 0;
};

// Takes the same calls as HtmlPainter, so Walk can run with either; a call added to one is needed
// in the other too. It keeps the furthest x at which a line or run ended.
class HtmlMeasurer {
public:
    int32_t widest = 0;
    int32_t y = 0;
    // True while no glyph or blank has followed the latest break.
    bool broke = false;

    void RunStart(const HtmlRun&, int32_t, int32_t) {}
    void Glyph(int32_t, const UnicodeGlyph&, int32_t, int32_t, int32_t) { broke = false; }
    void Blank(int32_t, int32_t, int32_t, int32_t) { broke = false; }
    void Break(int32_t, int32_t x, int32_t) {
        widest = std::max(widest, x);
        broke = true;
    }
    void Wrap(int32_t x, int32_t) { widest = std::max(widest, x); }
    void LineStart(int32_t, int32_t) {}
    void RunEnd(const HtmlRun&, int32_t x, int32_t lineY, int32_t, bool) {
        widest = std::max(widest, x);
        y = lineY;
    }
};

bool EnsureFonts() {
    if (!AreUnicodeFontsLoaded()) {
        LoadUnicodeFonts();
    }
    return AreUnicodeFontsLoaded();
}

}  // namespace

int32_t CHtmlDocument::Render(uint16_t* pixels, int32_t pitch, int32_t height, const Rect* clip,
                              int32_t scrollOffset, int32_t caret, int32_t selectionEnd,
                              bool fill) {
    if (!pixels || pitch <= 0 || height <= 0) {
        return 0;
    }
    // This must happen before the walk: CloseHotRect appends to the rectangles, and RunStart sets
    // an anchor only while it is -1.
    for (HtmlLink& link : links) {
        link.hotRects.clear();
        link.anchorY = -1;
    }
    Rect area = clip ? *clip : Rect{0, 0, pitch, height};
    // Inside tests against this area alone, so cutting it to the buffer is what keeps pixel writes
    // within bounds. The pitch doubles as the buffer's width.
    area = IntersectRects(area, Rect{0, 0, pitch, height});
    // Filling comes before the font and run checks, so an empty document still gets its
    // background, though 0 is returned.
    if (fill && !area.IsEmpty()) {
        const uint16_t background = ToBufferColour(backgroundColour);
        for (int32_t y = area.top; y < area.bottom; ++y) {
            std::fill_n(pixels + static_cast<size_t>(y) * pitch + area.left, area.Width(),
                        background);
        }
    }
    if (!EnsureFonts() || runs.empty()) {
        return 0;
    }
    HtmlLayoutFrame frame;
    frame.mode = mode;
    frame.lineLeft = area.left + leftMargin;
    frame.top = area.top + topMargin - scrollOffset;
    frame.rightLimit = area.right - rightMargin;
    frame.firstX = frame.lineLeft;
    HtmlPainter painter(*this, pixels, pitch, area, scrollOffset, caret, selectionEnd);
    {
        HtmlLayout layout(*this, frame);
        layout.Walk(painter);
    }
    // FinalY and frame.top are both shifted by the scroll offset, which cancels out. With margins
    // of 4 and 6, frame.top -96 and the last line at -56, the height is 50 plus one line.
    return bottomMargin + topMargin + (painter.FinalY() - frame.top) + kHtmlLineHeight;
}

void CHtmlDocument::Measure(int32_t width, int32_t& outWidth, int32_t& outHeight, int32_t startX,
                            int32_t skipCount, bool password) {
    outWidth = 0;
    outHeight = 0;
    if (!EnsureFonts() || runs.empty()) {
        return;
    }
    HtmlLayoutFrame frame;
    frame.mode = mode;
    frame.lineLeft = leftMargin;
    frame.top = topMargin;
    frame.rightLimit = width - rightMargin;
    // Alignment is left off for the first line when it starts part of the way along.
    frame.alignFirstLine = startX == 0;
    frame.firstX = startX + leftMargin;
    frame.skip = skipCount;
    frame.password = password;
    HtmlMeasurer measurer;
    measurer.y = frame.top;
    {
        HtmlLayout layout(*this, frame);
        layout.Walk(measurer);
    }
    outWidth = measurer.widest;
    // The top margin is already in y, which started from frame.top. With y 44 and a bottom margin
    // of 6 the height is 50 after a trailing break, otherwise 50 plus one line; Render adds that
    // line in both cases.
    outHeight = measurer.y + bottomMargin + (measurer.broke ? 0 : kHtmlLineHeight);
}
