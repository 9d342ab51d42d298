// The mobile packets: a mobile comes into view with what it wears (0x78, 0xD3), and a known one
// moves or changes (0x77, 0xD2).
#include <array>

#include "app/data/byte_reader.h"
#include "app/settings/settings.h"
#include "gump/core/gump_system.h"
#include "gump/core/gump_tree.h"
#include "net/handlers/packet_fields.h"
#include "net/handlers/world_object_packets.h"
#include "net/handlers/worn_items.h"
#include "net/transport/packet_builders.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"

namespace {

constexpr uint8_t kStatusQuery = 4;

struct MobileHeader {
    uint32_t serial = 0;
    uint16_t body = 0;
    uint16_t x = 0;
    uint16_t y = 0;
    int8_t z = 0;
    uint8_t direction = 0;
    uint16_t hue = 0;
    uint8_t flags = 0;
    uint8_t notoriety = 0;
};

// The fields both forms share; the longer forms carry three more words that are not used.
MobileHeader ReadMobileHeader(ByteReader& r, bool longForm) {
    MobileHeader h;
    h.serial = r.U32BE();
    h.body = r.U16BE();
    h.x = r.U16BE();
    h.y = r.U16BE();
    h.z = r.I8();
    h.direction = r.U8();
    h.hue = r.U16BE();
    h.flags = r.U8();
    h.notoriety = r.U8();
    // Skipping them leaves the reader at the equipment list that follows in the incoming packet.
    if (longForm) {
        r.Skip(6);
    }
    return h;
}

ObjectRecord RecordOf(const MobileHeader& h) {
    // Filled by position, so the order has to follow the fields of ObjectRecord.
    return ObjectRecord{h.serial, h.body, 0, 0, h.x, h.y, h.z, h.direction, h.hue, h.flags};
}

bool IsPlayerSerial(uint32_t serial) {
    return g_Player && g_Player->serial == serial;
}

CMobile* AsMobile(CItem* object) {
    // The static_cast is valid only after IsMobile has said yes; null stays null.
    return object && object->IsMobile() ? static_cast<CMobile*>(object) : nullptr;
}

void SendStatusQuery(uint32_t serial) {
    std::array<uint8_t, 16> buffer{};
    SendPacket(BuildMobileQueryPacket(buffer, kStatusQuery, serial));
}

void SendSingleClick(uint32_t serial) {
    std::array<uint8_t, 8> buffer{};
    SendPacket(BuildLookPacket(buffer, serial));
}

// One worn item of the equipment list. An item that would wear the mobile itself (or what
// holds it) is refused, and so is a layer without a slot; what the slot held before goes.
void WearItem(CMobile* mobile, uint32_t serial, uint16_t graphic, uint8_t layer, uint16_t hue) {
    if (layer >= kLayerCount) {
        return;
    }
    CItem* item = FindObjectBySerial(serial);
    // Wearing itself, or something it is inside, would close the mobile's chain of containers into
    // a ring.
    if (item && (item == mobile || item->IsPlayer() || mobile->IsInside(item))) {
        return;
    }
    // A known item keeps its object and is taken from wherever it was; the packet's graphic is
    // used only for a new one.
    if (item) {
        item->DetachFromWorld();
    } else {
        item = MakeWornItem(serial, graphic, 0);
    }
    // The slot may still hold this very item when the server repeats the equipment, and then it
    // must not be destroyed.
    if (CItem* previous = mobile->layers[layer]; previous && previous != item) {
        previous->Destroy();
    }
    SetWornItemHues(item, hue);
    item->EquipOnMobile(mobile, layer);
}

void ApplyEquipment(ByteReader& r, CMobile* mobile) {
    // The list has no count: it ends at serial 0 or where the data runs out, and an entry cut in
    // the middle is dropped.
    for (;;) {
        const uint32_t serial = r.U32BE();
        if (!r.Ok() || serial == 0) {
            return;
        }
        uint16_t graphic = r.U16BE();
        const uint8_t layer = r.U8();
        // The top bit of the graphic says whether a hue word follows: 0x9F00 reads one and becomes
        // 0x1F00, while a plain 0x1F00 gets hue 0. It has to be tested before the mask below
        // clears it.
        const uint16_t hue = (graphic & 0x8000) ? r.U16BE() : 0;
        if (!r.Ok()) {
            return;
        }
        graphic &= 0x7FFF;
        if (mobile) {
            WearItem(mobile, serial, graphic, layer, hue);
        }
    }
}

// A mount given back by its rider stands free again at its own place.
void ReleaseFromRider(CMobile* mobile) {
    if (!mobile->container || mobile->layers[kLayerMount]) {
        return;
    }
    if (mobile->container->IsMobile()) {
        static_cast<CMobile*>(mobile->container)->mounted = 0;
    }
    // Copied first, so that detaching cannot affect where the mobile is put back.
    const int32_t x = mobile->x, y = mobile->y, z = mobile->z;
    mobile->DetachFromWorld();
    mobile->PlaceInWorld((static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) << 16), z);
}

void HandleMobileIncoming(std::span<const uint8_t> packet, bool longForm) {
    ByteReader r = PacketFields(packet);
    const MobileHeader h = ReadMobileHeader(r, longForm);
    if (!r.Ok()) {
        return;
    }
    // Asked before the object can be created below; later a new mobile could not be told from a
    // known one, and the name request at the end depends on it.
    const bool existed = FindObjectBySerial(h.serial) != nullptr;
    const bool isPlayer = IsPlayerSerial(h.serial);
    if (isPlayer) {
        UpdatePlayerBody(h.body, h.hue, h.flags, !longForm);
    } else {
        CreateOrUpdateWorldObject(RecordOf(h));
    }
    // Looked up again because the object may have been created just now; null if the serial
    // belongs to something that is not a mobile.
    CMobile* mobile = AsMobile(FindObjectBySerial(h.serial));
    if (mobile) {
        mobile->StopServerAnimation();
        // The mobile is out of the grid while it is dressed and goes back in with InsertIntoGrid
        // below.
        mobile->RemoveFromGrid();
        mobile->SetNotoriety(static_cast<int8_t>(h.notoriety));
    }
    ApplyEquipment(r, mobile);
    if (mobile) {
        mobile->alive = 1;
        CGump* status = FindGumpForOwner(mobile, false, false, GetTopLevelGumps(), true);
        mobile->detached = 0;
        mobile->InsertIntoGrid();
        // Has to come after the equipment, because it tests the mount layer that the list may have
        // filled.
        ReleaseFromRider(mobile);
        if (status) {
            SendStatusQuery(mobile->serial);
        }
    }
    // Runs whoever the packet was about, as dressing another mobile can take an item off the
    // player.
    if (g_Player && !g_Player->layers[kLayerMount]) {
        g_Player->mounted = 0;
    }
    // Asks for the name only when a mobile was not known before, is not hidden, has a body and is
    // not the player, so repeated packets for a known one do not click again.
    if (g_ShowIncomingNames && mobile && !existed && !(h.flags & kStatusFlagHidden) &&
        h.body != 0 && !isPlayer) {
        SendSingleClick(h.serial);
    }
}

void HandleMobileMoving(std::span<const uint8_t> packet, bool longForm) {
    ByteReader r = PacketFields(packet);
    const MobileHeader h = ReadMobileHeader(r, longForm);
    if (!r.Ok()) {
        return;
    }
    CItem* object = FindObjectBySerial(h.serial);
    // This packet never creates an object: an unknown serial is ignored until an incoming packet
    // brings it.
    if (!object) {
        return;
    }
    if (CMobile* mobile = AsMobile(object)) {
        mobile->SetNotoriety(static_cast<int8_t>(h.notoriety));
    }
    // The player's position and direction in the packet are not used; body, hue and flags alone
    // are passed on.
    if (IsPlayerSerial(h.serial)) {
        UpdatePlayerBody(h.body, h.hue, h.flags, !longForm);
        return;
    }
    // A serial that belongs to an item is left where it is.
    if (!object->IsMobile()) {
        return;
    }
    object->alive = 1;
    object->detached = 0;
    object->InsertIntoGrid();
    CreateOrUpdateWorldObject(RecordOf(h));
}

}  // namespace

void HandleMobileIncomingPacket(std::span<const uint8_t> packet) {
    HandleMobileIncoming(packet, false);
}

// The Ex handlers differ from the plain ones in two ways: three more words are skipped in the
// header, and UpdatePlayerBody gets false as its last argument.
void HandleMobileIncomingExPacket(std::span<const uint8_t> packet) {
    HandleMobileIncoming(packet, true);
}

void HandleMobileMovingPacket(std::span<const uint8_t> packet) {
    HandleMobileMoving(packet, false);
}

void HandleMobileMovingExPacket(std::span<const uint8_t> packet) {
    HandleMobileMoving(packet, true);
}
