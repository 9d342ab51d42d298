// Items in the world view: their screen rectangle (a pile shows a second copy 5 pixels right and
// down), the art they show, and the pixel operation that their tile flags, hue and the blood
// options choose.
#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gfx/world/item_drawing.h"
#include "gfx/world/transparency.h"
#include "gfx/world/world_view.h"
#include "windows/world/house/house_designer.h"
#include "world/objects/item.h"
#include "world/objects/placement_preview.h"
#include "world/objects/player_mobile.h"
#include "world/objects/range_color.h"
#include "world/objects/tile_data.h"

namespace {

constexpr uint32_t kFleshArt = 24871;
constexpr uint32_t kTileFlagNotDrawn = 0x10000;
constexpr uint32_t kFlagWordMask = 0x60008;
constexpr uint8_t kDesignerHidden = 4;
constexpr uint8_t kDesignerTranslucent = 8;
constexpr uint16_t kGreyHue = 995;
constexpr int32_t kHighlightRecord = 53;
constexpr int32_t kPileOffset = 5;

const CItem* AsItem(const CStaticItem* s) {
    // ReleaseWithCell serves as the type test: statics and previews answer false, so the cast is
    // made only for real items.
    return s->ReleaseWithCell() ? static_cast<const CItem*>(s) : nullptr;
}

}  // namespace

// Both the bounds and the drawing take their art from here, so the rectangle fits the substitute
// art as well.
std::span<const uint8_t> GetShownItemArt(const CStaticItem* s) {
    const CItem* item = AsItem(s);
    if (g_CensorFlesh && item && item->IsFlesh())
        return GetArtPixels(kFleshArt);
    return s->GetItemArt();
}

bool IsListedSpecialId(uint32_t graphic) {
    const uint32_t g = graphic & 0xFFFF;
    return g == 1 || (g >= 8600 && g <= 8612) || g == 8636;
}

PixelOp ItemPixelOperation(uint32_t word, bool& drawn) {
    drawn = (word & 0x4) == 0;
    // Compares the whole word, not single bits: 8 alone blends, 8 with the hue bit 2 makes 10 and
    // hues translucently, and a combination that is not listed is copied plainly.
    switch (word) {
        case 2:
        case 0x20002:
            return PixelOp::HuePixels;
        case 8:
        case 0x40008:
            return PixelOp::BlendPixels75;
        case 10:
            return PixelOp::HueTranslucentPixels;
        case 16:
            return PixelOp::RecolourRedPixels;
        case 32:
            return PixelOp::DoNothing;
        case 0x20008:
        case 0x60008:
            return PixelOp::BlendPixels25;
        case 0x40002:
        case 0x60002:
            return PixelOp::PartialHuePixels;
        case 0x4000A:
            return PixelOp::PartialHueTranslucentPixels;
        default:
            return PixelOp::CopyPixels;
    }
}

// Later tests win. Omitting blood gives 32, which draws nothing, except for recolour-only blood,
// which gets 16 and stays visible in another colour. With both options off the word passes through
// unchanged.
uint32_t ItemBloodWord(uint32_t word, bool recolourOnly) {
    if (g_CensorBlood)
        word = 16;
    if (g_OmitBlood)
        word = 32;
    if (recolourOnly && g_OmitBlood)
        word = 16;
    return word;
}

void CStaticItem::GetScreenBounds() {
    std::span<const uint8_t> art = GetShownItemArt(this);
    int w = 0, h = 0;
    if (!art.empty() && GetStaticArtSize(art, w, h)) {
        const bool pile = IsDrawnAsPile();
        bottom = rowKey * 22 - 4 * z + 43;
        // The bottom edge stays put and a pile grows upwards, so that its second copy, 5 pixels
        // lower, ends on it. Art of 44 by 60 at rowKey 10 and z 0 spans rows 203 to 263, or 198 to
        // 263 as a pile, whose width is 49.
        top = bottom - h - (pile ? kPileOffset : 0);
        const int32_t wide = w + (pile ? kPileOffset : 0);
        left = diagonalKey * 22 - (wide >> 1);
        right = left + wide;
        return;
    }
    // Without usable art the rectangle is one 44 by 44 tile; for empty art DrawItem puts land tile
    // art 0 there.
    top = rowKey * 22 - 4 * z;
    bottom = top + 44;
    left = diagonalKey * 22;
    right = left + 44;
}

namespace {

// The item drawing with the tile flags of its graphic given by the caller.
void DrawItem(CStaticItem& s, const Rect& clip, uint32_t tileFlags) {
    uint16_t h = NormalizeHue(s.hue);
    // The house designer's highlight and illegal-piece hues, and its floor display styles.
    if (const int32_t designerHue = CHouseDesigner::GetComponentHue(&s); designerHue != -1) {
        // Only -1 means no override, so a designer hue of 0 removes the item's own hue.
        h = static_cast<uint16_t>(designerHue);
    }
    const uint8_t style = CHouseDesigner::GetDrawStyle(&s);
    if (style & kDesignerHidden)
        return;
    // The style bit has the same value as the translucent tile flag, so it can be merged directly
    // into the flags.
    tileFlags |= style & kDesignerTranslucent;
    if (IsListedSpecialId(s.displayGraphic))
        return;
    const CItem* item = AsItem(&s);
    const bool hidden = item && (item->statusFlags & kStatusFlagHidden);
    const bool grey = hidden || (g_Player && g_Player->IsDead());
    if (tileFlags & kTileFlagNotDrawn)
        return;
    std::span<const uint8_t> art = GetShownItemArt(&s);
    const int32_t sx = s.left - GetScrollX(), sy = s.top - GetScrollY();
    if (art.empty()) {
        if (grey)
            DrawLandTileArtGrey(0, sx, sy, clip);
        else
            DrawLandTileArt(0, sx, sy, clip);
        return;
    }
    // Tested before grey replaces the hue, so being dead or out of range does not bring such an
    // item back.
    if (h > 60000)
        return;
    const bool pile = s.IsDrawnAsPile();
    // BlitRunLengthRows takes no clip rectangle, so it may be used only for a single copy that
    // lies wholly inside the clip; piles go through the clipping call regardless.
    const bool clipped = pile || sx < clip.left || sy < clip.top ||
                         s.right - GetScrollX() > clip.right ||
                         s.bottom - GetScrollY() > clip.bottom;
    // Grey replaces the designer's hue too, since it is applied last.
    if ((IsRangeColorEnabled() && !s.IsInUpdateRange()) || grey)
        h = kGreyHue;
    const bool highlighted = IsHighlightedItem(item);
    // Hue numbers are one above their record index, while the highlight constant is already an
    // index.
    SetCurrentHue(highlighted ? kHighlightRecord : h - 1);
    // Grey drops the tile flags, so the word ends up as 2 and even a translucent item is drawn
    // solid in the grey hue.
    uint32_t word = grey ? 0 : (tileFlags & kFlagWordMask);
    if (h != 0 || highlighted)
        word |= 2;
    // Only unhued blood is affected: a grey item has hue 995 by now and keeps its hue operation.
    if (h == 0 && item && item->IsBlood())
        word = ItemBloodWord(word, item->IsRecolourOnlyBlood());
    bool drawn = true;
    const PixelOp op = ItemPixelOperation(word, drawn);
    if (!drawn)
        return;
    // The see-through circle is off while designing, and art already blended by BlendPixels25
    // keeps its normal drawing inside it.
    if (!CHouseDesigner::IsDesigning() && g_UseCircleTrans && op != PixelOp::BlendPixels25 &&
        IsInTransparencyCircle(&s)) {
        BlitRunLengthArtSeeThrough(op, art, clip, sx, sy);
        if (pile)
            BlitRunLengthArtSeeThrough(op, art, clip, sx + kPileOffset, sy + kPileOffset);
        return;
    }
    if (clipped) {
        BlitRunLengthArt(op, art, clip, sx, sy);
        if (pile)
            BlitRunLengthArt(op, art, clip, sx + kPileOffset, sy + kPileOffset);
    } else {
        BlitRunLengthRows(op, art, sx, sy);
    }
}

}  // namespace

void CStaticItem::Draw(const Rect& clip) {
    DrawItem(*this, clip, GetItemTileFlags(TileGraphic()));
}

void CStaticItem::DrawWithFlags(const Rect& clip, uint32_t extraTileFlags) {
    // An extra 0x8 on an unhued item without other masked flags makes the word 8, which selects
    // BlendPixels75.
    DrawItem(*this, clip, GetItemTileFlags(TileGraphic()) | extraTileFlags);
}

void CPlacementPreviewStatic::Draw(const Rect& clip) {
    // Translucent over its graphic's own flags; a preview whose value is 0 draws with no flags
    // at all, opaque.
    const uint32_t flags = value != 0 ? GetItemTileFlags(TileGraphic()) | 0x8 : 0;
    // Passing 0 also drops the not-drawn flag, so the preview can show a graphic that would be
    // skipped as a placed static.
    DrawItem(*this, clip, flags);
}
