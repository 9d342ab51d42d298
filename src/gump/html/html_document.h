// CHtmlDocument: a UTF-16 text in the client's small HTML subset, turned into styled text runs
// and links, laid out in 18-pixel lines for a width, drawn glyph by glyph into a 16-bit pixel
// buffer, measured, and asked which link or character lies under a point. The HTML widget, the
// tooltips and several windows own one each; the text comes from its owner (often a server).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/draw/rect.h"

// Style bits of a run (the text-style bits of the Unicode fonts, plus alignment and links).
inline constexpr uint32_t kHtmlSmall = 0x2;
inline constexpr uint32_t kHtmlBig = 0x4;
inline constexpr uint32_t kHtmlItalic = 0x8;
inline constexpr uint32_t kHtmlBold = 0x10;
inline constexpr uint32_t kHtmlUnderline = 0x20;
inline constexpr uint32_t kHtmlEmphasis = 0x40;
inline constexpr uint32_t kHtmlStrong = 0x80;
inline constexpr uint32_t kHtmlHeadings = 0x3F00;  // H1 0x100 .. H6 0x2000
inline constexpr uint32_t kHtmlRight = 0x4000;
inline constexpr uint32_t kHtmlCentre = 0x8000;
inline constexpr uint32_t kHtmlLinkStyle = 0x10000;

// Mode flags, one word shared with the HTML widget (which alone reads the bits marked widget).
inline constexpr uint32_t kHtmlSingleLine = 0x1;
inline constexpr uint32_t kHtmlReadOnly = 0x2;
inline constexpr uint32_t kHtmlNoScrollBar = 0x4;  // widget
inline constexpr uint32_t kHtmlNoWrap = 0x8;
inline constexpr uint32_t kHtmlDots = 0x10;
inline constexpr uint32_t kHtmlPlainText = 0x20;
inline constexpr uint32_t kHtmlNoHeaderNoLinks = 0x40;
inline constexpr uint32_t kHtmlNoFrame = 0x80;  // widget
inline constexpr uint32_t kHtmlShrinkToFit = 0x100;
inline constexpr uint32_t kHtmlReportPresses = 0x200;  // widget
inline constexpr uint32_t kHtmlFirstRunOnly = 0x400;
inline constexpr uint32_t kHtmlAllBold = 0x800;
inline constexpr uint32_t kHtmlAllItalic = 0x1000;
inline constexpr uint32_t kHtmlFrameSet3000 = 0x2000;  // widget
inline constexpr uint32_t kHtmlShadow = 0x4000;
inline constexpr uint32_t kHtmlOutline = 0x8000;

inline constexpr int32_t kHtmlLineHeight = 18;
inline constexpr size_t kHtmlMaxRuns = 2000;
inline constexpr size_t kHtmlMaxLinks = 500;
inline constexpr size_t kHtmlMaxHotRects = 50;
inline constexpr size_t kHtmlMaxTitle = 255;
inline constexpr size_t kHtmlMaxAttribute = 256;
inline constexpr size_t kHtmlMaxVisited = 500;
// Bounds on what a server can make the parser do: the text is cut at this many units, and tags
// nested deeper than this are skipped like unknown tags (their text stays in the enclosing span).
inline constexpr size_t kHtmlMaxTextUnits = 65536;
inline constexpr int kHtmlMaxNesting = 64;
// Margins beyond any text area are cut here, so pixel arithmetic stays far from overflow.
inline constexpr int32_t kHtmlMaxMargin = 4096;

struct HtmlRun {
    std::u16string text;  // may be empty, may hold line feeds
    int32_t colour = -1;  // -1: the document's text colour
    uint32_t style = 0;
    int32_t link = -1;  // index into the links, -1 for none
    int32_t indent = 0;
};

struct HtmlLink {
    std::u16string name;
    std::u16string href;
    uint8_t internal = 0;
    uint8_t visited = 0;
    int32_t anchorY = -1;        // document y of its first run at the last rendering
    std::vector<Rect> hotRects;  // in the pixel buffer's coordinates, rebuilt by every rendering
};

class CHtmlDocument {
public:
    // Parses the text (cut at its first 0 unit) for the mode flags; the text colour is the one
    // of runs without a colour of their own until BODY TEXT replaces it.
    CHtmlDocument(std::u16string_view text, uint32_t mode, int32_t textColour);

    // Frees every run and link and zeroes the margins.
    void Clear();

    // Lays the runs out and draws them into pitch x height pixels, inside the clip (the whole
    // buffer without one), scrolled up by scrollOffset pixels, with the caret and the selection
    // between caret and selectionEnd; fill paints the clip with the background colour first.
    // Returns the document's height; 0 without pixels, runs or fonts.
    int32_t Render(uint16_t* pixels, int32_t pitch, int32_t height, const Rect* clip,
                   int32_t scrollOffset, int32_t caret, int32_t selectionEnd, bool fill);
    // Lays the runs out for a width without drawing. startX 0 gives the first line its
    // alignment offset; the first skipCount characters are passed over; password counts every
    // character as '*'. Both results are 0 without runs or fonts.
    void Measure(int32_t width, int32_t& outWidth, int32_t& outHeight, int32_t startX = 0,
                 int32_t skipCount = 0, bool password = false);

    // The link under a point of the last rendering: -1 for none (or one handled here: help
    // topics, "?" commands, a missing anchor); the anchor's y for "#name"; otherwise the
    // reference is copied out and the result is 1 for an internal link, 0 for an external one.
    int32_t FollowLink(int32_t x, int32_t y, std::u16string& reference);

    // Editing geometry over the first run, laid out in the text area as it is drawn.
    int32_t CharIndexAtPoint(int32_t x, int32_t y, const Rect& textArea, int32_t scrollOffset);
    bool CaretPosition(int32_t index, int32_t& x, int32_t& y, const Rect& textArea,
                       int32_t scrollOffset);

    // Appends a run of text[first, last) when the range is valid and fewer than 2000 runs exist.
    void AddRun(size_t first, size_t last, uint32_t style, int32_t colour, int32_t link,
                int32_t indent);

    int32_t topMargin = 0;
    int32_t rightMargin = 0;
    int32_t bottomMargin = 0;
    int32_t leftMargin = 0;
    int32_t textColour = 0;
    int32_t backgroundColour = 0;
    int32_t linkColour;
    int32_t visitedColour = 0x7C00;
    uint32_t mode = 0;
    std::u16string title;
    std::vector<HtmlRun> runs;
    std::vector<HtmlLink> links;

private:
    void ParseHeader();
    void ReadBodyAttributes(size_t pos, size_t end);
    void ReadBaseFont(size_t pos, size_t end, uint32_t& style, int32_t& colour);
    size_t ParseTags(size_t position, uint32_t style, int32_t colour, int32_t link, int32_t indent,
                     std::u16string_view closingName, int depth);
    size_t TagEnd(size_t from);

    // The working copy of the text while parsing.
    std::u16string text_;
    size_t cachedTagEnd_ = 0;
};

// The program-wide list of the last 500 followed references, shared by every document; both
// calls empty it.
void InitHtmlVisitedLinks();
void ShutdownHtmlVisitedLinks();
bool IsHtmlReferenceVisited(std::u16string_view reference);
void AddHtmlVisitedLink(std::u16string_view reference);
