/*
 * Turns server records into live objects and removes them again. A record's coordinates are first
 * moved to the near side of the map's wrap seam, then the object is found by serial or made by
 * class, updated, placed and checked against the update range. On the tick, ranged components are
 * placed or detached first, then a snapshot of the objects is walked for range and upkeep.
 * Destroying one object can destroy others, so pointers held across a Destroy are checked again or
 * read afresh from a list head.
 */
#include "world/objects/world_objects.h"

#include <cassert>
#include <string>
#include <vector>

#include "app/data/anim_data.h"
#include "app/data/facets.h"
#include "app/report/memory.h"
#include "gump/core/gump_system.h"
#include "windows/character/bars/status_gump.h"
#include "windows/world/trade/shop_gump.h"
#include "world/actions/spells.h"
#include "world/houses/multi_components.h"
#include "world/movement/pathfinder.h"
#include "world/objects/item_pools.h"
#include "world/objects/overhead_texts.h"
#include "world/objects/player_mobile.h"
#include "world/objects/tile_data.h"
#include "world/objects/world_lists.h"
#include "world/speech/system_message.h"
#include "world/terrain/land_heights.h"
#include "world/view/target_lists.h"

namespace {

// Within this many tiles of the wrap seam an object is moved to the near side of it.
constexpr int32_t kWrapMargin = 18;
constexpr int32_t kRangedComponentRange = 18;

bool g_fullTeardown = false;

// The open buy windows of a vendor that follow its stock; while a good of the stock is replaced
// they are held, so that they hear of the good once, when its new record lies in place.
std::vector<CShopGump*> HoldVendorShops(const CItem* vendor) {
    // Windows already in a transaction are left out, so the list holds just those whose flag was
    // raised here, and the caller can lower it without ending a transaction it did not start.
    std::vector<CShopGump*> held;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        auto* shop = g->IsShopGump() ? static_cast<CShopGump*>(g) : nullptr;
        if (shop && shop->owner == vendor && !shop->sellList && !shop->transactionPending) {
            shop->transactionPending = true;
            held.push_back(shop);
        }
    }
    return held;
}

// The snapshot the upkeep walks, so that objects may go while it runs.
std::vector<CItem*>& UpkeepSnapshot() {
    // Static, so the buffer's capacity is kept from one tick to the next.
    static std::vector<CItem*> snapshot;
    return snapshot;
}

// Moves a value across the seam only when the centre is near one edge and the value near the
// other. With size 1000, centre 5 and value 990 give -10, and centre 990 and value 4 give 1004;
// distances to the centre then come out as 15 and 14 instead of almost the whole map.
int32_t WrapCoordinate(int32_t value, int32_t centre, int32_t size) {
    if (centre < kWrapMargin && value > size - kWrapMargin) {
        return value - size;
    }
    if (centre >= size - kWrapMargin && value <= kWrapMargin) {
        return value + size;
    }
    return value;
}

// x takes the low 16 bits and y the high ones. The mask keeps the sign bits of a negative x out of
// y: x -10 and y 5 pack to 0x0005FFF6.
uint32_t PackXY(int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) << 16);
}

// The player follows the mobile: it walks after it once it is more than 3 tiles away.
void FollowMobile(CMobile* mobile) {
    CPlayerMobile* player = g_Player;
    if (!player || !player->following || player->followedSerial != mobile->serial ||
        mobile->IsInRangeOfView(3)) {
        return;
    }
    // The path aims at the last queued step, where the mobile is heading, not at where it stands
    // now. The old path is cancelled first, so the player stops following it even when no new one
    // is found.
    const MobileStep goal = mobile->LastQueuedPosition();
    CancelPath();
    if (!StartPath(player->x, player->y, player->z, goal.x, goal.y, goal.z, 100, 1)) {
        ShowSystemMessage(0, 3, "Can't get there (follow)");
    }
}

// Destroys the objects the snapshot holds that are still alive and outside the update range,
// running the mobiles' upkeep on the others when asked. A destroyed object takes what it holds
// with it, so the snapshot is checked against the live objects after every destruction.
void RangeAndUpkeepPass(bool upkeep) {
    std::vector<CItem*>& snapshot = UpkeepSnapshot();
    snapshot.clear();
    for (CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
        snapshot.push_back(o);
    }
    const uint64_t destroyedBefore = GetDestroyedObjectCount();
    for (CItem* o : snapshot) {
        // While the count is unchanged the snapshot is still whole and the lookup is skipped.
        // After the first destruction each pointer must pass IsValidObject before it is
        // dereferenced, so this test has to stay ahead of the magic and alive checks.
        if (GetDestroyedObjectCount() != destroyedBefore && !IsValidObject(o)) {
            continue;
        }
        assert(o->GetMagic() == kLiveObjectMagic);
        if (!o->alive) {
            continue;
        }
        // What lies in a container is not measured by itself; it goes when its container is
        // destroyed.
        if (!o->container && !o->IsInUpdateRange()) {
            o->Destroy();
            continue;
        }
        if (!upkeep || !o->IsMobile()) {
            continue;
        }
        // The player gets its upkeep even with a container set, while other mobiles inside one are
        // skipped.
        if (o->IsPlayer()) {
            static_cast<CPlayerMobile*>(o)->PlayerUpkeep();
        } else if (!o->container) {
            static_cast<CMobile*>(o)->Upkeep();
        }
    }
    snapshot.clear();
}

void UpdateRangedComponents() {
    CRangedList& ranged = GetWorldLists().ranged;
    // The walk reads rangedNext after placing or detaching, so neither call may take the object
    // off the ranged list. A detached component keeps its x, y and z, which is how it returns to
    // the same spot.
    for (CStaticItem* o = ranged.head; o; o = o->rangedNext) {
        const bool near = o->IsInRangeOfView(kRangedComponentRange);
        if (near && o->detached) {
            o->PlaceInWorld(PackXY(o->x, o->y), o->z);
        } else if (!near && !o->detached) {
            o->DetachFromWorld();
        }
    }
}

}  // namespace

void InitWorldObjects() {
    ClearWorldLists();
    ClearDyingMobiles();
    LoadTiledata();
}

void FreeWorldObjectTables() {
    FreeTiledata();
    FreeObjectPools();
}

// The order of the tests decides when several hold: a corpse is recognised before any tile flag is
// read, and a spellbook whose graphic also has the container flag becomes a CSpellbookItem.
CItem* CreateObjectByClassRule(uint32_t serial, uint32_t graphic, int32_t increment) {
    if (!(serial & kItemSerialBit)) {
        return new CMobile(serial, graphic, increment);
    }
    if (graphic == kCorpseGraphic) {
        return new CCorpse(serial, graphic);
    }
    const uint32_t flags = GetItemTileFlags(graphic);
    if (flags & kTileFlagMap) {
        return new CMapItem(serial, graphic, increment);
    }
    if (GetSpellbookKind(graphic) != 0) {
        return new CSpellbookItem(serial, graphic, increment);
    }
    if (flags & kTileFlagContainer) {
        return new CContainerItem(serial, graphic, increment);
    }
    return CreateItem(serial, graphic, increment);
}

CItem* CreateOrUpdateWorldObject(const ObjectRecord& r) {
    int32_t x = r.x, y = r.y;
    const MapPoint centre = GetViewCentre();
    const int32_t wrapWidth = GetFacetWrapWidth(CurrentFacet);
    // A view centre at or beyond the wrap width lies outside the part of the map that wraps, and
    // the coordinates stay as sent.
    if (centre.x < wrapWidth) {
        x = WrapCoordinate(x, centre.x, wrapWidth);
        y = WrapCoordinate(y, centre.y, GetFacetWrapHeight(CurrentFacet));
    }
    uint32_t graphic = r.graphic;
    int32_t multiId = -1;
    // For example, graphic 0x4005 gives multi id 5, and the object itself takes graphic 1.
    if (graphic >= 0x4000) {
        multiId = static_cast<int32_t>(graphic - 0x4000);
        graphic = 1;
    }
    const uint32_t xy = PackXY(x, y);
    const uint16_t hue = NormalizeHue(static_cast<uint16_t>(r.hue));
    const auto flags = static_cast<uint8_t>(r.statusFlags);

    CItem* object = FindObjectBySerial(r.serial);
    const bool created = !object;
    if (object) {
        // A known item leaves the world before its fields change and is placed again below.
        // Mobiles stay, as they receive the position as a step, and so does an object with a
        // component list.
        if (!object->IsMobile() && !object->multiList) {
            object->DetachFromWorld();
        }
    } else {
        object = CreateObjectByClassRule(r.serial, graphic, r.increment);
        // A new mobile is placed at once, so that ReceivePosition below finds it standing
        // somewhere. A new item only gets its first values here and is placed by the path it
        // shares with known items.
        if (object->IsMobile()) {
            auto* mobile = static_cast<CMobile*>(object);
            // Bit 7 is split off as the running flag: 0x83 means direction 3, running.
            mobile->direction = static_cast<uint8_t>(r.direction & 0x7F);
            mobile->running = (r.direction & 0x80) ? 1 : 0;
            mobile->pixelOffsetX = mobile->pixelOffsetY = 0;
            mobile->SetHue(hue);
            mobile->drawnZ = r.z;
            mobile->PlaceInWorld(xy, r.z);
            mobile->SetStatusFlags(flags);
            mobile->standing = 0;
        } else {
            object->direction = static_cast<uint8_t>(r.direction);
            object->SetHue(hue);
            object->amount = static_cast<uint16_t>(r.amount);
            object->statusFlags = flags;
            object->isNew = 1;
        }
    }

    if (object->IsMobile()) {
        auto* mobile = static_cast<CMobile*>(object);
        mobile->ReceivePosition({static_cast<int16_t>(x), static_cast<int16_t>(y),
                                 static_cast<int16_t>(r.z), static_cast<uint8_t>(r.direction),
                                 static_cast<uint16_t>(graphic), hue, flags});
        FollowMobile(mobile);
    } else {
        object->graphicIncrement = static_cast<int8_t>(r.increment);
        object->direction = static_cast<uint8_t>(r.direction);
        object->amount = static_cast<uint16_t>(r.amount);
        object->statusFlags = flags;
        object->SetGraphic(graphic);
        object->SetHue(hue);
        if (multiId < 0) {
            object->PlaceInWorld(xy, r.z);
        } else {
            PlaceMultiItem(object, xy, r.z, static_cast<uint32_t>(multiId));
        }
        if (created) {
            ApplyPendingOverheadTexts(object);
        }
    }

    // The range is tested last, once the object has its new position. Ranged components are spared
    // because UpdateRangedComponents detaches them by distance instead. Callers must not use an
    // object they held for this serial after a null result.
    if (!object->IsInUpdateRange() && !object->IsRangedComponent()) {
        object->Destroy();
        return nullptr;
    }
    TargetLists::Add(object);
    return object;
}

CItem* AddItemToContainer(const ContainedItemRecord& r) {
    // The player is never replaced by a contained item, as the delete packet never removes it.
    if (g_Player && g_Player->serial == r.serial) {
        return nullptr;
    }
    CItem* into = g_Player && g_Player->serial == r.containerSerial
                      ? g_Player
                      : FindObjectBySerial(r.containerSerial);
    if (!into || !into->IsContainer()) {
        return nullptr;
    }
    delete CStatusGump::FindBySerial(r.serial);
    std::vector<CShopGump*> held;
    std::string shopName;
    uint32_t shopPrice = 0;
    if (CItem* existing = FindObjectBySerial(r.serial)) {
        // The record would destroy the container itself or what holds it.
        if (existing == into || into->IsInside(existing)) {
            return nullptr;
        }
        // A good restated in its vendor's stock keeps the price list's name and price.
        if (existing->container == into && into->graphic == kVendorStockGraphic) {
            held = HoldVendorShops(into->container);
            shopName = std::move(existing->shopName);
            shopPrice = existing->shopPrice;
        }
        existing->Destroy();
    }
    CItem* item = CreateObjectByClassRule(r.serial, r.graphic, r.increment);
    item->SetHue(NormalizeHue(static_cast<uint16_t>(r.hue)));
    item->amount = static_cast<uint16_t>(r.amount);
    item->shopName = std::move(shopName);
    item->shopPrice = shopPrice;
    // Name and price are already set, so a window told of the good by PutIntoContainer finds both.
    // Destroying the old good may have closed a held window, hence the check before its flag is
    // lowered.
    for (CShopGump* shop : held) {
        if (IsValidObject(shop)) {
            shop->transactionPending = false;
        }
    }
    item->PutIntoContainer(into, PackXY(r.x, r.y), 0);
    TargetLists::Add(item);
    return item;
}

void RemoveAllWorldObjects() {
    // The player is taken out of the world before the loop at the end, which destroys whatever the
    // world list still holds.
    if (CPlayerMobile* player = g_Player) {
        if (!player->detached) {
            player->DetachFromWorld();
        }
        for (int32_t layer = 0; layer <= kLayerMount; ++layer) {
            if (CItem* worn = player->layers[layer]) {
                worn->Destroy();
            }
        }
    }
    // The component lists go first: a component placed again by distance may stand in the world
    // list before its multi.
    for (CItem* o = GetWorldObjectList(); o; o = o->nextDynamic) {
        if (o->multiList) {
            DeleteMultiComponentList(o->multiList, true);
            // Cleared so that the multi's own destruction below does not meet a deleted list.
            o->multiList = nullptr;
        }
    }
    CWorldList& world = GetWorldLists().world;
    // The head is read afresh each round, since one Destroy may take further objects along. The
    // loop ends only because Destroy unlinks the object from the world list.
    while (CStaticItem* o = world.head) {
        o->Destroy();
    }
}

void RemoveOutOfRangeObjects() {
    UpdateRangedComponents();
    RangeAndUpkeepPass(false);
}

void UpdateWorldObjects() {
    UpdateRangedComponents();
    RangeAndUpkeepPass(true);
    StepAnimatedTiles();
}

CStaticItem* FindWorldObjectAt(int32_t x, int32_t y, int32_t z) {
    // Starting at the tail, the object appended last wins. An object at z 10 with height 5 is
    // found for z 10 to 14, not 15; one of height 0 is never found.
    for (CStaticItem* o = GetWorldLists().world.tail; o; o = o->worldPrev) {
        if (o->x == x && o->y == y && o->z <= z && o->z + o->GetHeight() > z) {
            return o;
        }
    }
    return nullptr;
}

int32_t GetTopZAt(int32_t x, int32_t y) {
    // The land part is the mean of two neighbouring corners, cut toward zero: 10 and 15 give 12.
    // An object at z 20 with height 5 then raises the result to 25, while one ending at or below
    // the land changes nothing.
    int32_t top = IsViewBelowSurface() ? 0 : (GetLandZ(x + 1, y) + GetLandZ(x, y + 1)) / 2;
    for (CStaticItem* o = GetWorldLists().world.head; o; o = o->worldNext) {
        if (o->x == x && o->y == y && !o->IsHidden()) {
            const int32_t height = o->z + GetItemTileData(o->TileGraphic()).height;
            if (height > top) {
                top = height;
            }
        }
    }
    // A result of -127 is reported as 0.
    return top == -127 ? 0 : top;
}

void SetFullTeardown(bool on) {
    g_fullTeardown = on;
}

bool IsFullTeardown() {
    return g_fullTeardown;
}
