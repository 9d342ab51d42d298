/*
 * Maps the font files and answers glyph lookups and advances from one global selection of font,
 * style, space width and shading. g_files owns the mappings and g_fonts holds views into them, so
 * the two change together. Loading happens at the first font selection or non-space glyph lookup;
 * SelectFont settles the slot, then GetGlyph checks each record against the file and CharWidth
 * adds the style's pixels. Two separate parsers at the end turn HTML colour text into numbers.
 */
#include "gfx/text/unicode_font.h"

#include <array>
#include <cstring>
#include <string>

#include "app/data/cmapped_file.h"
#include "app/data/file_manager.h"
#include "app/language/language.h"
#include "app/report/report.h"
#include "app/settings/settings_store.h"
#include "app/text/wide_text.h"
#include "gfx/draw/colour.h"

namespace {

// One 32-bit offset for each UTF-16 unit, 262144 bytes in all, so a file of at least this size can
// be indexed by any char16_t without a range check.
constexpr size_t kOffsetTableBytes = 65536 * 4;

struct TextState {
    // Set after a load even if no file was found, so missing fonts are not searched for again at
    // each lookup.
    bool loaded = false;
    int font = 0;
    uint32_t style = 0;
    int savedFont = 0;
    uint32_t savedStyle = 0;
    int spaceWidth = 8;
    bool edgeShading = false;
};

std::array<CMappedFile, kUnicodeFontCount> g_files;
std::array<std::span<const uint8_t>, kUnicodeFontCount> g_fonts;
TextState g_text;

std::string FontFileName(int slot) {
    return slot == 0 ? "unifont.mul" : "unifont" + std::to_string(slot) + ".mul";
}

// A number out of range gives the same empty span as a slot without a file, so callers test only
// for empty.
std::span<const uint8_t> Slot(int font) {
    return font >= 0 && font < kUnicodeFontCount ? g_fonts[font] : std::span<const uint8_t>();
}

void EnsureLoaded() {
    if (!g_text.loaded)
        LoadUnicodeFonts();
}

}  // namespace

void LoadUnicodeFonts() {
    for (int slot = 0; slot < kUnicodeFontCount; ++slot) {
        // The view is dropped before its mapping is closed, so a reload leaves no span into
        // unmapped memory.
        g_fonts[slot] = {};
        g_files[slot].Close();
        std::string name = FontFileName(slot);
        std::FILE* f = FileManager::Open(name, "rb");
        if (!f)
            continue;
        FileManager::Close(f);
        g_files[slot].Init(FileManager::DataPath(name).string());
        if (!g_files[slot].Open(true))
            continue;
        // A file too short for its offset table has no glyph that can be trusted.
        if (g_files[slot].Size() >= kOffsetTableBytes)
            g_fonts[slot] = g_files[slot].Bytes();
    }
    g_text.loaded = true;
}

void UnloadUnicodeFonts() {
    for (int slot = 0; slot < kUnicodeFontCount; ++slot) {
        g_fonts[slot] = {};
        g_files[slot].Close();
    }
    g_text = {};
}

bool AreUnicodeFontsLoaded() {
    return g_text.loaded;
}

std::span<const uint8_t> SelectFont(int font) {
    EnsureLoaded();
    int language = GetLanguageIndex();
    if ((language == 1 || language == 2) && font > 2) {
        font = GetFontSettingDefault(u"ChatFontNumber");
    }
    // The number taken from the setting passes this test too; the stored font is either a filled
    // slot or 0.
    g_text.font = Slot(font).empty() ? 0 : font;
    return Slot(g_text.font);
}

int GetCurrentFont() {
    return g_text.font;
}

int SetTextStyle(uint32_t style) {
    // Saved before SelectFont overwrites the current font. A second call replaces the saved pair,
    // so calls cannot be nested.
    g_text.savedFont = g_text.font;
    g_text.savedStyle = g_text.style;
    g_text.style = style;
    // Bit 0x2 wins: 0x102 selects font 2, 0x100 font 0 and 0x10 font 1.
    SelectFont((style & 0x2) ? 2 : (style & 0x704) ? 0 : 1);
    return 0;
}

void RestoreTextStyle() {
    SelectFont(g_text.savedFont);
    g_text.style = g_text.savedStyle;
}

uint32_t GetTextStyle() {
    return g_text.style;
}
bool IsTextBold() {
    return (g_text.style & kTextBold) != 0;
}
bool IsTextItalic() {
    return (g_text.style & kTextItalic) != 0;
}
bool IsTextUnderlined() {
    return (g_text.style & kTextUnderline) != 0;
}
bool IsTextRightAligned() {
    return (g_text.style & kTextRightAligned) != 0;
}
bool IsTextCentred() {
    return (g_text.style & kTextCentred) != 0;
}

int GetSpaceWidth() {
    return g_text.spaceWidth;
}

void SetSpaceWidth(int pixels) {
    // Drawn every frame by its callers: a log line, not a modal box.
    if (pixels < 1 || pixels > 20)
        ReportError("Unreasonable width of space character.\n");
    g_text.spaceWidth = pixels;
}

bool GetTextEdgeShading() {
    return g_text.edgeShading;
}
void SetTextEdgeShading(bool on) {
    g_text.edgeShading = on;
}

namespace UnicodeFont {

bool GetGlyph(char16_t unit, UnicodeGlyph& glyph) {
    // Cleared first, so that each failure below leaves zero metrics, which CharWidth relies on.
    glyph = {};
    if (unit == u' ') {
        glyph.width = g_text.spaceWidth;
        return false;
    }
    EnsureLoaded();
    std::span<const uint8_t> file = Slot(g_text.font);
    if (file.empty())
        return false;
    int32_t offset;
    std::memcpy(&offset, file.data() + size_t{unit} * 4, 4);
    if (offset <= 0 || size_t(offset) + 4 > file.size())
        return false;
    const uint8_t* p = file.data() + offset;
    // Signed bytes: 0x80 reads as -128 and is refused, so a side is at most 127 pixels.
    int w = static_cast<int8_t>(p[2]), h = static_cast<int8_t>(p[3]);
    if (w <= 0 || h <= 0)
        return false;
    // Rows are whole bytes: a glyph of 9 by 12 pixels needs 2 * 12 = 24 bytes after its four
    // metric bytes.
    if (size_t(offset) + 4 + size_t(h) * size_t((w + 7) / 8) > file.size())
        return false;
    // The rows are not copied; the pointer holds until the fonts are reloaded or unloaded.
    glyph = {static_cast<int8_t>(p[0]), static_cast<int8_t>(p[1]), w, h, p + 4};
    return true;
}

bool HasGlyph(char16_t unit) {
    UnicodeGlyph g;
    return unit == u' ' || GetGlyph(unit, g);
}

int CharWidth(char16_t unit) {
    if (unit == u' ')
        return g_text.spaceWidth;
    UnicodeGlyph g;
    GetGlyph(unit, g);
    // With x offset 1 and width 6 the advance is 8, or 7 with shading. A missing glyph has zero
    // metrics, so unshaded plain text still gets 1.
    return g.xOffset + g.width + 1 - (g_text.edgeShading ? 1 : 0) + (IsTextItalic() ? 1 : 0) +
           (IsTextBold() ? 1 : 0);
}

}  // namespace UnicodeFont

int32_t HtmlColorNameToColor(std::u16string_view text) {
    static constexpr struct {
        std::u16string_view name;
        int32_t colour;
    } kNames[] = {
        {u"BLACK", 0x0001},       {u"RED", 0x7C00},        {u"LIME", 0x03E0},
        {u"BLUE", 0x001F},        {u"YELLOW", 0x7FE0},     {u"MAGENTA", 0x7C1F},
        {u"FUCHSIA", 0x7C1F},     {u"CYAN", 0x03FF},       {u"AQUA", 0x03FF},
        {u"WHITE", 0x7BDE},       {u"DARKRED", 0x3C00},    {u"MAROON", 0x3C00},
        {u"GREEN", 0x01E0},       {u"DARKGREEN", 0x0168},  {u"DARKBLUE", 0x000F},
        {u"NAVY", 0x000F},        {u"DARKYELLOW", 0x3DE0}, {u"OLIVE", 0x3DE0},
        {u"DARKMAGENTA", 0x3C0F}, {u"PURPLE", 0x3C0F},     {u"DARKCYAN", 0x01EF},
        {u"TEAL", 0x01EF},        {u"GRAY", 0x3DEF},       {u"GREY", 0x3DEF},
    };
    for (const auto& n : kNames) {
        // A text shorter than the name cannot match it.
        if (text.size() < n.name.size())
            continue;
        bool same = true;
        for (size_t i = 0; same && i < n.name.size(); ++i) {
            same = WCharToUpperAscii(text[i]) == n.name[i];
        }
        if (same)
            return n.colour;
    }
    return -1;
}

int32_t ParseHtmlColor(std::u16string_view text) {
    if (text.empty())
        return -1;
    if (text[0] == u'#') {
        // Copied because the parser takes a bare pointer and needs a terminator, which a view does
        // not promise.
        std::u16string digits(text.substr(1));
        auto v = static_cast<uint32_t>(WStrHexToInt(digits.c_str()));
        return RgbTo16((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    if (text[0] < u'0' || text[0] > u'9')
        return -1;
    int64_t value = 0;
    bool negative = false;
    for (char16_t c : text) {
        if (c == u'-') {
            negative = !negative;
        } else if (c == u'+') {
            continue;
        } else if (c >= u'0' && c <= u'9') {
            // Clamped at each digit, so the 64-bit product cannot overflow however long the number
            // is.
            value = std::min<int64_t>(value * 10 + (c - u'0'), INT32_MAX);
        } else {
            break;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}
