// Corpses and mobiles in the world view: the lying or moving body frame, its shadow, the mount,
// the worn layers in their order for the facing, the hues that highlight, grey or mark them, and
// the pixel tests that picking uses.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "app/data/anim_data.h"
#include "app/data/body_tables.h"
#include "app/data/def_remap.h"
#include "gfx/draw/art.h"
#include "gfx/effects/effect_draw_item.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/world/anim_frames.h"
#include "gfx/world/item_drawing.h"
#include "gfx/world/object_slice.h"
#include "gfx/world/sit_pose.h"
#include "gfx/world/walk_offset.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "net/login/login_flow.h"
#include "windows/character/paperdoll/layer_rules.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"

namespace {

constexpr uint16_t kGreyHue = 995;
constexpr int32_t kLayerHands = 22;
constexpr int32_t kSkippedLayer = 21;
constexpr int32_t kLastWornLayer = 25;
constexpr uint32_t kPartialHueFlag = 0x40000;

using LayerOrder = std::array<uint8_t, 25>;
constexpr LayerOrder kOrderFront = {25, 5,  4,  3,  24, 13, 8,  9, 14, 15, 19, 7, 23,
                                    17, 22, 12, 10, 11, 16, 18, 6, 1,  2,  21, 20};
constexpr LayerOrder kOrderSide = {25, 5,  4,  3,  24, 13, 8,  9, 14, 15, 19, 7, 23,
                                   17, 22, 12, 10, 11, 16, 18, 6, 1,  21, 20, 2};
constexpr LayerOrder kOrderBack = {25, 20, 5,  4,  3,  24, 13, 8,  9, 14, 15, 19, 7,
                                   23, 17, 22, 12, 10, 11, 16, 18, 6, 1,  2,  21};

bool HasNoShadow(uint32_t body) {
    return body == 21 || body == 52 || body == 95 || body == 150 || body == 151 || body == 221;
}

uint32_t AnimationBodyOf(uint32_t body) {
    switch (body) {
        case 402:
            return 400;
        case 403:
            return 401;
        case 607:
            return 605;
        case 608:
            return 606;
        default:
            return body;
    }
}

bool PlayerIsDead() {
    return g_Player && g_Player->IsDead();
}

CItem* CorpseLayerItem(const CCorpse* corpse, int32_t layer) {
    const uint32_t serial = corpse->GetLayerSerial(layer);
    if (serial == 0)
        return nullptr;
    for (CStaticItem* c = corpse->firstContent; c; c = c->worldNext) {
        if (c->ReleaseWithCell() && static_cast<CItem*>(c)->serial == serial)
            return static_cast<CItem*>(c);
    }
    return nullptr;
}

// A worn item of the mobile, or of its corpse while it is dying.
CItem* WornItem(const CMobile* m, int32_t layer) {
    if (CItem* item = m->layers[static_cast<size_t>(layer)])
        return item;
    // The player falls under its own serial, without the dying bit.
    if (!(m->serial & kDyingSerialBit) && !m->dying)
        return nullptr;
    CItem* corpse = FindCorpseOfDyingMobile(m->serial);
    return corpse && corpse->IsCorpse() ? CorpseLayerItem(static_cast<CCorpse*>(corpse), layer)
                                        : nullptr;
}

}  // namespace

// The order of the worn layers for a facing; order B moves layer 13 to the front (after layer 20
// for facing 3).
LayerOrder WornLayerOrder(uint8_t facing, bool orderB) {
    const uint8_t f = facing & 7;
    LayerOrder order = f == 3                         ? kOrderBack
                       : (f == 0 || f == 6 || f == 7) ? kOrderFront
                                                      : kOrderSide;
    if (orderB) {
        auto it = std::find(order.begin(), order.end(), uint8_t{13});
        auto to = order.begin() + (f == 3 ? 2 : 1);
        std::rotate(to, it, it + 1);
    }
    return order;
}

namespace {

bool UsesOrderB(const CItem* layer13) {
    if (!layer13)
        return false;
    const int32_t a = GetItemAnimId(layer13);
    // Login flag 5 of the character list, or an edit server.
    return a >= 921 && a <= 925 && TestLoginFlag(5);
}

// The animation id of a worn item through the body remap, with the hue the remap gives.
int32_t WornAnimation(const CItem* item, uint16_t& hue) {
    int32_t a = GetItemAnimId(item);
    hue = item->hue;
    const CDefRemapSet& defs = GetDefRemapSet();
    if (a >= 0 && defs.corpse.Contains(static_cast<uint32_t>(a))) {
        if (hue == 0)
            if (const CDefRemapEntry* e = defs.corpse.FindEntry(static_cast<uint32_t>(a)))
                hue = static_cast<uint16_t>(e->hue);
        if (defs.body.Contains(static_cast<uint32_t>(a)))
            a = static_cast<int32_t>(defs.body.Lookup(static_cast<uint32_t>(a), 0));
    }
    return a;
}

// The layer-4 rule: a robe over the wearer's layer-3 item of animation 476 shows animation 431.
int32_t ApplyLayer4Rule(const CMobile* m, int32_t layer, int32_t a, uint16_t& hue) {
    if (layer != 4 || (a != 487 && a != 488 && a != 489))
        return a;
    const CItem* shoes = WornItem(m, 3);
    if (!shoes || GetItemAnimId(shoes) != 476)
        return a;
    if (hue == 0)
        hue = 1175;
    return 431;
}

// The worn animation a body shows for the item on a layer (after the layer-4 rule and the
// equipment conversion), with the item's hue; -1 when the item shows none.
int32_t WornLayerAnimation(const CMobile* m, uint32_t body, int32_t layer, const CItem* item,
                           uint16_t& hue) {
    hue = 0;
    const int32_t a = ApplyLayer4Rule(m, layer, WornAnimation(item, hue), hue);
    if (a < 400 || a > 999)
        return -1;
    return ConvertEquipAnim(static_cast<int32_t>(body), a);
}

// The frame of a mobile's body (or worn animation a) in its current action.
const AnimationEntry* FetchMobileFrame(CMobile* m, uint32_t body) {
    int32_t action = m->serverAnimRunning ? m->serverAnimAction : 0;
    int32_t group = 0, frame = 0;
    return GetBodyAnimationEntry(body, m->direction, m->frameCounter, m->GetServerAction(),
                                 m->serverAnimFrameCount, action, m->serverAnimCounter,
                                 m->running != 0, group, frame, m, nullptr, true);
}

const AnimationEntry* FetchDeathFrame(uint32_t body, uint8_t facing) {
    int32_t group = 0, frame = 0;
    LocateDeathAnimation(body, facing, group, frame);
    return GetAnimationGroupFrame(group, frame);
}

// Left and bottom of a frame at anchor (ax, ay); the frame's top is bottom - height.
struct FrameBox {
    int32_t left, top, right, bottom;
};
FrameBox BoxOf(const AnimationEntry& e, bool mirrored, int32_t ax, int32_t ay) {
    const int32_t left = ax - (mirrored ? e.width - e.centreX : e.centreX);
    const int32_t bottom = ay - e.centreY;
    return {left, bottom - e.height, left + e.width, bottom};
}

void Unite(CDrawObject& o, const FrameBox& b) {
    o.left = std::min(o.left, b.left);
    o.top = std::min(o.top, b.top);
    o.right = std::max(o.right, b.right);
    o.bottom = std::max(o.bottom, b.bottom);
}

void DrawFrame(const AnimationEntry& e, bool mirrored, uint16_t hue, int32_t ax, int32_t ay,
               const Rect& clip) {
    DrawAnimationFrame(mirrored, hue, ax, ay, clip, e.palette, e.runs);
}

uint16_t WithPartialHue(uint16_t hue, const CItem* item) {
    return (GetItemTileFlags(item->displayGraphic) & kPartialHueFlag) ? uint16_t(hue | 0x8000)
                                                                      : hue;
}

uint16_t BaseHue(const CBodyDefRemapTable& table, uint32_t body, uint16_t hue) {
    if (hue == 0 && table.Contains(body))
        if (const CDefRemapEntry* e = table.FindEntry(body))
            return static_cast<uint16_t>(e->hue);
    return hue;
}

// Anchor of a mobile in world pixels (the player follows the view's smooth-walk offset).
void MobileAnchor(CMobile* m, int32_t& ax, int32_t& ay) {
    m->anchorY = (m->x + m->y) * 22 - 4 * m->drawnZ + 20;
    const WalkOffset walk = GetWalkDrawOffset(*m);
    ax = (m->x - m->y + GetColumnBias()) * 22 + walk.x + 1;
    ay = m->anchorY + walk.y;
}

// The mount as drawing shows it: its body, the action it plays (13: none), the height the rider
// sits above it and its hue. A remapped mount body stands for one of the remap's mount
// graphics; a graphic outside the mount table shows its own animation at height 0.
struct MountChoice {
    uint32_t body = 0;
    int32_t action = 0;
    int32_t riding = 0;
    uint16_t hue = 0;
};

MountChoice ChooseMount(const CMobile* m, const CItem& mountItem) {
    MountChoice c;
    c.body = GetMountBody(mountItem.graphic);
    c.hue = mountItem.hue;
    uint32_t g = mountItem.graphic;
    const CBodyDefRemapTable& remap = GetDefRemapSet().body;
    if (remap.Contains(c.body)) {
        g = RemappedMountGraphic(remap.Lookup(c.body, 0));
        c.hue = BaseHue(remap, c.body, c.hue);
    }
    bool listed = false;
    const MountRow& row = GetMountRow(g, &listed);
    c.action = m->animationAction;
    if (listed) {
        c.body = row.body;
        c.riding = row.height;
        c.action = MountAction(c.body, c.action);
    } else {
        c.body = static_cast<uint32_t>(GetItemAnimId(g));
    }
    return c;
}

// The mount's frame for the rider's facing and server frame (capped at 4).
const AnimationEntry* FetchMountFrame(CMobile* m, const MountChoice& c) {
    int32_t action = c.action, group = 0, frame = 0;
    return GetBodyAnimationEntry(c.body, m->direction, m->frameCounter,
                                 std::min(m->GetServerAction(), 4), m->serverAnimFrameCount, action,
                                 m->serverAnimCounter, m->running != 0, group, frame, m, nullptr,
                                 false);
}

// The art of an effect playing on a mobile; false when it is missing (the walk over the list
// stops there).
bool EffectArtSize(const CMissileGump& e, int32_t& w, int32_t& h) {
    int aw = 0, ah = 0;
    if (!GetStaticArtSize(GetArtPixels(e.currentGraphic + kStaticArtBase), aw, ah))
        return false;
    w = aw;
    h = ah;
    return true;
}

// The rectangle grows to take in the widest and the tallest of the attached effects, centred on
// it (the odd pixel of a difference goes to the right and the bottom).
void GrowForAttachedEffects(CMobile* m) {
    for (const CMissileGump* e = m->attachedEffects; e; e = e->nextAttached) {
        int32_t w = 0, h = 0;
        if (!EffectArtSize(*e, w, h))
            return;
        if (const int32_t dw = w - (m->right - m->left); dw > 0) {
            m->left -= dw >> 1;
            m->right += dw - (dw >> 1);
        }
        if (const int32_t dh = h - (m->bottom - m->top); dh > 0) {
            m->top -= dh >> 1;
            m->bottom += dh - (dh >> 1);
        }
    }
}

// The attached effects, each centred on the mobile's rectangle, in the order they started.
void DrawAttachedEffects(const CMobile* m, const Rect& clip) {
    const int32_t cx = (m->left + m->right) >> 1, cy = (m->top + m->bottom) >> 1;
    for (const CMissileGump* e = m->attachedEffects; e; e = e->nextAttached) {
        int32_t w = 0, h = 0;
        if (!EffectArtSize(*e, w, h))
            return;
        const Rect art{cx - (w >> 1), cy - (h >> 1), cx - (w >> 1) + w, cy - (h >> 1) + h};
        DrawEffectArt(e->currentGraphic, e->angle, art, clip, e->hue, e->renderMode);
    }
}

}  // namespace

void CCorpse::GetScreenBounds() {
    const int32_t ax = (x - y + GetColumnBias()) * 22 + 1;
    anchorY = (x + y) * 22 - 4 * z + 20;
    left = right = ax;
    top = bottom = anchorY;
    cellShift = 0;
    if (amount >= 1000)
        return;
    const bool mirrored = IsMirroredFacing(direction);
    const AnimationEntry* e = FetchDeathFrame(amount, direction);
    if (!e)
        return;
    left = ax - (mirrored ? e->width - e->centreX : e->centreX);
    bottom = e->centreY >= 0 ? anchorY : anchorY - e->centreY;
    top = anchorY - e->centreY - e->height;
    right = left + e->width;
    cellShift = right - ax + 22 > 44 ? (right - ax + 22) / 44 : 0;
    if (!GetBodyInfoTable().IsHuman(amount))
        return;
    for (int32_t layer = 0; layer < kLastWornLayer; ++layer) {
        if (layer == kSkippedLayer)
            continue;
        const CItem* item = CorpseLayerItem(this, layer);
        const int32_t a = item ? GetItemAnimId(item) : -1;
        if (a < 400 || a > 999)
            continue;
        if (const AnimationEntry* w = FetchDeathFrame(static_cast<uint32_t>(a), direction))
            Unite(*this, BoxOf(*w, mirrored, ax, anchorY));
    }
}

void CCorpse::Draw(const Rect& clip) {
    uint16_t h = BaseHue(GetDefRemapSet().corpse, amount, hue);
    if (amount >= 1000 || IsInDeathAnimation(serial, 0))
        return;
    if (statusFlags & kStatusFlagHidden)
        h = kGreyHue;
    // The rows below the foot line are drawn by the slices in the cells in front.
    Rect c = clip;
    if (!IsDrawingThroughSlice())
        c.bottom = std::min(c.bottom, anchorY - GetScrollY());
    const int32_t ax = (x - y + GetColumnBias()) * 22 + 1;
    const bool mirrored = IsMirroredFacing(direction);
    const AnimationEntry* e = FetchDeathFrame(amount, direction);
    if (!e) {
        left = right = ax;
        top = bottom = anchorY;
        return;
    }
    if (PlayerIsDead())
        h = kGreyHue;
    DrawFrame(*e, mirrored, h, ax, anchorY, c);
    if (!GetBodyInfoTable().IsHuman(amount))
        return;
    const LayerOrder order = WornLayerOrder(direction, UsesOrderB(CorpseLayerItem(this, 13)));
    for (uint8_t layer : order) {
        if (layer == kSkippedLayer || layer == kLayerMount)
            continue;
        const CItem* item = CorpseLayerItem(this, layer);
        if (!item)
            continue;
        uint16_t itemHue = 0;
        const int32_t a = WornAnimation(item, itemHue);
        if (a < 400 || a > 999)
            continue;
        const AnimationEntry* w = FetchDeathFrame(static_cast<uint32_t>(a), direction);
        if (!w)
            continue;
        DrawFrame(*w, mirrored, PlayerIsDead() ? kGreyHue : WithPartialHue(itemHue, item), ax,
                  anchorY, c);
    }
}

void CMobile::GetScreenBounds() {
    ComputeBodyBounds();
    GrowForAttachedEffects(this);
}

void CMobile::ComputeBodyBounds() {
    if (IsOnChair()) {
        ComputeSeatedBounds(this);
        return;
    }
    int32_t ax = 0, ay = 0;
    MobileAnchor(this, ax, ay);
    const uint32_t body = AnimationBodyOf(graphic);
    if (body >= 1000) {
        left = right = ax;
        top = bottom = ay;
        return;
    }
    const AnimationEntry* e = FetchMobileFrame(this, body);
    if (!e)
        return;
    const int32_t cx = e->centreX, cy = e->centreY, w = e->width, h = e->height;
    const bool mirrored = IsMirroredFacing(direction);
    int32_t mb = 0, ml = 0, mt = 0, mr = 0, riding = 0;
    const bool mount = GetMountFrameBounds(this, ax, ay, mb, ml, mt, mr, riding);
    const int32_t ey = ay - riding;
    // Another mobile's rectangle lies a pixel up and left of its frame; the player's does not,
    // and takes in the shadow (on the right only) only while the shadow is drawn.
    const bool player = IsPlayer();
    const int32_t shift = player ? 0 : 1;
    left = ax - (mirrored ? w - cx : cx) - shift;
    right = left + w;
    bottom = cy >= 0 ? ey : ey - cy - shift;
    top = ey - cy - h - shift;
    cellShift = right - ax > 22 ? (right - ax + 22) / 44 : 0;
    const bool hidden = (statusFlags & kStatusFlagHidden) != 0;
    if (!HasNoShadow(body) && (!player || (!hidden && !IsDead()))) {
        right += (cy >= 0 ? h + cy : h) >> 1;
        if (!player)
            left -= 20;
    }
    if (mount)
        Unite(*this, {ml, mt, mr, mb});
    if (!GetBodyInfoTable().IsHuman(body))
        return;
    for (int32_t layer = 1; layer < kLastWornLayer; ++layer) {
        if (layer == kSkippedLayer)
            continue;
        const CItem* item = WornItem(this, layer);
        if (!item)
            continue;
        uint16_t itemHue = 0;
        const int32_t a = WornLayerAnimation(this, body, layer, item, itemHue);
        if (a < 0)
            continue;
        if (const AnimationEntry* f = FetchMobileFrame(this, static_cast<uint32_t>(a))) {
            FrameBox b = BoxOf(*f, mirrored, ax, ey - std::abs(riding));
            Unite(*this, b);
        }
    }
}

void CMobile::Draw(const Rect& clip) {
    if (graphic >= 1000)
        return;
    if (IsOnChair()) {
        DrawSeated(this, clip);
        DrawAttachedEffects(this, clip);
        return;
    }
    // Unless drawing through a slice, a creature or a rider of one is drawn down to its foot
    // line only: its slices draw the rows below over the cells in front.
    Rect c = clip;
    const CItem* mountItem = layers[kLayerMount];
    const CMobTypeTable& types = GetBodyInfoTable();
    if (!IsDrawingThroughSlice() &&
        (types.IsCreature(AnimationBodyOf(graphic)) ||
         (mountItem && types.IsCreature(GetMountBody(mountItem->graphic)))))
        c.bottom = std::min(c.bottom, anchorY - GetScrollY());
    if (DrawBody(c))
        DrawAttachedEffects(this, c);
}

bool CMobile::DrawBody(const Rect& clip) {
    const uint32_t body = AnimationBodyOf(graphic);
    const uint16_t base = BaseHue(GetDefRemapSet().body, graphic, hue);
    const bool player = IsPlayer();
    bool fixed = false;
    // A hue that marks the mobile for staff stays on a dead body and its clothes.
    bool exempt = false;
    uint16_t h = base;
    if (!player) {
        if (IsHighlightedMobile(this)) {
            h = static_cast<uint16_t>(::GetNotorietyHue(this));
            fixed = true;
        }
        if (statusFlags & kStatusFlagHidden) {
            h = kGreyHue;
            fixed = true;
        }
        if (const int32_t marked = StaffMarkHue(this, h); marked >= 0) {
            h = static_cast<uint16_t>(marked);
            fixed = exempt = true;
        }
    }
    const bool hidden = (statusFlags & kStatusFlagHidden) != 0;
    const Rect& c = clip;
    const CItem* mountItem = layers[kLayerMount];
    const CMobTypeTable& types = GetBodyInfoTable();
    int32_t ax = 0, ay = 0;
    MobileAnchor(this, ax, ay);
    const bool mirrored = IsMirroredFacing(direction);
    const AnimationEntry* e = FetchMobileFrame(this, body);
    if (!e)
        return false;
    const bool deadRule = PlayerIsDead() || IsDead();
    if (!player && deadRule && !exempt)
        h = kGreyHue;
    if (!HasNoShadow(body) && (!player || (!hidden && !IsDead())))
        DrawAnimationFrameShadow(mirrored, ax, ay, c, e->runs);
    int32_t riding = 0;
    if (mountItem) {
        const MountChoice mount = ChooseMount(this, *mountItem);
        riding = mount.riding;
        if (mount.action != 13) {
            if (const AnimationEntry* m = FetchMountFrame(this, mount)) {
                DrawAnimationFrameShadow(mirrored, ax, ay, c, m->runs);
                const uint16_t mh = fixed ? h : (hidden ? kGreyHue : mount.hue);
                DrawFrame(*m, mirrored, player && hidden ? kGreyHue : mh, ax, ay, c);
            }
            // Every fetch replaces the block of the previous one: the body again.
            e = FetchMobileFrame(this, body);
            if (!e)
                return false;
        }
        h = fixed ? h : base;
        if (!player && deadRule)
            h = kGreyHue;
    }
    DrawFrame(*e, mirrored, player && hidden ? kGreyHue : h, ax, ay - riding, c);
    if (!types.IsHuman(body))
        return true;
    const bool onlyHands =
        player ? (IsDead() || (layers[kLayerHands] && layers[kLayerHands]->graphic == 8270))
               : IsDead();
    const LayerOrder order = WornLayerOrder(direction, UsesOrderB(WornItem(this, 13)));
    const WornLayers worn = ReadWornLayers(layers);
    for (size_t pos = 1; pos < order.size(); ++pos) {
        const int32_t layer = order[pos];
        if (layer == kSkippedLayer || layer == kLayerMount || (onlyHands && layer != kLayerHands) ||
            IsLayerHidden(layer, worn))
            continue;
        const CItem* item = WornItem(this, layer);
        if (!item)
            continue;
        uint16_t itemHue = 0;
        const int32_t a = WornLayerAnimation(this, body, layer, item, itemHue);
        if (a < 0)
            continue;
        const AnimationEntry* f = FetchMobileFrame(this, static_cast<uint32_t>(a));
        if (!f)
            return false;
        uint16_t lh = fixed ? h : itemHue;
        if (player)
            lh = hidden ? kGreyHue : WithPartialHue(itemHue, item);
        else if (deadRule && !exempt)
            lh = kGreyHue;
        else if (lh != kGreyHue)
            lh = WithPartialHue(lh, item);
        DrawFrame(*f, mirrored, lh, ax, ay - riding, c);
    }
    return true;
}

bool IsCorpsePixelHit(CCorpse* corpse, int32_t px, int32_t py) {
    if (!corpse || corpse->amount >= 1000)
        return false;
    const int32_t ax = (corpse->x - corpse->y + GetColumnBias()) * 22 + 1;
    const bool mirrored = IsMirroredFacing(corpse->direction);
    if (const AnimationEntry* e = FetchDeathFrame(corpse->amount, corpse->direction))
        if (AnimationFramePixelHit(px, py, mirrored, ax, corpse->anchorY, e->runs))
            return true;
    if (!GetBodyInfoTable().IsHuman(corpse->amount))
        return false;
    for (int32_t layer = 0; layer < kLastWornLayer; ++layer) {
        const CItem* item = layer == kSkippedLayer ? nullptr : CorpseLayerItem(corpse, layer);
        const int32_t a = item ? GetItemAnimId(item) : -1;
        if (a < 400 || a > 999)
            continue;
        const AnimationEntry* w = FetchDeathFrame(static_cast<uint32_t>(a), corpse->direction);
        if (w && AnimationFramePixelHit(px, py, mirrored, ax, corpse->anchorY, w->runs))
            return true;
    }
    return false;
}

bool IsMobilePixelHit(CMobile* m, int32_t px, int32_t py) {
    if (!m || m->graphic >= 1000)
        return false;
    if (m->IsOnChair())
        return HitTestSeated(m, px, py);
    const uint32_t body = AnimationBodyOf(m->graphic);
    int32_t ax = 0, ay = 0;
    MobileAnchor(m, ax, ay);
    const bool mirrored = IsMirroredFacing(m->direction);
    // The mount and the rider as drawing places them.
    int32_t riding = 0;
    if (const CItem* mountItem = m->layers[kLayerMount]) {
        const MountChoice mount = ChooseMount(m, *mountItem);
        riding = mount.riding;
        const AnimationEntry* me = mount.action != 13 ? FetchMountFrame(m, mount) : nullptr;
        if (me && AnimationFramePixelHit(px, py, mirrored, ax, ay, me->runs))
            return true;
    }
    const int32_t ey = ay - riding;
    if (const AnimationEntry* e = FetchMobileFrame(m, body))
        if (AnimationFramePixelHit(px, py, mirrored, ax, ey, e->runs))
            return true;
    if (!GetBodyInfoTable().IsHuman(body))
        return false;
    const WornLayers worn = ReadWornLayers(m->layers);
    for (int32_t layer = 1; layer < kLastWornLayer; ++layer) {
        const CItem* item = layer == kSkippedLayer ? nullptr : WornItem(m, layer);
        if (!item || IsLayerHidden(layer, worn))
            continue;
        uint16_t itemHue = 0;
        const int32_t a = WornLayerAnimation(m, body, layer, item, itemHue);
        if (a < 0)
            continue;
        const AnimationEntry* f = FetchMobileFrame(m, static_cast<uint32_t>(a));
        if (f && AnimationFramePixelHit(px, py, mirrored, ax, ey, f->runs))
            return true;
    }
    return false;
}

int32_t GetNotorietyHue(const CMobile* mobile) {
    return mobile ? GetNotorietyHue(mobile->GetNotoriety()) : 0;
}

bool IsHairLayerItem(const CStaticItem* object) {
    if (!object)
        return false;
    // The layer byte of an item record is the one that light sources use as their quality.
    const uint8_t layer = GetItemTileData(object->TileGraphic()).lightId;
    return layer == 11 || layer == 16;
}
