// Picking in the grid: the front-most object under a point of the view, with the hit test of
// its kind, and the land tile nearest to a point.
#include <cstdlib>

#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/draw_object.h"
#include "gfx/world/item_drawing.h"
#include "gfx/world/transparency.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"

namespace {

// The land diamond of a 44x44 rectangle, offsets as unsigned 16-bit values.
bool HitsLandDiamond(int32_t dxIn, int32_t dyIn) {
    const int32_t dx = static_cast<uint16_t>(dxIn);
    const int32_t dy = static_cast<uint16_t>(dyIn);
    return 20 < dx + dy && dx + dy < 66 && 20 < 43 - dx + dy && 43 - dx + dy < 66;
}

bool HitsItem(CStaticItem* item, int32_t X, int32_t Y) {
    if (IsListedSpecialId(item->graphic)) {
        return false;
    }
    // The art drawing shows: the censored flesh picture too.
    const std::span<const uint8_t> art = GetShownItemArt(item);
    const int32_t dx = static_cast<uint16_t>(X - item->left);
    const int32_t dy = static_cast<uint16_t>(Y - item->top);
    if (art.empty()) {
        return HitsLandDiamond(dx, dy);
    }
    return GetArtPixelAt(art, dx, dy) != 0 ||
           (item->IsDrawnAsPile() && GetArtPixelAt(art, dx - 5, dy - 5) != 0);
}

bool HitsGameObject(CDrawObject* o, int32_t X, int32_t Y) {
    auto* item = static_cast<CStaticItem*>(o);
    if (item->IsCorpse()) {
        return IsCorpsePixelHit(static_cast<CCorpse*>(item), X, Y);
    }
    if (o->IsMobile()) {
        return static_cast<CMobile*>(o)->graphic < 1000 &&
               IsMobilePixelHit(static_cast<CMobile*>(o), X, Y);
    }
    return HitsItem(item, X, Y);
}

bool Contains(const CDrawObject* o, int32_t X, int32_t Y) {
    return o->left <= X && X < o->right && o->top <= Y && Y < o->bottom;
}

// What a pick depends on besides the grid itself.
struct PickKey {
    int32_t x = 0;
    int32_t y = 0;
    bool ignoreLand = false;
    bool anyObject = false;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    uint32_t generation = 0;
    bool underLand = false;
    int32_t underLandLimit = 0;
    bool circle = false;
    int32_t circleLeft = 0;
    int32_t circleTop = 0;
    int32_t circleRight = 0;
    int32_t circleBottom = 0;
    bool censorFlesh = false;
    const CDrawObject* player = nullptr;
    int32_t playerZ = 0;

    bool operator==(const PickKey&) const = default;
};

// The last pick: the hover picks the point under a still mouse twice each frame, and while the
// world under the view has not changed the answer is the same.
struct LastPick {
    bool valid = false;
    PickKey key;
    CDrawObject* result = nullptr;
};

LastPick g_lastPick;

// The key of a pick whose answer may be kept: a point inside the view (every change there marks
// the view) while marks count (a back buffer, no whole-view redraw pending, no death sequence).
bool MakePickKey(int32_t px, int32_t py, bool ignoreLand, bool anyObject, PickKey& key) {
    if (px < 0 || py < 0 || px >= GetScreenWidth() || py >= GetScreenHeight() || !HasBackBuffer() ||
        IsWholeViewPending() || GetDeathScreenStep() != 0) {
        return false;
    }
    key.x = px;
    key.y = py;
    key.ignoreLand = ignoreLand;
    key.anyObject = anyObject;
    key.scrollX = GetScrollX();
    key.scrollY = GetScrollY();
    key.generation = GetWorldViewGeneration();
    key.underLand = IsUnderLandMode();
    key.underLandLimit = GetUnderLandLimit();
    key.circle = g_UseCircleTrans != 0;
    const Rect& circle = GetTransparencyCircle().bounds;
    key.circleLeft = circle.left;
    key.circleTop = circle.top;
    key.circleRight = circle.right;
    key.circleBottom = circle.bottom;
    key.censorFlesh = g_CensorFlesh != 0;
    key.player = g_Player;
    key.playerZ = g_Player ? g_Player->z : 0;
    return true;
}

CDrawObject* PickInGrid(int32_t px, int32_t py, bool ignoreLand, bool anyObject) {
    const int32_t X = px + GetScrollX(), Y = py + GetScrollY();
    const std::span<const uint16_t> order = GetCellDrawOrder();
    for (size_t i = order.size(); i-- > 0;) {
        CDrawObject* o = GridCellHead(DrawOrderCell(order[i]));
        while (o && o->next) {
            o = o->next;
        }
        for (; o; o = o->prev) {
            if (!Contains(o, X, Y) || o->IsHidden() || o->IsSlice() || o->IsEffect()) {
                continue;
            }
            if (o->IsLand()) {
                if (ignoreLand || (IsUnderLandMode() && o->z > GetUnderLandLimit())) {
                    continue;
                }
                if (HitsLandDiamond(X - o->left, Y - o->top)) {
                    return o;
                }
                continue;
            }
            if (!o->IsGameObject()) {
                continue;
            }
            if (g_UseCircleTrans && IsInTransparencyCircle(o)) {
                continue;
            }
            if (anyObject || HitsGameObject(o, X, Y)) {
                return o;
            }
        }
    }
    return nullptr;
}

}  // namespace

CDrawObject* PickWorldObject(int32_t px, int32_t py, bool ignoreLand, bool anyObject) {
    PickKey key;
    if (!MakePickKey(px, py, ignoreLand, anyObject, key)) {
        return PickInGrid(px, py, ignoreLand, anyObject);
    }
    if (!g_lastPick.valid || g_lastPick.key != key) {
        g_lastPick = {true, key, PickInGrid(px, py, ignoreLand, anyObject)};
    }
    return g_lastPick.result;
}

CDrawObject* PickWorldObject(int32_t x, int32_t y) {
    return PickWorldObject(x, y, true, false);
}

CDrawObject* PickWorldObject(int32_t x, int32_t y, bool secondPass) {
    return PickWorldObject(x, y, true, secondPass);
}

CDrawObject* PickNearestLandTileObject(int32_t px, int32_t py) {
    const int32_t X = px + GetScrollX(), Y = py + GetScrollY();
    const std::span<const uint16_t> order = GetCellDrawOrder();
    CDrawObject* best = nullptr;
    int32_t bestDistance = 9999;
    for (size_t i = order.size(); i-- > 0;) {
        CDrawObject* o = GridCellHead(DrawOrderCell(order[i]));
        while (o && o->next) {
            o = o->next;
        }
        for (; o; o = o->prev) {
            if (!o->IsLand() || !Contains(o, X, Y)) {
                continue;
            }
            const int32_t d = std::abs(X - ((o->left + o->right) >> 1)) +
                              std::abs(Y - ((o->top + o->bottom) >> 1));
            if (d < bestDistance) {
                bestDistance = d;
                best = o;
            }
        }
    }
    return best;
}

bool PickNearestLandTile(int32_t x, int32_t y, int32_t& cellX, int32_t& cellY) {
    const CDrawObject* land = PickNearestLandTileObject(x, y);
    if (!land) {
        return false;
    }
    cellX = land->x;
    cellY = land->y;
    return true;
}
