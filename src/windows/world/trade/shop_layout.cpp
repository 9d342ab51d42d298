// The shop's picture: its rows of goods (or sell rows) with their pictures, texts and the counts
// still available, separated by strips, and the row under a point as the picture places them.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "app/language/cliloc.h"
#include "app/language/language.h"
#include "app/text/wide_text.h"
#include "gfx/draw/art.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/draw/pixel_ops.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/horizontal_gump_strip.h"
#include "gump/html/html_document.h"
#include "gump/html/html_gump.h"
#include "windows/world/trade/shop_gump.h"
#include "world/objects/item.h"
#include "world/view/property_list.h"

namespace {

constexpr int32_t kBuyArt = 2160;
constexpr int32_t kSellArt = 2162;
// The area that takes presses, 2 pixels wider on each side than the inner area the rows are drawn
// in. The inner edges are inclusive too, so clip rectangles made from them add 1 to right and
// bottom.
constexpr Rect kListRect{30, 58, 228, 236};  // inclusive
constexpr int32_t kInnerLeft = 32, kInnerTop = 60, kInnerRight = 226, kInnerBottom = 234;
constexpr int32_t kFirstRowY = 66;
constexpr int32_t kSeparatorHeight = 18;
// The separator strip between rows: art 57, art 58 repeated, art 59 at the end.
constexpr int32_t kRowStripArt = 57;
constexpr int32_t kMinRowHeight = 44;
constexpr int32_t kTextX = 92;
constexpr int32_t kTextWidth = 110;
constexpr int32_t kMeasureWidth = 100;
constexpr int32_t kCountFont = 9;
constexpr int32_t kSelectedHue = 33, kRowHue = 543;
constexpr int32_t kSelectedColour = 0x4800, kRowColour = 0x34E4;
constexpr uint32_t kRowViewFlags =
    kHtmlReadOnly | kHtmlNoScrollBar | kHtmlNoFrame | kHtmlNoHeaderNoLinks;

// Only the first two letters count, in either case, so "ENU" and "en" both pass. The casts are
// needed because tolower is undefined for negative char values.
bool EnglishLanguage() {
    const std::string& code = GetLanguageCode();
    return code.size() >= 2 && std::tolower(static_cast<unsigned char>(code[0])) == 'e' &&
           std::tolower(static_cast<unsigned char>(code[1])) == 'n';
}

std::string PlainRowText(const std::string& name, uint32_t price) {
    return (name.empty() ? std::string(" ") : name) + " at " + std::to_string(price) + "gp";
}

// Art whose size cannot be read counts as one minimum row of 44 pixels.
int32_t ArtHeight(std::span<const uint8_t> art) {
    int32_t w = 0, h = 0;
    return GetStaticArtSize(art, w, h) ? h : kMinRowHeight;
}

// The hue table row of an item hue; -1 draws the plain picture.
int32_t HueRow(uint16_t hue) {
    if (hue == 0) {
        return -1;
    }
    // Hues count from 1 and table rows from 0, so hue 1 gives row 0. Values above 60000 all take
    // row 1, and other large ones are held to the last row so the lookup stays inside the table.
    return hue > 60000 ? 1 : std::min<int32_t>(hue - 1, kHueCount - 1);
}

// One row to draw: its picture, hue, serial, name, price and what is still available.
struct ShopRow {
    std::span<const uint8_t> art;
    uint16_t hue = 0;
    uint32_t serial = 0;
    const std::string* name = nullptr;
    uint32_t price = 0;
    int32_t available = 0;
    bool selected = false;
};

void DrawRowArt(const ShopRow& row, int32_t y, uint16_t* pixels, int32_t pitch) {
    if (row.art.empty()) {
        return;
    }
    const int32_t h = ArtHeight(row.art);
    // Low pictures are centred in the minimum row: a height of 20 starts (44 - 20) / 2 = 12 pixels
    // down. Taller ones start at the row's top.
    const int32_t top = h >= kMinRowHeight ? y : y + (kMinRowHeight - h) / 2;
    // The blit target, base and hue are shared drawing state, so they are saved here and put back
    // at the end; otherwise later drawing would go on with this row's settings.
    uint16_t* const savedPixels = GetBlitTargetPixels();
    const int32_t savedPitch = GetBlitTargetPitch();
    const int32_t savedBase = GetBlitBase();
    const int32_t savedHue = GetCurrentHue();
    SetBlitTarget(pixels, pitch);
    const int32_t hueRow = HueRow(row.hue);
    if (hueRow >= 0) {
        SetCurrentHue(hueRow);
    }
    BlitRunLengthArt(hueRow >= 0 ? PixelOp::HuePixels : PixelOp::CopyPixels, row.art,
                     Rect{kInnerLeft, kInnerTop, kInnerRight + 1, kInnerBottom + 1}, kInnerLeft,
                     top);
    SetBlitTarget(savedPixels, savedPitch);
    SetBlitBase(savedBase);
    SetCurrentHue(savedHue);
}

}  // namespace

void DrawWindowArt(GumpFrame& frame, std::vector<uint16_t>& background, int32_t art) {
    // The pixel count is the only key of the cache: a frame of another size is drawn afresh, but
    // another art of the same size would not be noticed. Each buffer must therefore serve a single
    // art.
    if (background.size() == frame.pixels.size()) {
        std::copy(background.begin(), background.end(), frame.pixels.begin());
        return;
    }
    // Pixels the art leaves untouched must be 0, because the hit test reads 0 as transparent.
    std::fill(frame.pixels.begin(), frame.pixels.end(), uint16_t{0});
    DrawGump(PixelOp::CopyPixelsTransparent, static_cast<uint32_t>(art), 0, 0,
             PixelBuffer{frame.pixels.data(), frame.pitch, frame.height});
    background = frame.pixels;
}

void ShowRowView(CHtmlGump& view, RowViewText& shown, int32_t x, int32_t y, int32_t w, int32_t h,
                 const std::u16string& text, int32_t colour) {
    if (view.x != x || view.y != y || view.width != w || view.height != h) {
        view.SetRect(x, y, w, h);
        // The colour -1 marks the cached text as stale, so a view that was moved or resized gets
        // its text again below even when the text is the same. Real colours must therefore never
        // be -1.
        shown.colour = -1;
    }
    if (shown.colour != colour || shown.text != text) {
        view.SetText(text, colour);
        shown.text = text;
        shown.colour = colour;
    }
    view.visible = 1;
}

std::u16string ShopPriceSuffix(uint32_t price) {
    return AsciiToWide(EnglishLanguage() ? " at " + std::to_string(price) + " gp"
                                         : " : " + std::to_string(price));
}

// Turning the value back into text rejects forms that merely parse: "0123" reads as 123 but does
// not match. An empty name, trailing letters, zero and numbers too large for 32 bits give 0 as
// well.
uint32_t ShopNumericName(const std::string& name) {
    uint32_t value = 0;
    const char* end = name.data() + name.size();
    const auto [at, error] = std::from_chars(name.data(), end, value);
    if (error != std::errc{} || at != end || value == 0 || std::to_string(value) != name) {
        return 0;
    }
    return value;
}

// Tries the property list first, then a numeric name, then the plain name. The first two take the
// suffix of the client language, so a price of 12 reads " at 12 gp" or " : 12"; the plain text
// ends in " at 12gp" in every language. Serial 0 skips the property lookup.
std::u16string ShopEntryText(uint32_t serial, const std::string& name, uint32_t price) {
    // Only a list the server sent names the good; without one the name and price stand.
    const CPropertyList* list = serial ? CPropertyListCache::Find(serial) : nullptr;
    std::u16string properties =
        list && !list->lines.empty() ? CPropertyListCache::FormatHtml(serial) : std::u16string();
    if (!properties.empty()) {
        return properties + ShopPriceSuffix(price);
    }
    if (const uint32_t id = ShopNumericName(name)) {
        CWString text;
        GetClilocString(text, id);
        return std::u16string(text.View()) + ShopPriceSuffix(price);
    }
    return AsciiToWide(PlainRowText(name, price));
}

int32_t CShopGump::RowHeight(const std::u16string& measureText, bool numeric,
                             int32_t artHeight) const {
    int32_t widest = 0, textHeight = 0, third = 0;
    if (numeric) {
        UnicodeFont::MeasureWrapped(measureText, kMeasureWidth, widest, textHeight, third);
    } else {
        int32_t ascent = 0;
        MeasureAsciiTextWrapped(kCountFont, WideToAscii(measureText), kMeasureWidth, widest,
                                textHeight, ascent, 0);
    }
    // The row is as high as its tallest part, never below 44: art of 30 with text of 52 gives 52.
    return std::max({artHeight, textHeight, kMinRowHeight});
}

namespace {

// Walks the rows from the first shown one, as the layout and the hit tests see them.
template <typename Visit>
void ForEachShownRow(const CShopGump& shop, Visit visit) {
    if (shop.sellList) {
        for (size_t i = shop.firstRow; i < shop.sellEntries.size(); ++i) {
            const ShopSellEntry& e = shop.sellEntries[i];
            ShopRow row{GetArtPixels(kStaticArtBase + e.graphic),
                        e.hue,
                        e.serial,
                        &e.name,
                        e.price,
                        e.amount,
                        i == shop.selectedRow};
            // What is left after the choices already made: 20 listed with 5 chosen shows 15.
            row.available -= shop.FindChosenItem(e.serial);
            if (!visit(row, ShopGood{nullptr, 0}, static_cast<uint16_t>(i))) {
                return;
            }
        }
        return;
    }
    const std::vector<ShopGood> goods = shop.Goods();
    // Stays 0 when the first shown good has left the containers, so the list then begins at the
    // top.
    size_t start = 0;
    for (size_t i = 0; i < goods.size(); ++i) {
        if (goods[i].item->serial == shop.firstShownSerial &&
            goods[i].layer == shop.firstShownLayer) {
            start = i;
            break;
        }
    }
    for (size_t i = start; i < goods.size(); ++i) {
        CItem* item = goods[i].item;
        ShopRow row{item->GetItemArt(),
                    item->hue,
                    item->serial,
                    &item->shopName,
                    item->shopPrice,
                    goods[i].layer == kShopResaleLayer ? 1 : item->amount,
                    item->serial == shop.selectedSerial && goods[i].layer == shop.selectedLayer};
        row.available -= shop.FindChosenItem(item->serial);
        if (!visit(row, goods[i], 0)) {
            return;
        }
    }
}

}  // namespace

void CShopGump::Layout() {
    // Hidden before the frame is checked, so an early return or a shorter list leaves no text of
    // an earlier layout standing.
    for (CHtmlGump* view : rowViews) {
        view->visible = 0;
    }
    GumpFrame* frame = GetCurrentFrame();
    if (!frame || !frame->HasPixels()) {
        return;
    }
    const PixelBuffer target{frame->pixels.data(), frame->pitch, frame->height};
    DrawWindowArt(*frame, background, sellList ? kSellArt : kBuyArt);
    const Rect inner{kInnerLeft, kInnerTop, kInnerRight + 1, kInnerBottom + 1};
    int32_t y = kFirstRowY;
    size_t views = 0;
    bool first = true;
    ForEachShownRow(*this, [&](const ShopRow& row, const ShopGood&, uint16_t) {
        // Rows of 44 start at 66, 128 and 190, each 44 plus the 18 of the strip below the one
        // before. A row may begin near the bottom edge and be cut off there; one that would begin
        // past it ends the walk.
        if (y > kInnerBottom) {
            return false;
        }
        // No strip stands before the first row. Near the bottom, where the strip would not fit
        // above the edge, the row follows directly without one.
        if (!first && y + kSeparatorHeight < kInnerBottom) {
            DrawHorizontalGumpStrip(kRowStripArt, inner, kInnerLeft, y,
                                    kInnerRight - kInnerLeft + 1, 0, target);
            y += kSeparatorHeight;
        }
        first = false;
        const int32_t artHeight = row.art.empty() ? kMinRowHeight : ArtHeight(row.art);
        const std::u16string text = ShopEntryText(row.serial, *row.name, row.price);
        const int32_t colour = row.selected ? kSelectedColour : kRowColour;
        int32_t textWidth = 0, textHeight = 0;
        CHtmlDocument(text, kRowViewFlags, colour).Measure(kTextWidth, textWidth, textHeight);
        // Text is cut to the room left, with a margin of 2 at both ends: a row at 190 has 232 -
        // 192 = 40 pixels. Lower down this can reach zero or less, and the row then gets no view.
        textHeight = std::min(textHeight, kInnerBottom - 2 - (y + 2));
        const int32_t rowHeight = std::max({artHeight, textHeight, kMinRowHeight});
        // Views are handed out in drawing order, and only to rows with room for text. A view's
        // number is therefore not a row's index.
        if (textHeight > 0 && views < rowViews.size()) {
            ShowRowView(*rowViews[views], rowTexts[views], kTextX, y + 2, kTextWidth, textHeight,
                        text, colour);
            ++views;
        }
        const std::string count = std::to_string(row.available);
        int32_t w = 0, h = 0, ascent = 0;
        MeasureAsciiLine(kCountFont, count, w, h, ascent);
        // The count is right-aligned by subtracting its measured width: with a width of 12 it
        // starts at 226 - 12 = 214. Its height is taken from the row's bottom, so it moves down
        // with taller rows.
        DrawAsciiText(kInnerRight - w, y + rowHeight - 29 + ascent, kCountFont,
                      row.selected ? kSelectedHue : kRowHue, count, frame->pixels.data(),
                      frame->pitch, inner);
        DrawRowArt(row, y, frame->pixels.data(), frame->pitch);
        y += rowHeight;
        return true;
    });
    // The last row gets a closing strip when the walk ended with space left below it. An empty
    // list gets one too, at the first row's place.
    if (y <= kInnerBottom) {
        DrawHorizontalGumpStrip(kRowStripArt, inner, kInnerLeft, y, kInnerRight - kInnerLeft + 1, 0,
                                target);
    }
}

namespace {

bool InsideList(int32_t px, int32_t py) {
    return px >= kListRect.left && px <= kListRect.right && py >= kListRect.top &&
           py <= kListRect.bottom;
}

}  // namespace

// Row places are not stored by Layout; they are added up again here from the row heights. With
// rows of 44, bands of 62 start at 58, 120 and 182, so the borders fall within the strips drawn at
// 110 and 172. The outputs are written only on a hit.
bool CShopGump::RowAt(int32_t px, int32_t py, ShopGood& good, uint16_t& index) const {
    if (!InsideList(px, py)) {
        return false;
    }
    int32_t top = kListRect.top;
    bool found = false;
    ForEachShownRow(*this, [&](const ShopRow& row, const ShopGood& g, uint16_t i) {
        const bool numeric = ShopNumericName(*row.name) != 0;
        const std::u16string measured = numeric ? ShopEntryText(0, *row.name, row.price)
                                                : AsciiToWide(PlainRowText(*row.name, row.price));
        top += RowHeight(measured, numeric, row.art.empty() ? 0 : ArtHeight(row.art)) +
               kSeparatorHeight;
        if (py < top) {
            good = g;
            index = i;
            found = true;
            return false;
        }
        // Stops once the bands have passed the list's bottom. A point below the last row runs
        // through all the rows and finds none.
        return top <= kListRect.bottom;
    });
    return found;
}

bool CShopGump::BuyRowAt(int32_t px, int32_t py, ShopGood& good) const {
    uint16_t index = 0;
    return !sellList && RowAt(px, py, good, index);
}

bool CShopGump::SellRowAt(int32_t px, int32_t py, uint16_t& index) const {
    // The walk fills in a good for both modes; a sell row has an empty one, which is dropped here.
    ShopGood good;
    return sellList && RowAt(px, py, good, index);
}
