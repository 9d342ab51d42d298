/*
 * Loads the bitmap fonts of fonts.mul and draws and measures single-byte text with them. The fonts
 * must be loaded first; afterwards drawing and measuring look glyphs up in the same table, where
 * an absent font or glyph counts as width 0. Wrapped drawing, wrapped measuring and the caret
 * position share one line breaker, so they agree on where lines end. Pixels are written by
 * DrawAsciiGlyph or the pixel operations it calls, and the text functions reach it through
 * DrawLine.
 */
#include "gfx/text/ascii_font.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "app/data/byte_reader.h"
#include "app/data/file_manager.h"
#include "app/report/error_box.h"
#include "app/report/report.h"
#include "app/settings/settings.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/hues.h"
#include "gfx/draw/pixel_ops.h"

namespace {

// An empty pointer means that the file holds no such font.
std::array<std::unique_ptr<CAsciiFont>, kAsciiFontCount> g_fonts;
bool g_missingFontShown = false;

const CAsciiFont* Font(int font) {
    return font >= 0 && font < kAsciiFontCount ? g_fonts[font].get() : nullptr;
}

const AsciiGlyph* Glyph(const CAsciiFont* f, int code) {
    if (!f || code < kAsciiFirstCode || code > 0xFF)
        return nullptr;
    const AsciiGlyph& g = f->glyphs[code - kAsciiFirstCode];
    return g.width ? &g : nullptr;
}

int Width(const CAsciiFont* f, int code) {
    const AsciiGlyph* g = Glyph(f, code);
    return g ? g->width : 0;
}

// char may be signed: byte 0xE9 would otherwise become -23 and miss its glyph.
int Code(char c) {
    return static_cast<uint8_t>(c);
}

constexpr const char* kFontsFile = "\"fonts.mul\"";
constexpr const char* kFontsLoss = "some of the game's text cannot be drawn";

void MissingFont(int font) {
    // Drawing runs every frame: one box, then only the log. The box does not say which file lacks
    // the font, so the report log and standard error do, once.
    if (!g_missingFontShown) {
        // Set before reporting, so a draw that happens while the box is open takes the log branch.
        g_missingFontShown = true;
        char what[64];
        std::snprintf(what, sizeof what, "it holds no font %d", font);
        FileManager::ReportDamagedDataFile("damaged-fonts", kFontsFile, what, kFontsLoss, false);
        ShowErrorBox("Missing Font!", "Error", false);
    } else {
        ReportError("Missing Font!\n");
    }
}

// Fields stop at 1 so that a darkened pixel never turns into 0, the transparent value: fields (10,
// 3, 0) darkened by 5 become (5, 1, 1).
uint16_t Darken(uint16_t p, int d) {
    return PackFields(std::max(RedField(p) - d, 1), std::max(GreenField(p) - d, 1),
                      std::max(BlueField(p) - d, 1));
}

// One wrapped line: characters [start, end) of the working text.
struct Line {
    size_t start;
    size_t end;
};

// Where the first line of `text` ends (exclusive), or npos when the whole text is the last line.
size_t BreakLine(const CAsciiFont* f, std::string_view text, int width) {
    int sum = 0;
    size_t candidate = std::string_view::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && i > 1)
            candidate = i;
        sum += Width(f, Code(text[i]));
        if (sum > width) {
            if (i == 0)
                return std::string_view::npos;
            return candidate != std::string_view::npos ? candidate : i;
        }
    }
    return std::string_view::npos;
}

// Lines of the wrapped text; continuation lines carry the indent's spaces in front, so each
// line's text is kept.
std::vector<std::string> WrapLines(const CAsciiFont* f, std::string_view text, int width,
                                   int indent, std::vector<size_t>* consumed = nullptr) {
    std::vector<std::string> lines;
    std::string rest(text);
    size_t prefix = 0;  // indent spaces in front of rest
    size_t used = 0;    // characters of the original text consumed
    for (;;) {
        // Only the indent left: that is the last line, whether it fits or not.
        size_t end = rest.size() > prefix ? BreakLine(f, rest, width) : std::string_view::npos;
        if (end == std::string_view::npos) {
            lines.push_back(rest);
            if (consumed)
                consumed->push_back(used + rest.size() - prefix);
            return lines;
        }
        // A line holds at least one character of the text besides the indent, or a narrow
        // width would wrap the indent alone forever.
        if (end <= prefix)
            end = std::min(prefix + 1, rest.size());
        lines.push_back(rest.substr(0, end));
        // One space at the break is dropped; a second one would begin the next line.
        size_t next = end < rest.size() && rest[end] == ' ' ? end + 1 : end;
        used += next - prefix;
        if (consumed)
            consumed->push_back(used);
        prefix = static_cast<size_t>(std::max(indent, 0));
        rest = std::string(prefix, ' ') + rest.substr(next);
    }
}

// Returns the x after the last glyph drawn. It stops at the first glyph that is missing or crosses
// the clip's side, so a line that starts left of the clip draws nothing.
int DrawLine(int x, int y, int font, int hue, std::string_view text, uint16_t* dst, int dstWidth,
             const Rect& clip) {
    for (char c : text) {
        int w = DrawAsciiGlyph(font, x, y, hue, Code(c), dst, dstWidth, clip);
        if (w == 0)
            break;
        x += w;
    }
    return x;
}

}  // namespace

void LoadAsciiFonts() {
    auto bytes = FileManager::ReadWholeFile("fonts.mul");
    if (!bytes) {
        FileManager::ReportMissingDataFile("fonts.mul");
        ReportFatal("Cannot open '%s'.\n", "fonts.mul");
    }
    // On failure the glyphs read before the end stay loaded and usable.
    if (!LoadAsciiFontsFrom(*bytes)) {
        FileManager::ReportDamagedDataFile("damaged-fonts", kFontsFile,
                                           "it ends early and the glyphs past its end are absent",
                                           kFontsLoss);
    }
}

// Each slot is a header byte, 0 for an absent font with no glyphs after it, then for each glyph
// its width, height, baseline and 16-bit pixels. A 5 x 8 glyph thus takes 3 + 80 bytes. Fonts
// loaded earlier are freed first, even if this data proves short.
bool LoadAsciiFontsFrom(std::span<const uint8_t> bytes) {
    FreeAsciiFonts();
    ByteReader r(bytes);
    for (int slot = 0; slot < kAsciiFontCount && r.Ok(); ++slot) {
        uint8_t header = r.U8();
        if (!r.Ok() || header == 0)
            continue;
        auto font = std::make_unique<CAsciiFont>();
        for (int i = 0; i < kAsciiGlyphCount; ++i) {
            uint8_t w = r.U8(), h = r.U8(), baseline = r.U8();
            auto pixels = r.Bytes(size_t{w} * h * 2);
            // Leaves just the glyph loop: the partly read font is still stored below, and the
            // failed reader then ends the outer loop.
            if (!r.Ok())
                break;
            AsciiGlyph& g = font->glyphs[i];
            g.width = w;
            g.height = h;
            g.pixels.resize(size_t{w} * h);
            for (size_t p = 0; p < g.pixels.size(); ++p) {
                // Pixels are stored low byte first: 0x34 0x12 reads as 0x1234.
                g.pixels[p] = static_cast<uint16_t>(pixels[2 * p] | pixels[2 * p + 1] << 8);
            }
            font->baselines[i] = baseline;
        }
        g_fonts[slot] = std::move(font);
    }
    // Chosen by slot, not read from the file; it decides whether a hue recolours the whole glyph
    // or a part of it.
    static constexpr int32_t kPartialHue[9] = {1, 1, 1, 1, 0, 0, 0, 1, 0};
    for (int i = 0; i < 9; ++i) {
        if (g_fonts[i])
            g_fonts[i]->partialHue = kPartialHue[i];
    }
    return r.Ok();
}

void FreeAsciiFonts() {
    for (auto& f : g_fonts)
        f.reset();
    // After a reload, a missing font shows its box again.
    g_missingFontShown = false;
}

bool CheckFontPresent(int font) {
    return Font(font) != nullptr;
}
bool HasAsciiGlyph(int font, int code) {
    return Glyph(Font(font), code) != nullptr;
}
int GetAsciiCharWidth(int font, int code) {
    return Width(Font(font), code);
}

// Returns the advance, or 0 if nothing was drawn. Sideways a glyph is drawn whole or not at all,
// while rows outside the clip are skipped one by one. hue is 1-based, and 0 keeps the glyph's own
// colours.
int DrawAsciiGlyph(int font, int x, int y, int hue, int code, uint16_t* dst, int dstWidth,
                   const Rect& clip) {
    const CAsciiFont* f = Font(font);
    const AsciiGlyph* g = Glyph(f, code);
    if (!g || !dst)
        return 0;
    int w = g->width, h = g->height;
    if (x < clip.left || x + w - 1 >= clip.right)
        return 0;
    // y is not the top: the glyph's last row lands baseline rows below it. With y 100, height 12
    // and baseline 3 the rows run from 92 to 103.
    int top = y + f->baselines[code - kAsciiFirstCode] - h + 1;
    bool shaded = g_ShadedFonts != 0;
    bool partial = f->partialHue != 0;
    if (hue)
        SetCurrentHue(hue - 1);
    const HueEntry& entry = GetHueEntry(hue - 1);
    int firstRow = std::max(clip.top - top, 0);
    for (int r = firstRow; r < h && top + r < clip.bottom; ++r) {
        const uint16_t* s = g->pixels.data() + size_t(r) * w;
        uint16_t* d = dst + ptrdiff_t(top + r) * dstWidth + x;
        if (!shaded) {
            if (!hue) {
                CopyPixelsTransparent(d, s, w);
            } else if (partial) {
                HueRemap16(d, s, w, hue - 1);
            } else {
                for (int i = 0; i < w; ++i) {
                    if (s[i])
                        d[i] = entry.colours[RedField(s[i])];
                }
            }
        } else {
            // One level darker every two rows: 0, 1, 1, 2, 2. It counts from the first visible
            // row, so a glyph cut off at the top still starts at full brightness.
            int darken = (r - firstRow + 1) / 2;
            for (int i = 0; i < w; ++i) {
                if (!s[i])
                    continue;
                uint16_t p = Darken(s[i], darken);
                // Tested after darkening, so for a partial font it is the darkened pixel that must
                // be grey to take the hue.
                bool grey = RedField(p) == GreenField(p) && GreenField(p) == BlueField(p);
                if (hue && (!partial || grey))
                    p = entry.colours[RedField(p)];
                d[i] = p;
            }
        }
        // Colours are worked out in 555 and converted last, and just for pixels this glyph wrote;
        // the others already hold the target's format.
        if (g_Use565) {
            for (int i = 0; i < w; ++i) {
                if (s[i])
                    d[i] = Convert555To565(d[i]);
            }
        }
    }
    return w;
}

bool DrawAsciiText(int x, int y, int font, int hue, std::string_view text, uint16_t* dst,
                   int dstWidth, const Rect& clip) {
    if (!Font(font)) {
        MissingFont(font);
        return false;
    }
    DrawLine(x, y, font, hue, text, dst, dstWidth, clip);
    return true;
}

// Here y is the top of the text; adding the ascent turns it into the y DrawAsciiGlyph expects.
// Returns the height used. A missing font gives 0 without a report, unlike DrawAsciiText.
int DrawAsciiTextWrapped(int x, int y, int font, int hue, std::string_view text, int width,
                         uint16_t* dst, int dstWidth, const Rect& clip, int indent, int lineHeight,
                         bool centred) {
    const CAsciiFont* f = Font(font);
    if (!f || text.empty())
        return 0;
    int total = 0;
    for (const std::string& line : WrapLines(f, text, width, indent)) {
        int w = 0, h = 0, ascent = 0;
        MeasureAsciiLine(font, line, w, h, ascent);
        int lx = centred ? x + (width - w) / 2 : x;
        DrawLine(lx, y + ascent + total, font, hue, line, dst, dstWidth, clip);
        total += lineHeight ? lineHeight : h;
    }
    return total;
}

bool DrawAsciiTextEllipsis(int x, int y, int font, int hue, std::string_view text, uint16_t* dst,
                           int dstWidth, const Rect& clip) {
    const CAsciiFont* f = Font(font);
    if (!f) {
        MissingFont(font);
        return false;
    }
    int room = clip.right - x;
    if (MeasureAsciiChars(font, static_cast<int>(text.size()), text) <= room) {
        DrawLine(x, y, font, hue, text, dst, dstWidth, clip);
        return true;
    }
    int dots = 3 * Width(f, '.');
    size_t keep = text.size();
    // With room 50, 8-pixel glyphs and 4-pixel dots, five characters need 52 and four need 44, so
    // four are kept. If the dots alone do not fit, keep reaches 0 and the clip cuts the dots.
    while (keep > 0 && MeasureAsciiChars(font, static_cast<int>(keep), text) + dots > room)
        --keep;
    int end = DrawLine(x, y, font, hue, text.substr(0, keep), dst, dstWidth, clip);
    DrawLine(end, y, font, hue, "...", dst, dstWidth, clip);
    return true;
}

bool DrawAsciiTextEllipsisW(int x, int y, int font, int hue, std::u16string_view text,
                            uint16_t* dst, int dstWidth, const Rect& clip) {
    std::string bytes;
    bytes.reserve(text.size());
    // Units beyond 0xFF have no glyph: code 1 draws nothing and measures 0, as they do.
    for (char16_t u : text)
        bytes.push_back(static_cast<char>(u <= 0xFF ? u : 1));
    return DrawAsciiTextEllipsis(x, y, font, hue, bytes, dst, dstWidth, clip);
}

// Characters without a glyph are skipped. Text with no glyphs at all still returns true, with
// height 0 and ascent -1.
bool MeasureAsciiLine(int font, std::string_view text, int& width, int& height, int& ascent) {
    width = height = ascent = 0;
    const CAsciiFont* f = Font(font);
    if (!f)
        return false;
    int above = 0, baseline = 0;
    for (char c : text) {
        int code = Code(c);
        const AsciiGlyph* g = Glyph(f, code);
        if (!g)
            continue;
        width += g->width;
        above = std::max(above, g->height - f->baselines[code - kAsciiFirstCode]);
        baseline = std::max(baseline, f->baselines[code - kAsciiFirstCode]);
    }
    // The two maxima may come from different glyphs: heights 10 and 10 with baselines 0 and 3 give
    // 10 + 3 = 13, taller than either.
    height = above + baseline;
    ascent = above - 1;
    return true;
}

int AsciiLineHeight(int font) {
    int w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(font, "Aq", w, h, ascent);
    return h;
}

int AsciiLineAscent(int font) {
    int w = 0, h = 0, ascent = 0;
    MeasureAsciiLine(font, "Aq", w, h, ascent);
    return ascent;
}

// Adds up measured line heights, so the total differs from DrawAsciiTextWrapped's when that is
// given its own lineHeight.
bool MeasureAsciiTextWrapped(int font, std::string_view text, int width, int& widest,
                             int& totalHeight, int& firstAscent, int indent) {
    widest = totalHeight = firstAscent = 0;
    const CAsciiFont* f = Font(font);
    if (!f)
        return false;
    bool first = true;
    for (const std::string& line : WrapLines(f, text, width, indent)) {
        int w = 0, h = 0, ascent = 0;
        MeasureAsciiLine(font, line, w, h, ascent);
        if (first)
            firstAscent = ascent;
        first = false;
        widest = std::max(widest, w);
        totalHeight += h;
    }
    return true;
}

// Gives the index of the first line's last character, or -1 when there is no break. BreakLine
// never returns 0, so a real break cannot come out as -1.
int FindAsciiLineBreak(int font, std::string_view text, int width) {
    size_t end = BreakLine(Font(font), text, width);
    return end == std::string_view::npos ? -1 : static_cast<int>(end) - 1;
}

int MeasureAsciiChars(int font, int count, std::string_view text) {
    const CAsciiFont* f = Font(font);
    int sum = 0;
    for (size_t i = 0; i < text.size() && static_cast<int>(i) < count; ++i) {
        sum += Width(f, Code(text[i]));
    }
    return sum;
}

// The comparison is strict, so at least one pixel stays free: width 30 holds two 10-pixel glyphs,
// not three.
int CountAsciiCharsThatFit(int font, std::string_view text, int width) {
    const CAsciiFont* f = Font(font);
    int left = width, n = 0;
    for (char c : text) {
        int w = Width(f, Code(c));
        if (w >= left)
            break;
        left -= w;
        ++n;
    }
    return n;
}

// y is the top of the caret's line. With 10-pixel glyphs and width 30, "ab cd" puts index 2 at
// (20, 0) and index 3 at x 0 on the second line.
void GetAsciiCaretPosition(int font, int index, std::string_view text, int width, int& x, int& y) {
    x = y = 0;
    const CAsciiFont* f = Font(font);
    if (!f)
        return;
    std::vector<size_t> consumed;
    auto lines = WrapLines(f, text, width, 0, &consumed);
    size_t lineStart = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        int w = 0, h = 0, ascent = 0;
        MeasureAsciiLine(font, lines[i], w, h, ascent);
        size_t lineEnd = lineStart + lines[i].size();
        if (static_cast<size_t>(std::max(index, 0)) <= lineEnd || i + 1 == lines.size()) {
            // The subtraction cannot go below zero: at most one space is dropped between lines, so
            // an index past the previous line's end is at least lineStart. An index beyond the
            // text is held to the end of the last line.
            size_t within = std::min<size_t>(std::max(index, 0) - lineStart, lines[i].size());
            x = MeasureAsciiChars(font, static_cast<int>(within), lines[i]);
            return;
        }
        y += h;
        lineStart = consumed[i];
    }
}

// Tries ever shorter lengths and returns the longest whose caret lies in the box. The text is
// wrapped whole each time, and y is the top of the caret's line, so boxHeight must not include
// that line's own height.
int FitAsciiTextToBox(int font, std::string_view text, int width, int boxWidth, int boxHeight) {
    for (int n = static_cast<int>(text.size()); n > 0; --n) {
        int x = 0, y = 0;
        GetAsciiCaretPosition(font, n, text, width, x, y);
        if (x <= boxWidth && y <= boxHeight)
            return n;
    }
    return 0;
}
