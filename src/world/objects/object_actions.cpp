/*
 * Handles use, lift, naming and picking of world objects, with two file-wide records as its state:
 * the held item and the last object used. A lift runs in a fixed order: the tests, a copy of the
 * object into the held record, the object's destruction, then the request and the drag gump. The
 * later steps therefore work from the record and not from the object. Use takes one of three paths
 * by the object's kind: raise an open map window, begin a scroll cast, or ask the server.
 */
#include "world/objects/object_actions.h"

#include <array>

#include "app/language/language.h"
#include "gfx/world/world_grid.h"
#include "gump/core/gump.h"
#include "gump/core/gump_factory.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "gump/drag_gump.h"
#include "net/transport/packet_builders.h"
#include "platform/input_state.h"
#include "world/actions/spells.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/tiledata_name.h"
#include "world/objects/world_packets.h"
#include "world/speech/system_message.h"
#include "world/terrain/tile_distance.h"
#include "world/view/target_lists.h"
#include "world/view/world_view_gump.h"

namespace {

HeldItem g_held;
LastUsedObject g_lastUsed;

// The kind of scroll a graphic casts as, -1 for none.
int32_t ScrollKind(uint16_t graphic) {
    // Kind 0 is a real kind, so callers test for >= 0 rather than non-zero: 3833 gives 0, 3828
    // gives 1 and 3831 gives 2.
    switch (graphic) {
        case 899:
        case 3831:
        case 3832:
            return 2;
        case 3827:
        case 3828:
            return 1;
        case 3829:
        case 3830:
        case 3833:
            return 0;
        default:
            return -1;
    }
}

void SendUse(uint32_t serial) {
    std::array<uint8_t, 8> buffer{};
    SendWorldPacket(BuildUsePacket(buffer, serial));
}

}  // namespace

const HeldItem& GetHeldItem() {
    return g_held;
}

void ClearHeldItem() {
    g_held = HeldItem{};
}

void ClearHeldFlag() {
    g_held.held = false;
}

const LastUsedObject& GetLastUsedObject() {
    return g_lastUsed;
}

bool IsWithinReach(const CStaticItem* object) {
    // The cheap range test comes first, so the line of sight is traced for near objects alone.
    if (!object->IsInRangeOfView(3)) {
        return false;
    }
    const CStaticItem* from = object;
    // A worn or contained item is traced from its outermost holder, whose x, y and z are the ones
    // that lie in the world. The cast is valid because objects with a serial are CItems.
    if (object->HasSerial()) {
        from = static_cast<const CItem*>(object)->Outermost();
    }
    if (!g_Player) {
        return true;
    }
    // The line ends 12 units above the player's z, not at the feet: with the player at z 5 it runs
    // to z 17.
    return IsLineClear(MapPoint{from->x, from->y}, from->z, MapPoint{g_Player->x, g_Player->y},
                       g_Player->z + 12, kTileFlagLineOfSight);
}

void UseObject(CItem* object) {
    if (!object || !object->ReleaseWithCell()) {
        return;
    }
    // Recorded before the branches below, so raising a map window or starting a scroll cast counts
    // as the last use too.
    g_lastUsed = {object->serial, object->graphic};
    if (object->IsMapItem()) {
        if (CGump* open = FindGumpForOwner(object, false, false, GetTopLevelGumps(), false)) {
            open->BringToFront(false);
        } else {
            SendUse(object->serial);
        }
        return;
    }
    const int32_t kind = ScrollKind(object->graphic);
    if (kind >= 0) {
        BeginScrollCast("scroll", kind, object);
    } else {
        SendUse(object->serial);
    }
}

bool PickUpObject(CItem* object, uint16_t amount) {
    if (!object) {
        return false;
    }
    const int32_t category = TargetLists::CategoryOf(object);
    if (category != -1) {
        TargetLists::Remove(object->serial, category);
    }
    if (!IsWithinReach(object)) {
        return false;
    }
    // A stack needs both the tile flag and an amount above 1. With 20 pieces and amount 0, the
    // picker opens and nothing is lifted yet; with Shift down all 20 are lifted, and a non-zero
    // amount skips the picker.
    const bool stack = (object->GetTileFlags() & kTileFlagStackable) && object->amount > 1;
    if (amount == 0 && stack && !platform::IsKeyDown(platform::kVkShift)) {
        if (CGump* picker = OpenGump(object, 49, nullptr, false, false)) {
            picker->dragAnchorX = picker->width / 2;
            picker->dragAnchorY = picker->height / 2;
            SetCapturedGump(picker);
        }
        return false;
    }
    DestroyDragGump();
    // The reset matters because the container, wearer and layer are filled conditionally below;
    // without it an item lifted from the ground would keep those of the previous lift.
    g_held = HeldItem{};
    g_held.x = object->x;
    g_held.y = object->y;
    g_held.z = object->z;
    g_held.graphic = object->graphic;
    g_held.displayGraphic = object->displayGraphic;
    g_held.statusFlags = object->statusFlags;
    g_held.graphicIncrement = object->graphicIncrement;
    g_held.serial = object->serial;
    g_held.hue = NormalizeHue(object->hue);
    g_held.drawHue = NormalizeHue(object->drawHue);
    g_held.amount = amount != 0 ? amount : object->amount;
    g_held.tileFlags = object->GetTileFlags();
    // One of the two serials is set for an item with a parent: the wearer if it is equipped, else
    // the container. Both stay 0 for an item on the ground.
    if (CItem* parent = object->container) {
        if (object->IsEquipped()) {
            g_held.wearerSerial = parent->serial;
            g_held.layer = object->layer;
        } else {
            g_held.containerSerial = parent->serial;
        }
    }
    // The object must not be touched after this call, which is why the packet is built from the
    // record.
    object->Destroy();
    ClearWorldViewPressedObject();
    g_held.held = true;
    std::array<uint8_t, 8> buffer{};
    SendWorldPacket(BuildPickUpPacket(buffer, g_held.serial, g_held.amount));
    CreateDragGump();
    return true;
}

void ShowStaticItemName(CStaticItem* object) {
    if (!object || object->overheadText || object->ReleaseWithCell()) {
        return;
    }
    ShowWideTextOverObject(object, GetItemDisplayName(*object), 995, 3, GetLanguageCode(), nullptr);
}

CStaticItem* ObjectAtScreenPoint(int32_t x, int32_t y, int32_t secondPass) {
    // The second pick runs only when the first finds nothing. A first hit that is no game object
    // gives null without another try.
    CDrawObject* picked = PickWorldObject(x, y);
    if (!picked && secondPass) {
        picked = PickWorldObject(x, y, true);
    }
    return picked && picked->IsGameObject() ? static_cast<CStaticItem*>(picked) : nullptr;
}
