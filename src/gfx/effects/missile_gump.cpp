/*
 * Builds, steps and ends graphic effects: bolts that fly to a tile or after an object, animations
 * fixed at a place or carried by a mobile, and lightning. The factory methods return an effect
 * that the caller still has to link, and Update then moves it, changes its graphic and decides
 * when it is over. A bolt keeps two positions that advance together: the screen point says where
 * the sprite is drawn, the exact tile of its draw item where it is sorted. Effects delete
 * themselves, and the destructor undoes the ties to draw item, mobile and sequence.
 */
#include "gfx/effects/missile_gump.h"

#include <cmath>
#include <cstdlib>

#include "app/data/anim_data.h"
#include "app/report/memory.h"
#include "gfx/effects/effect_draw_item.h"
#include "gfx/effects/effect_sequence.h"
#include "gfx/effects/rotated_art.h"
#include "gfx/world/world_grid.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_system.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/tile_data.h"

namespace {

// In screen pixels, tested on each axis separately.
constexpr int32_t kArrivalRange = 24;
constexpr uint16_t kObjectExplosion = 14027;
constexpr uint16_t kLocationExplosion = 14001;
constexpr uint16_t kLightningFirst = 20000;
constexpr uint16_t kLightningLast = 20009;

// One tile along x goes 22 pixels right and 22 down, one along y 22 left and 22 down, and each
// unit of z lifts by 4. Tile (100, 98) at height 5 has y = 198 * 22 - 20 = 4336 before the scroll
// is taken off.
double TileScreenX(int32_t x, int32_t y) {
    return (x - y + GetColumnBias()) * 22 - GetScrollX();
}
double TileScreenY(int32_t x, int32_t y, int32_t z) {
    return (x + y) * 22 - 4 * z - GetScrollY();
}
// The centre of the object's rectangle, which is in world pixels: edges 100 and 144 with a scroll
// of 20 give 122 - 20 = 102. It relies on the bounds last computed for the object.
void ObjectScreenPoint(const CDrawObject& o, double& sx, double& sy) {
    sx = ((o.left + o.right) >> 1) - GetScrollX();
    sy = ((o.top + o.bottom) >> 1) - GetScrollY();
}

CItem* FindTarget(uint32_t serial) {
    return serial ? FindObjectBySerial(serial) : nullptr;
}

}  // namespace

EffectEnd TileEnd(int32_t x, int32_t y, int32_t z) {
    return EffectEnd{0, x, y, z};
}

// An object without a serial is reduced to its tile, so a bolt aimed at it flies to that place and
// does not follow.
EffectEnd ObjectEnd(const CStaticItem* object) {
    if (!object) {
        return EffectEnd{};
    }
    const uint32_t serial = object->IsGameObject() ? static_cast<const CItem*>(object)->serial : 0;
    return EffectEnd{serial, object->x, object->y, object->z};
}

CMissileGump::CMissileGump() {
    debugName = "missile gump";
}

CMissileGump::~CMissileGump() {
    if (drawItem) {
        // Both links are cut before the delete, so the item's destructor does not reach back into
        // an effect that is being destroyed.
        CEffectDrawItem* item = drawItem;
        drawItem = nullptr;
        item->owner = nullptr;
        delete item;
    }
    if (onMobile) {
        if (CMobile* mobile = GetAttachedMobile()) {
            // The effect leaves the mobile's list before the mobile re-enters the grid, so that
            // the mobile's rectangle no longer takes the effect in.
            Detach(mobile);
            mobile->RemoveFromGrid();
            owner = nullptr;
            mobile->InsertIntoGrid();
        }
    }
    if (sequence) {
        // Next may start other effects or delete the sequence, whose destructor looks for effects
        // that point to it; the pointer is cleared first and this is the last step.
        CEffectSequence* s = sequence;
        sequence = nullptr;
        s->Next();
    }
}

void CMissileGump::Detach(CMobile* mobile) {
    // Walking the links instead of the effects makes the head of the list no special case.
    for (CMissileGump** link = &mobile->attachedEffects; *link; link = &(*link)->nextAttached) {
        if (*link == this) {
            *link = nextAttached;
            break;
        }
    }
    nextAttached = nullptr;
}

// Finds the mobile by serial each time instead of keeping a pointer, so a mobile that has vanished
// gives null.
CMobile* CMissileGump::GetAttachedMobile() const {
    CItem* o = onMobile ? FindTarget(targetSerial) : nullptr;
    return o && o->IsMobile() ? static_cast<CMobile*>(o) : nullptr;
}

// Sets frameOrLast in one of two meanings: the index of the current frame when the graphic has
// animation data, otherwise the last graphic of the cycle. Only the animated case sets frameDelay
// here; AtLocation and OnMobile set it for the other.
void CMissileGump::SetUpCycle(uint16_t graphic, bool fixedDirection) {
    const AnimDataSlot& slot = GetAnimDataSlot(graphic);
    baseGraphic = graphic;
    if (slot.frameCount != 0) {
        animated = true;
        frameDelay = slot.startDelay;
        frameOrLast = 0;
        currentGraphic = static_cast<uint16_t>(graphic + slot.frameOffsets[0]);
        return;
    }
    animated = false;
    currentGraphic = graphic;
    // A quality of 0 means a one-graphic cycle (never below the base).
    const uint8_t quality = GetItemTileData(graphic).lightId;
    // Graphic 100 with quality 5 cycles through 100 to 104. A fixed direction keeps the one
    // graphic.
    frameOrLast =
        fixedDirection || quality == 0 ? graphic : static_cast<uint16_t>(graphic + quality - 1);
}

void CMissileGump::SetScreenPoint(double sx, double sy) {
    // The fractions are kept because steps are seldom whole: a step of 9.6 added to the truncated
    // point would lose 0.6 each time.
    preciseX = sx;
    preciseY = sy;
    x = static_cast<int32_t>(sx);
    y = static_cast<int32_t>(sy);
}

// Sets the steps for one update from the present point to the target. With an offset of (60, 80)
// the length is 100, and a speedFactor of 16 gives a fraction of 0.16 and steps of 9.6 and 12.8; a
// target 5 tiles away is then approached by 0.8 tiles.
void CMissileGump::AimAtObject() {
    const double dx = targetX - preciseX, dy = targetY - preciseY;
    const double length = std::sqrt(dx * dx + dy * dy);
    // The draw item covers the same fraction of its tile distance as the sprite of its screen
    // distance; a target on the source (or the same screen point) needs no steps.
    const double fraction = length > 0 ? speedFactor / length : 0;
    stepX = dx * fraction;
    stepY = dy * fraction;
    if (drawItem) {
        drawItem->stepX = (targetTileX - drawItem->tileX) * fraction;
        drawItem->stepY = (targetTileY - drawItem->tileY) * fraction;
        drawItem->stepZ = (targetTileZ - drawItem->tileZ) * fraction;
    }
    if (rotates) {
        angle = static_cast<uint8_t>(AngleToIndex(std::atan2(stepY, stepX)) - 128);
    }
}

CMissileGump* CMissileGump::Moving(const EffectEnd& from, const EffectEnd& to, uint16_t graphic,
                                   int32_t speed, bool fixedDirection, bool explode, uint32_t hue,
                                   uint32_t renderMode) {
    auto* e = new CMissileGump();
    e->hue = hue;
    e->renderMode = renderMode;
    e->explode = explode;
    e->rotates = !fixedDirection;
    // Pixels per update when following an object: speed 5 gives 16.
    e->speedFactor = static_cast<uint8_t>((speed + 3) * 2);
    e->SetUpCycle(graphic, fixedDirection);
    EffectEnd source = from, target = to;
    double sx = TileScreenX(source.x, source.y),
           sy = TileScreenY(source.x, source.y, source.z) + 43;
    // A live object overrides the given tile; when it is gone, the tile stands in for it.
    if (CItem* o = FindTarget(from.serial)) {
        ObjectScreenPoint(*o, sx, sy);
        source = ObjectEnd(o);
    }
    e->SetScreenPoint(sx, sy);
    e->drawItem = new CEffectDrawItem(e, source.x, source.y, source.z);
    CItem* targetObject = FindTarget(to.serial);
    if (targetObject) {
        target = ObjectEnd(targetObject);
    }
    e->targetTileX = target.x;
    e->targetTileY = target.y;
    e->targetTileZ = target.z;
    if (targetObject) {
        e->targetSerial = to.serial;
        double tx = 0, ty = 0;
        ObjectScreenPoint(*targetObject, tx, ty);
        e->targetX = static_cast<int32_t>(tx);
        e->targetY = static_cast<int32_t>(ty);
        e->AimAtObject();
    } else {
        e->targetX = static_cast<int32_t>(TileScreenX(target.x, target.y));
        // The sprite's bottom edge lies on the effect's point, so the 43 puts it that many pixels
        // below the tile's own point.
        e->targetY = static_cast<int32_t>(TileScreenY(target.x, target.y, target.z) + 43);
        const double dx = e->targetX - sx, dy = e->targetY - sy;
        // A flight to a place has a fixed number of steps. Over 100 pixels at speed 5, n is 100 /
        // 20 = 5 and the counter 6, so the effect takes five steps to the target and ends on the
        // sixth update.
        const int32_t n = static_cast<int32_t>(std::sqrt(dx * dx + dy * dy)) / (speed * 2 + 10);
        e->counter = static_cast<uint8_t>(n + 1);
        // Nearer than one step: no movement, the first tick ends the effect at its target.
        if (n > 0) {
            e->stepX = dx / n;
            e->stepY = dy / n;
            e->drawItem->stepX = static_cast<double>(target.x - source.x) / n;
            e->drawItem->stepY = static_cast<double>(target.y - source.y) / n;
            e->drawItem->stepZ = static_cast<double>(target.z - source.z) / n;
        }
        if (e->rotates) {
            e->angle = static_cast<uint8_t>(AngleToIndex(std::atan2(e->stepY, e->stepX)) - 128);
        }
    }
    // The item's bounds depend on the graphic, screen point and angle, so it enters the grid only
    // after all three are set.
    e->drawItem->InsertIntoGrid();
    return e;
}

CMissileGump* CMissileGump::AtLocation(int32_t tx, int32_t ty, int32_t tz, uint16_t graphic,
                                       int32_t speed, int32_t lifetime, bool reverse, bool pingPong,
                                       uint32_t hue, uint32_t renderMode) {
    auto* e = new CMissileGump();
    e->hue = hue;
    e->renderMode = renderMode;
    e->fixed = true;
    e->counter = static_cast<uint8_t>(lifetime);
    e->SetUpCycle(graphic, false);
    // Animation data brings its own delay and wins over the speed. Without it, speed 10 changes
    // the graphic on every update and speed 7 on every fourth.
    if (!e->animated) {
        // A byte: speeds above 11 wrap to long delays.
        e->frameDelay = static_cast<uint8_t>(11 - speed);
    }
    e->reverse = reverse;
    e->pingPong = pingPong;
    e->targetTileX = tx;
    e->targetTileY = ty;
    e->targetTileZ = tz;
    e->SetScreenPoint(TileScreenX(tx, ty), TileScreenY(tx, ty, tz) + 43);
    e->drawItem = new CEffectDrawItem(e, tx, ty, tz);
    e->drawItem->InsertIntoGrid();
    return e;
}

// Creates no draw item: the effect hangs in the mobile's list, and Update redraws the mobile in
// its place. Null without a mobile.
CMissileGump* CMissileGump::OnMobile(CMobile* mobile, uint16_t graphic, int32_t speed,
                                     int32_t lifetime, bool reverse, bool pingPong, uint32_t hue,
                                     uint32_t renderMode) {
    if (!mobile) {
        return nullptr;
    }
    auto* e = new CMissileGump();
    e->hue = hue;
    e->renderMode = renderMode;
    e->fixed = true;
    e->onMobile = true;
    e->counter = static_cast<uint8_t>(lifetime);
    e->SetUpCycle(graphic, false);
    if (!e->animated) {
        e->frameDelay = static_cast<uint8_t>(11 - speed);
    }
    e->reverse = reverse;
    e->pingPong = pingPong;
    e->targetSerial = mobile->serial;
    e->owner = mobile;
    e->targetTileX = mobile->x;
    e->targetTileY = mobile->y;
    e->targetTileZ = mobile->z;
    e->SetScreenPoint(TileScreenX(mobile->x, mobile->y),
                      TileScreenY(mobile->x, mobile->y, mobile->z) + 43);
    // Added at the tail, so the list stays in order of creation.
    CMissileGump** last = &mobile->attachedEffects;
    while (*last) {
        last = &(*last)->nextAttached;
    }
    *last = e;
    // Drawn from now on with the mobile, whose rectangle grows to take it in.
    if (mobile->inGrid) {
        mobile->RemoveFromGrid();
        mobile->InsertIntoGrid();
    }
    return e;
}

CMissileGump* CMissileGump::WeatherLightning(int32_t tx, int32_t ty, int32_t tz) {
    auto* e = new CMissileGump();
    e->fixed = true;
    e->random = true;
    // Lives for six updates, each of which picks a graphic at random from the ten.
    e->counter = 6;
    e->frameDelay = 1;
    e->baseGraphic = kLightningFirst;
    e->frameOrLast = kLightningLast;
    e->currentGraphic = static_cast<uint16_t>(kLightningFirst + RandomBelow(10));
    e->targetTileX = tx;
    e->targetTileY = ty;
    e->targetTileZ = tz;
    // No 43 pixels here, unlike the other effects: the bolt's bottom edge ends at the tile's own
    // point.
    e->SetScreenPoint(TileScreenX(tx, ty), TileScreenY(tx, ty, tz));
    e->drawItem = new CEffectDrawItem(e, tx, ty, tz);
    e->drawItem->InsertIntoGrid();
    return e;
}

CMissileGump* CMissileGump::Lightning(const CStaticItem* object, uint32_t hue,
                                      uint32_t renderMode) {
    if (!object) {
        return nullptr;
    }
    CMissileGump* e = WeatherLightning(object->x, object->y, object->z);
    e->hue = hue;
    e->renderMode = renderMode;
    return e;
}

// Deletes the effect, with or without an explosion, so the caller must return at once. The
// explosion is an effect of its own that no sequence waits for: the delete already lets the
// sequence go on.
void CMissileGump::Arrive(uint16_t explosion, int32_t z, int32_t lifetime) {
    if (explode) {
        AtLocation(targetTileX, targetTileY, z, explosion, 10, lifetime, false, false, hue,
                   renderMode)
            ->Link(nullptr);
    }
    delete this;
}

void CMissileGump::StepFrame() {
    // A delay of 0 acts like 1: the graphic changes on every call.
    if (++frameTicks < frameDelay) {
        return;
    }
    frameTicks = 0;
    if (animated) {
        const AnimDataSlot& slot = GetAnimDataSlot(baseGraphic);
        // Four frames run 0, 1, 2, 3, 0. The start delay held only for the first frame; from now
        // on the interval applies.
        frameOrLast =
            static_cast<uint16_t>(frameOrLast + 1 >= slot.frameCount ? 0 : frameOrLast + 1);
        frameDelay = slot.frameInterval;
        currentGraphic = static_cast<uint16_t>(baseGraphic + slot.frameOffsets[frameOrLast & 63]);
    } else if (random) {
        currentGraphic =
            static_cast<uint16_t>(baseGraphic + RandomBelow(frameOrLast - baseGraphic + 1));
    } else if (reverse) {
        // Going back and forth shows each end once per turn: 100, 101, 102, 101, 100, 101. The min
        // and max keep a cycle of one graphic from leaving its range.
        if (currentGraphic <= baseGraphic) {
            if (pingPong) {
                reverse = false;
                currentGraphic =
                    static_cast<uint16_t>(std::min<int32_t>(baseGraphic + 1, frameOrLast));
            } else {
                currentGraphic = frameOrLast;
            }
        } else {
            --currentGraphic;
        }
    } else if (currentGraphic >= frameOrLast) {
        if (pingPong) {
            reverse = true;
            currentGraphic = static_cast<uint16_t>(std::max<int32_t>(frameOrLast - 1, baseGraphic));
        } else {
            currentGraphic = baseGraphic;
        }
    } else {
        ++currentGraphic;
    }
}

// The order matters: a bolt first arrives or moves, then an effect that lost its item or mobile is
// dropped, and only then do the graphic and the lifetime advance. Each branch that deletes the
// effect returns directly.
void CMissileGump::Update() {
    if (drawItem && !fixed) {
        if (targetSerial) {
            CItem* target = FindTarget(targetSerial);
            if (!target) {
                // The target is gone: the effect ends where it was last seen.
                Arrive(kObjectExplosion, targetTileZ + 1, 9);
                return;
            }
            // The aim is renewed only when the target's x or y changes; in between the steps stay
            // constant.
            if (target->x != targetTileX || target->y != targetTileY) {
                targetTileX = target->x;
                targetTileY = target->y;
                targetTileZ = target->z;
                double tx = 0, ty = 0;
                ObjectScreenPoint(*target, tx, ty);
                targetX = static_cast<int32_t>(tx);
                targetY = static_cast<int32_t>(ty);
                AimAtObject();
            }
            // Within reach, or a step so long that it went past (it would fly on for ever).
            const bool passed = (targetX - preciseX) * stepX + (targetY - preciseY) * stepY <= 0;
            // The product of remaining way and step is positive while the target lies ahead: 30
            // pixels left at a step of 16 gives 480, 2 pixels past it gives -32. Zero steps give
            // 0, so a bolt that starts on its target ends here instead of hanging still.
            if (passed || (std::abs(targetX - x) <= kArrivalRange &&
                           std::abs(targetY - y) <= kArrivalRange)) {
                Arrive(kObjectExplosion, targetTileZ + 1, 9);
                return;
            }
            SetScreenPoint(preciseX + stepX, preciseY + stepY);
        } else {
            SetScreenPoint(preciseX + stepX, preciseY + stepY);
            if (--counter == 0) {
                Arrive(kLocationExplosion, targetTileZ, 13);
                return;
            }
        }
    }
    // The draw item clears this pointer when something else deletes it, and the effect then has
    // nothing left to draw. Effects on a mobile never had one.
    if (!drawItem && !(fixed && onMobile)) {
        delete this;
        return;
    }
    CMobile* mobile = onMobile ? GetAttachedMobile() : nullptr;
    if (onMobile && !mobile) {
        delete this;
        return;
    }
    const uint16_t before = currentGraphic;
    StepFrame();
    if (fixed) {
        if (--counter == 0) {
            delete this;
            return;
        }
        // A fixed effect looks the same until its graphic changes, so the grid is left alone until
        // then.
        if (currentGraphic == before) {
            return;
        }
        if (drawItem) {
            drawItem->MoveToTile();
        } else {
            mobile->RemoveFromGrid();
            mobile->InsertIntoGrid();
        }
        return;
    }
    // The exact tile keeps its fractions, and MoveToTile cuts them off to sort the sprite among
    // the objects it is passing.
    drawItem->tileX += drawItem->stepX;
    drawItem->tileY += drawItem->stepY;
    drawItem->tileZ += drawItem->stepZ;
    drawItem->MoveToTile();
}

void DeleteEffectsOnMobile(CMobile* mobile) {
    // The head is read afresh each time, since a delete can advance a sequence that attaches
    // another effect to this mobile.
    while (CMissileGump* effect = mobile->attachedEffects) {
        // The mobile may be dying: the effect must not touch it on the way out.
        mobile->attachedEffects = effect->nextAttached;
        effect->nextAttached = nullptr;
        // With this cleared, the destructor skips its search for the mobile and does not put it
        // back into the grid.
        effect->onMobile = false;
        effect->owner = nullptr;
        delete effect;
    }
}
