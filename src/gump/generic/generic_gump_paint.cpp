// Drawing a generic gump: the whole image again from 1 x 1 after every change of state, each
// element painted in list order into it (most through a scratch of its own box, copied in with
// the 5-6-5 conversion when the back buffer uses it).
#include <algorithm>

#include "app/data/def_remap.h"
#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gfx/draw/colour.h"
#include "gfx/draw/gump_art.h"
#include "gfx/draw/hues.h"
#include "gfx/draw/pixel_ops.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/controls/frame_painters.h"
#include "gump/generic/generic_gump.h"
#include "gump/html/html_gump.h"
#include "windows/world/overlays/text_outline.h"

namespace {

bool IsHueRecord(int64_t index) {
    return index >= 0 && index < kHueCount;
}

// Writes the scratch's non-zero pixels into the image with its corner at (x, y).
void CopyIn(CGenericGump& g, const GumpFrame& scratch, int32_t x, int32_t y, bool convert) {
    GumpFrame& image = g.Image();
    const bool to565 = convert && g_Use565;
    for (int32_t r = 0; r < scratch.height; ++r) {
        const int64_t iy = int64_t{y} + r;
        if (iy < 0 || iy >= image.height) {
            continue;
        }
        const uint16_t* src = scratch.Row(r);
        uint16_t* dst = image.Row(static_cast<int32_t>(iy));
        for (int32_t c = 0; c < scratch.width; ++c) {
            const int64_t ix = int64_t{x} + c;
            if (src[c] && ix >= 0 && ix < image.width) {
                dst[ix] = to565 ? Convert555To565(src[c]) : src[c];
            }
        }
    }
}

// Static art through the blitter into a scratch of the element's box.
void PaintTileArt(CGenericGump& g, const CGenericGumpElement& e, int32_t art, int32_t hue,
                  const Rect& clip, int32_t ox, int32_t oy) {
    std::span<const uint8_t> image = GetArtPixels(static_cast<uint32_t>(art) + kStaticArtBase);
    if (image.empty()) {
        return;
    }
    GumpFrame scratch;
    scratch.Allocate(e.width, e.height);
    if (!scratch.HasPixels()) {
        return;
    }
    uint16_t* const savedTarget = GetBlitTargetPixels();
    const int32_t savedPitch = GetBlitTargetPitch();
    SetBlitTarget(scratch.pixels.data(), scratch.pitch);
    PixelOp op = PixelOp::CopyPixels;
    if (hue != 0 && IsHueRecord(int64_t{hue} - 1)) {
        SetCurrentHue(hue - 1);
        op = PixelOp::HuePixels;
    }
    // Clipped to the scratch: a remapped art may be larger than the box it was sized by.
    BlitRunLengthArt(op, image, IntersectRects(clip, {0, 0, e.width, e.height}), ox, oy);
    SetBlitTarget(savedTarget, savedPitch);
    CopyIn(g, scratch, e.x, e.y, true);
}

void PaintPicture(CGenericGump& g, const CGenericGumpElement& e) {
    const int32_t art = e.state ? e.secondArt : e.art;
    if (art < 0) {
        return;
    }
    GumpFrame& image = g.Image();
    PixelOp op = PixelOp::CopyPixelsTransparent;
    if (e.hue != 0 && IsHueRecord(e.hue)) {
        SetCurrentHue(e.hue);
        op = PixelOp::HueNonZeroPixels;
    }
    DrawGump(op, static_cast<uint32_t>(art), e.x, e.y,
             PixelBuffer{image.pixels.data(), image.pitch, image.height});
}

// The first count of characters that, with "...", reaches the width (the text's length when
// none does); the widths only grow, so a binary search finds it.
size_t CropCount(std::u16string_view text, int32_t width, int32_t dots) {
    size_t lo = 0, hi = text.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (UnicodeFont::WidthOfPrefix(static_cast<int32_t>(mid), text) + dots >= width) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

void PaintText(CGenericGump& g, CGenericGumpElement& e) {
    GumpFrame scratch;
    scratch.Allocate(e.width, e.height);
    if (!scratch.HasPixels()) {
        return;
    }
    const uint16_t colour = GetHueEntry(e.art).colours[30];
    const Rect clip{0, 0, e.width, e.height};
    uint16_t* pixels = scratch.pixels.data();
    {
        GumpTextStyle style;
        if (e.kind == kGumpCroppedText && UnicodeFont::TextWidth(e.text) > e.width) {
            const size_t count = CropCount(e.text, e.width, UnicodeFont::TextWidth(u"..."));
            std::u16string cut = e.text.substr(0, count > 0 ? count - 1 : 0) + u"...";
            UnicodeFont::DrawText(pixels, scratch.pitch, cut, 1, 1, colour, clip);
        } else if (e.kind == kGumpTextEntry && e.state) {
            if (e.text.size() > static_cast<size_t>(e.parameter)) {
                e.text.resize(static_cast<size_t>(e.parameter));
            }
            UnicodeFont::DrawText(pixels, scratch.pitch, e.text + u"_", 1, 1, colour, clip);
        } else {
            UnicodeFont::DrawWrapped(pixels, e.width, scratch.pitch, e.text, 1, 1, colour, clip,
                                     false);
        }
    }
    AddTextOutline(pixels, scratch.width, scratch.height, 1);
    if (!e.highlight || g_Use565) {
        CopyIn(g, scratch, e.x, e.y, true);
        return;
    }
    // The caption box: a yellow border, then the text over the darkened picture.
    GumpFrame& image = g.Image();
    auto inImage = [&](int64_t ix, int64_t iy) {
        return ix >= 0 && iy >= 0 && ix < image.width && iy < image.height;
    };
    for (int32_t r = 0; r < e.height; ++r) {
        for (int32_t c = 0; c < e.width; ++c) {
            const int64_t ix = int64_t{e.x} + c, iy = int64_t{e.y} + r;
            if (!inImage(ix, iy)) {
                continue;
            }
            uint16_t& p = image.Row(static_cast<int32_t>(iy))[ix];
            if (r == 0 || c == 0 || r == e.height - 1 || c == e.width - 1) {
                p = 0x7FC0;
            }
            const uint16_t s = scratch.Row(r)[c];
            p = s ? s : static_cast<uint16_t>((p >> 1) & 0x7DEF);
        }
    }
}

// Clears every other pixel of the element's box (the box's own rows alternate which), only
// where the box and the image meet.
void PaintCheckers(CGenericGump& g, const CGenericGumpElement& e) {
    GumpFrame& image = g.Image();
    const int64_t firstRow = std::max<int64_t>(0, -int64_t{e.y});
    const int64_t endRow = std::min<int64_t>(e.height, int64_t{image.height} - e.y);
    const int64_t firstColumn = std::max<int64_t>(0, -int64_t{e.x});
    const int64_t endColumn = std::min<int64_t>(e.width, int64_t{image.width} - e.x);
    for (int64_t r = firstRow; r < endRow; ++r) {
        uint16_t* row = image.Row(static_cast<int32_t>(e.y + r));
        for (int64_t c = firstColumn + ((firstColumn ^ r) & 1); c < endColumn; c += 2) {
            row[e.x + c] = 0;
        }
    }
}

}  // namespace

GumpTextStyle::GumpTextStyle() {
    SetTextStyle(0);
}

GumpTextStyle::~GumpTextStyle() {
    RestoreTextStyle();
}

bool RemapGumpTileArt(int32_t& art, int32_t& remapHue) {
    const uint32_t id = static_cast<uint32_t>(art) + kStaticArtBase;
    const CDefRemapTable& table = GetDefRemapSet().art;
    if (!table.Contains(id)) {
        return false;
    }
    const CDefRemapEntry* entry = table.FindEntry(id);
    remapHue = entry ? entry->hue : 0;
    art = static_cast<int32_t>(table.Lookup(id, 0) - kStaticArtBase);
    return true;
}

void PaintGumpElementPixels(CGenericGumpElement& e, CGenericGump& g) {
    // Server coordinates may lie anywhere: what cannot reach the image is not drawn, so no
    // drawing sum runs far outside it.
    const GumpFrame& image = g.Image();
    if (int64_t{e.x} >= image.width || int64_t{e.y} >= image.height ||
        int64_t{e.x} + e.width <= 0 || int64_t{e.y} + e.height <= 0) {
        return;
    }
    switch (e.kind) {
        case kGumpPicture:
        case kGumpButton:
        case kGumpCheckbox:
        case kGumpRadio:
            PaintPicture(g, e);
            break;
        case kGumpTileArtButton: {
            PaintPicture(g, e);
            int32_t tile = e.tileId, remapHue = 0;
            const bool remapped = RemapGumpTileArt(tile, remapHue);
            const int32_t hue = remapped && remapHue ? remapHue : e.tileHue;
            PaintTileArt(g, e, tile, hue >= 60001 ? 2 : hue, {0, 0, e.width - 1, e.height - 1},
                         e.tileX, e.tileY);
            break;
        }
        case kGumpTilePicture: {
            int32_t art = e.art, remapHue = 0;
            const bool remapped = RemapGumpTileArt(art, remapHue);
            PaintTileArt(g, e, art, remapped && remapHue ? remapHue : e.hue,
                         {0, 0, e.width, e.height}, 0, 0);
            break;
        }
        case kGumpResizePic: {
            GumpFrame scratch;
            scratch.Allocate(e.width, e.height);
            if (scratch.HasPixels()) {
                // No random ornaments: the image is painted again after every change.
                PaintGumpFrame9(e.art, scratch, true);
                CopyIn(g, scratch, e.x, e.y, false);
            }
            break;
        }
        case kGumpText:
        case kGumpTextEntry:
        case kGumpCroppedText:
            PaintText(g, e);
            break;
        case kGumpCheckerTrans:
            PaintCheckers(g, e);
            break;
        case kGumpTiledPicture:
            TileGumpArtRect(e.x, e.y, e.width, e.height, e.art, g.Image(), false);
            break;
        default:
            break;
    }
}

void CGenericGump::GrowImage(int64_t w, int64_t h) {
    GumpFrame& image = Image();
    const auto newWidth = static_cast<int32_t>(
        std::clamp<int64_t>(std::max<int64_t>(image.width, w), 1, kMaxGenericGumpImage));
    const auto newHeight = static_cast<int32_t>(
        std::clamp<int64_t>(std::max<int64_t>(image.height, h), 1, kMaxGenericGumpImage));
    if (image.HasPixels() && newWidth == image.width && newHeight == image.height) {
        return;
    }
    GumpFrame grown;
    grown.Allocate(newWidth, newHeight);
    for (int32_t r = 0; r < std::min<int32_t>(image.height, newHeight); ++r) {
        std::copy_n(image.Row(r), std::min<int32_t>(image.width, newWidth), grown.Row(r));
    }
    image = std::move(grown);
    width = stride = newWidth;
    height = newHeight;
}

GumpFrame& CGenericGump::Image() {
    if (imageStale_) {
        RenderElements();
    }
    return frames[0];
}

void CGenericGump::SaveUnder(const Rect& clip) {
    // Repainted before its area is saved: the image's size decides what the frame covers.
    Image();
    CGump::SaveUnder(clip);
}

void CGenericGump::Draw(const Rect& clip) {
    Image();
    CGump::Draw(clip);
}

void CGenericGump::RenderElements() {
    imageStale_ = false;
    GumpFrame& image = frames[0];
    image.Allocate(1, 1);
    width = height = stride = 1;
    for (CGenericGumpElement* e = elements; e; e = e->next) {
        const bool shown = e->ShownOn(currentPage);
        if (e->IsHtml()) {
            static_cast<CGenericGumpHtmlElement*>(e)->widget->visible = shown ? 1 : 0;
        } else if (shown) {
            e->Paint(*this);
        }
    }
}
