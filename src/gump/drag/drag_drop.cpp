// Where the carried item goes on the left release: onto an object or the ground of the world
// view, into a worn container or onto a paperdoll slot, onto a labelled object, into a container
// window or a spellbook; anything else is refused with a sound and the item stays in hand.
#include <array>
#include <cstdlib>
#include <optional>

#include "audio/sound.h"
#include "gfx/world/draw_object.h"
#include "gfx/world/world_grid.h"
#include "gump/core/gump_tree.h"
#include "gump/drag/drag_gump.h"
#include "net/transport/packet_builders.h"
#include "windows/character/items/container_gump.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/world/overlays/name_label_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/static_item.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_packets.h"
#include "world/terrain/land_heights.h"
#include "world/terrain/tile_distance.h"
#include "world/view/world_view_gump.h"

namespace {

constexpr int32_t kRefusalSound = 81;
constexpr uint32_t kTileFlagImpassable = 0x40;
constexpr uint32_t kTileFlagSurface = 0x200;
constexpr uint32_t kNoContainer = 0xFFFFFFFF;
// Sent as both x and y by DropInto, where the request names a container or mobile instead of a
// position.
constexpr uint16_t kInContainer = 0xFFFF;
// Compared on each axis by itself, so the reach is the square of 7 by 7 tiles around the player.
constexpr int32_t kDropReach = 3;
// The player's eyes above its feet, for the line to the drop tile.
constexpr int32_t kEyeHeight = 12;
// The ground under the picture is picked this far up and left of its centre.
constexpr int32_t kGroundPickOffset = 22;

// The height of a land tile's drop: the mean of its right and left corners.
int32_t LandDropHeight(int32_t x, int32_t y) {
    const std::array<int8_t, 4> corners = GetCornerHeights(x, y);
    // The sum is made in int, so two signed bytes cannot overflow it, and the division cuts toward
    // zero: corners 5 and 8 give 6, -5 and -8 give -6.
    return (corners[1] + corners[3]) / 2;
}

// The drop height on the picked object's tile, walking down its cell from it: land gives its
// corner height, a surface its top; an impassable object met first refuses (no value).
std::optional<int32_t> GroundDropHeight(CDrawObject* picked) {
    for (CDrawObject* o = picked; o; o = o->prev) {
        if (o->IsLand()) {
            return LandDropHeight(picked->x, picked->y);
        }
        if (!o->IsGameObject() || o->IsSlice()) {
            continue;
        }
        const uint32_t flags = o->GetTileFlags();
        // The surface flag is tested before the impassable one, so an object with both still takes
        // the item on its top: z 10 with height 6 gives 16.
        if (flags & kTileFlagSurface) {
            const auto* item = static_cast<const CStaticItem*>(o);
            return o->z + GetItemTileData(item->TileGraphic()).height;
        }
        if (flags & kTileFlagImpassable) {
            return std::nullopt;
        }
    }
    // Reached when the walk met neither land nor an object with one of the two flags; the drop
    // then goes to height 0.
    return 0;
}

// Both sides need a nonzero amount and the stackable flag. The target's flags are read for its
// graphic plus increment, while the comparison uses the bare graphics. Only the target's hue is
// normalized here, so the held hue has to be in normalized form already.
bool IsMatchingStack(const CItem& target, const HeldItem& held) {
    return target.amount != 0 &&
           (GetItemTileFlags(static_cast<uint32_t>(target.graphic + target.graphicIncrement)) &
            kTileFlagStackable) &&
           (held.tileFlags & kTileFlagStackable) && held.amount != 0 &&
           target.graphic == held.graphic && NormalizeHue(target.hue) == held.hue;
}

// Null when the paperdoll has no owner or the owner is no mobile; the caller tests for it before
// it uses layers or serial.
CMobile* PaperdollMobile(const CGump* paperdoll) {
    CItem* owner = paperdoll->owner;
    return owner && owner->IsMobile() ? static_cast<CMobile*>(owner) : nullptr;
}

}  // namespace

void PlayDropRefusal() {
    PlaySound(kRefusalSound, 0, 0, 0, 0, 0);
}

// Ends the drag: the gump is deleted here, so a caller must return without touching its members
// again. The height keeps its bit pattern as an unsigned byte, for example -5 goes out as 251.
void CDragGump::SendDrop(uint16_t px, uint16_t py, int8_t pz, uint32_t containerSerial) {
    std::array<uint8_t, 16> buffer{};
    SendWorldPacket(BuildDropPacket(buffer, GetHeldItem().serial, px, py, static_cast<uint8_t>(pz),
                                    containerSerial));
    delete this;
}

void CDragGump::DropInto(uint32_t containerSerial) {
    SendDrop(kInContainer, kInContainer, 0, containerSerial);
}

// True means the release is settled, by a request or by a refusal; false leaves the ground drop to
// the caller. Reach is tested first, so a distant container is refused before its kind matters.
bool CDragGump::DropOnObject(CStaticItem* object) {
    if (!object) {
        return false;
    }
    if (!IsWithinReach(object)) {
        PlayDropRefusal();
        return true;
    }
    // The cast to CItem holds only for objects with a serial, so it stays inside this test.
    if (object->HasSerial()) {
        auto* item = static_cast<CItem*>(object);
        if (item->IsMobile() || item->IsContainer()) {
            DropInto(item->serial);
            return true;
        }
        if (IsMatchingStack(*item, GetHeldItem())) {
            // A merge names the target stack as the container but sends the stack's own position,
            // unlike DropInto.
            SendDrop(static_cast<uint16_t>(item->x), static_cast<uint16_t>(item->y),
                     static_cast<int8_t>(item->z), item->serial);
            return true;
        }
    }
    // What is left goes on to the ground drop only when it is land or has a surface, such as a
    // table top; other objects refuse.
    if (!object->IsLand() && !(object->GetTileFlags() & kTileFlagSurface)) {
        PlayDropRefusal();
        return true;
    }
    return false;
}

void CDragGump::DropOnWorldView(CGump* view, int32_t sx, int32_t sy) {
    view->ScreenToLocal(sx, sy);
    // After a true answer this gump may be gone, so nothing below may run; width and height are
    // read only after false.
    if (DropOnObject(ObjectAtScreenPoint(sx, sy, 0))) {
        return;
    }
    // The ground is picked under the picture rather than the pointer: a picture of 60 by 50 shifts
    // the point by 30 - 22 = 8 and 25 - 22 = 3.
    CDrawObject* picked = PickWorldObject(sx + width / 2 - kGroundPickOffset,
                                          sy + height / 2 - kGroundPickOffset, false, false);
    if (!picked || !g_Player) {
        return;
    }
    const int32_t tx = picked->x, ty = picked->y;
    const bool near =
        std::abs(tx - g_Player->x) <= kDropReach && std::abs(ty - g_Player->y) <= kDropReach;
    // The distance is tested first, so the line is traced only for tiles within reach. It starts
    // at eye height: a player at z 20 looks from 32.
    if (!near || !IsLineClear(MapPoint{g_Player->x, g_Player->y}, g_Player->z + kEyeHeight,
                              MapPoint{static_cast<int16_t>(tx), static_cast<int16_t>(ty)}, 0,
                              kTileFlagImpassable)) {
        PlayDropRefusal();
        return;
    }
    const std::optional<int32_t> z = GroundDropHeight(picked);
    if (!z) {
        PlayDropRefusal();
        return;
    }
    SendDrop(static_cast<uint16_t>(tx), static_cast<uint16_t>(ty), static_cast<int8_t>(*z),
             kNoContainer);
}

void CDragGump::DropOnPaperdoll(CPaperdollGump* paperdoll, int32_t sx, int32_t sy) {
    CMobile* mobile = PaperdollMobile(paperdoll);
    paperdoll->ScreenToLocal(sx, sy);
    // The answer may lie outside the layer table, so it is range-checked before it becomes an
    // index.
    const int32_t layer = paperdoll->LayerAt(sx, sy, true);
    if (mobile && layer >= 0 && layer < kLayerCount) {
        CItem* worn = mobile->layers[static_cast<size_t>(layer)];
        // A worn container takes the item before wearing is considered, so a release on a backpack
        // puts the item inside it.
        if (worn && worn->IsContainer()) {
            Unhighlight();
            DropInto(worn->serial);
            return;
        }
    }
    // The last mouse move set this pointer only if the item was wearable and its layer free, so
    // the match stands for both tests, and wearLayer comes from that same move.
    if (mobile && paperdoll == highlightedPaperdoll) {
        Unhighlight();
        std::array<uint8_t, 16> buffer{};
        SendWorldPacket(BuildWearItemPacket(buffer, GetHeldItem().serial,
                                            static_cast<uint8_t>(wearLayer), mobile->serial));
        delete this;
    }
}

void CDragGump::DropOnContainerGump(CGump* target, int32_t sx, int32_t sy) {
    target->ScreenToLocal(sx, sy);
    // The owner is tested for null before the reach check uses it. The window handles the drop at
    // the local point, and its true answer ends the drag; every other outcome is a refusal.
    if (target->owner && IsWithinReach(target->owner) &&
        static_cast<CContainerGump*>(target)->DropDraggedItem(sx, sy)) {
        delete this;
        return;
    }
    PlayDropRefusal();
}

void CDragGump::OnLButtonUp(int32_t px, int32_t py) {
    LocalToScreen(px, py);
    // This gump is left out of the search because its picture lies under the pointer and would be
    // found first.
    CGump* target = FindGumpAt(px, py, this, true);
    if (!target || !target->AcceptsDrop()) {
        return;
    }
    const HeldItem& held = GetHeldItem();
    // A thing without a server serial never causes a request: a release over an object or ground
    // of the world view just ends the drag, and elsewhere it stays in hand.
    if (held.serial == kNotServerItem) {
        if (target->IsWorldViewGump()) {
            int32_t lx = px, ly = py;
            target->ScreenToLocal(lx, ly);
            if (ObjectAtScreenPoint(lx, ly, 0) ||
                PickWorldObject(lx + width / 2 - kGroundPickOffset,
                                ly + height / 2 - kGroundPickOffset, false, false)) {
                delete this;
            }
        }
        return;
    }
    if (target->IsWorldViewGump()) {
        DropOnWorldView(target, px, py);
    } else if (target->IsPaperdollGump()) {
        DropOnPaperdoll(static_cast<CPaperdollGump*>(target), px, py);
    } else if (target->IsNameLabelGump()) {
        DropOnObject(FindObjectBySerial(static_cast<CNameLabelGump*>(target)->labelledSerial));
    } else if (target->IsContainerGump()) {
        DropOnContainerGump(target, px, py);
    } else if (target->IsSpellbookGump() && IsSpellScrollGraphic(held.graphic) && target->owner) {
        DropInto(target->owner->serial);
    } else {
        PlayDropRefusal();
    }
}
