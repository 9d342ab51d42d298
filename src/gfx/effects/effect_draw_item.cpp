#include "gfx/effects/effect_draw_item.h"

#include <algorithm>

#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/draw/gump_art.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/effects/rotated_art.h"
#include "gfx/world/world_view.h"

namespace {

// The blend choice of a render mode: a multiple of 16 does not blend.
bool SelectBlend(uint32_t renderMode) {
    const int32_t mode = static_cast<int32_t>(renderMode & 0xFF);
    if (IsMultipleOf16(mode)) {
        return false;
    }
    SelectShadeTable(mode);
    return true;
}

int32_t HueRecord(uint32_t hue) {
    return static_cast<int32_t>(hue) - 1;
}

void DrawArtFlat(std::span<const uint8_t> art, int32_t sx, int32_t sy, const Rect& clip,
                 uint32_t hue, uint32_t renderMode) {
    const bool blend = SelectBlend(renderMode);
    PixelOp op = blend ? PixelOp::BlendPixelsByTable : PixelOp::CopyPixels;
    if (hue != 0) {
        SetCurrentHue(HueRecord(hue));
        op = blend ? PixelOp::HueBlendPixelsByTable : PixelOp::HuePixelsByGreen;
    }
    BlitRunLengthArt(op, art, clip, sx, sy);
}

// Gump art draws into a plain buffer of rows: the blit base of the world view (an index that
// the view's pixels follow in a circle) becomes a shift of whole rows and columns. View pixel
// (x, y) lies at index base + y * pitch + x, that is at column x + bx of row y + by while
// x + bx stays inside the row, and at column x + bx - pitch of the next row past it, so the
// clip is drawn in those two parts.
void DrawGumpAtBase(uint32_t gump, const Rect& clip, int32_t sx, int32_t sy) {
    const int32_t pitch = GetBlitTargetPitch();
    if (!GetBlitTargetPixels() || pitch <= 0) {
        return;
    }
    const int32_t base = GetBlitBase();
    const int32_t by = base >= 0 ? base / pitch : -((-base + pitch - 1) / pitch);
    const int32_t bx = base - by * pitch;
    const PixelBuffer target{GetBlitTargetPixels(), pitch, GetBackBufferHeight()};
    const int32_t split = pitch - bx;
    const Rect before{clip.left, clip.top, std::min(clip.right, split), clip.bottom};
    const Rect after{std::max(clip.left, split), clip.top, clip.right, clip.bottom};
    if (!before.IsEmpty()) {
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, gump,
                        {before.left + bx, before.top + by, before.right + bx, before.bottom + by},
                        sx + bx, sy + by, target);
    }
    if (!after.IsEmpty()) {
        const int32_t ax = bx - pitch, ay = by + 1;
        DrawGumpClipped(PixelOp::CopyPixelsTransparent, gump,
                        {after.left + ax, after.top + ay, after.right + ax, after.bottom + ay},
                        sx + ax, sy + ay, target);
    }
}

}  // namespace

CEffectDrawItem::CEffectDrawItem(CMissileGump* owner_, int32_t x_, int32_t y_, int32_t z_)
    : owner(owner_), tileX(x_), tileY(y_), tileZ(z_) {
    x = static_cast<int16_t>(x_);
    y = static_cast<int16_t>(y_);
    z = static_cast<int16_t>(z_);
}

CEffectDrawItem::~CEffectDrawItem() {
    RemoveFromGrid();
    if (owner && owner->drawItem == this) {
        owner->drawItem = nullptr;
    }
}

namespace {
// Tile coordinates are 16-bit: a flight from the server's far-off corners stays in range.
int16_t TileCoordinate(double v) {
    return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
}
}  // namespace

void CEffectDrawItem::MoveToTile() {
    RemoveFromGrid();
    x = TileCoordinate(tileX);
    y = TileCoordinate(tileY);
    z = TileCoordinate(tileZ);
    InsertIntoGrid();
}

void CEffectDrawItem::GetScreenBounds() {
    int32_t w = 0, h = 0;
    if (owner->random) {
        GetGumpSize(owner->currentGraphic, w, h);
    } else {
        int aw = 0, ah = 0;
        GetStaticArtSize(GetArtPixels(owner->currentGraphic + kStaticArtBase), aw, ah);
        w = aw;
        h = ah;
    }
    if (w <= 0 || h <= 0) {
        left = top = right = bottom = 0;
        return;
    }
    Rect r{owner->x - (w >> 1), owner->y - h, 0, owner->y};
    r.right = r.left + w;
    if (owner->angle != 0) {
        GetRotatedArtBounds(owner->angle, r);
    }
    left = r.left + GetScrollX();
    right = r.right + GetScrollX();
    top = r.top + GetScrollY();
    bottom = r.bottom + GetScrollY();
}

void CEffectDrawItem::Draw(const Rect& clip) {
    if (owner->random) {
        DrawGumpAtBase(owner->currentGraphic, clip, left - GetScrollX(), top - GetScrollY());
        return;
    }
    std::span<const uint8_t> art = GetArtPixels(owner->currentGraphic + kStaticArtBase);
    int w = 0, h = 0;
    if (!GetStaticArtSize(art, w, h) || w <= 0) {
        return;
    }
    const int32_t sx = left - GetScrollX(), sy = top - GetScrollY();
    if (owner->angle == 0) {
        SetBlitTarget(GetBlitTargetPixels(), GetBlitTargetPitch());
        DrawArtFlat(art, sx, sy, clip, owner->hue, owner->renderMode);
        return;
    }
    const Rect area{left + (w >> 1) - GetScrollX() - owner->x, top + h - GetScrollY() - owner->y,
                    right + (w >> 1) - GetScrollX() - owner->x,
                    bottom + h - GetScrollY() - owner->y};
    const bool blend = SelectBlend(owner->renderMode);
    const int32_t hue = HueRecord(owner->hue);
    if (owner->hue != 0) {
        blend ? BlitArtRotatedHueBlend(art, area, sx, sy, owner->angle, clip, hue)
              : BlitArtRotatedHued(art, area, sx, sy, owner->angle, clip, hue);
    } else {
        blend ? BlitArtRotatedBlend(art, area, sx, sy, owner->angle, clip)
              : BlitArtRotated(art, area, sx, sy, owner->angle, clip);
    }
}

void DrawEffectArt(uint16_t graphic, uint8_t, const Rect& rect, const Rect& clip, uint32_t hue,
                   uint32_t renderMode) {
    std::span<const uint8_t> art = GetArtPixels(graphic + kStaticArtBase);
    int w = 0, h = 0;
    if (!GetStaticArtSize(art, w, h)) {
        return;
    }
    DrawArtFlat(art, rect.left - GetScrollX(), rect.top - GetScrollY(), clip, hue, renderMode);
}
