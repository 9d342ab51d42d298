// The item packets: an item appears or changes in the world (0x1A), an object is deleted (0x1D),
// one item is put on a mobile (0x2E), and a corpse learns what lies on its layers (0x89).
#include "app/data/byte_reader.h"
#include "net/handlers/packet_fields.h"
#include "net/handlers/world_object_packets.h"
#include "net/handlers/worn_items.h"
#include "world/actions/macros.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/overhead_texts.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/view/target_lists.h"
#include "world/view/target_markers.h"

namespace {

// Upper bound on the entries read from one corpse packet; a layer of 0 ends the list sooner.
constexpr int32_t kCorpseEntries = 40;
constexpr int32_t kCorpseLayers = 25;
constexpr int32_t kMobileCategory = 4;

}  // namespace

// The high bits of the serial, graphic, x and y tell which optional fields follow, so the order of
// the reads is the packet's layout and must not change. The flag bits are masked off only after
// all fields are read.
void HandleWorldItemPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    ObjectRecord record;
    const uint32_t serial = r.U32BE();
    const uint16_t graphic = r.U16BE();
    // Graphic 0x8EED means that an increment byte follows and that the graphic itself is 0x0EED.
    record.increment = (graphic & 0x8000) ? r.U8() : 0;
    // Without the top serial bit no amount is sent and it counts as 1. Serial 0xC0001234 carries
    // an amount and names object 0x40001234.
    record.amount = (serial & 0x80000000) ? r.U16BE() : 1;
    const uint16_t x = r.U16BE();
    const uint16_t y = r.U16BE();
    record.direction = (x & 0x8000) ? r.U8() : 0;
    record.z = r.I8();
    record.hue = (y & 0x8000) ? r.U16BE() : 0;
    // y holds two flags and so keeps only 14 bits: 0xC3E8 announces a hue and a status byte and
    // leaves y at 1000.
    record.statusFlags = (y & 0x4000) ? r.U8() : 0;
    if (!r.Ok()) {
        return;
    }
    record.serial = serial & 0x7FFFFFFF;
    record.graphic = graphic & 0x7FFF;
    record.x = x & 0x7FFF;
    record.y = y & 0x3FFF;
    if (g_Player && g_Player->serial == record.serial) {
        return;
    }
    CreateOrUpdateWorldObject(record);
}

void HandleDeleteObjectPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    if (!r.Ok()) {
        return;
    }
    CItem* object = FindObjectBySerial(serial);
    // The player's own object is never destroyed by this packet; an unknown serial is ignored.
    if (!object || object->IsPlayer()) {
        return;
    }
    // A dying mobile is released by its death animation.
    if (object->IsMobile() && IsInDeathAnimation(0, serial)) {
        return;
    }
    // An object in slot 0 of the player's layers is the held one, so the hold must end before the
    // object is destroyed.
    if (g_Player && g_Player->layers[0] == object) {
        ClearHeldFlag();
    }
    if (GetMacroLastTargetSerial() == serial) {
        for (int32_t kind = 1; kind <= 3; ++kind) {
            CloseTargetGumpOfKind(kind);
        }
    }
    // -1 means that the object is in no target list. Categories 0 to 2 are also removed from
    // category 4: an object of category 1 leaves lists 1 and 4. The current target is cleared too,
    // so it does not keep the serial of a destroyed object.
    const int32_t category = TargetLists::CategoryOf(object);
    if (category != -1) {
        if (TargetLists::GetCurrentSerial() == serial) {
            TargetLists::ClearCurrent();
        }
        TargetLists::Remove(serial, category);
        if (category >= 0 && category <= 2) {
            TargetLists::Remove(serial, kMobileCategory);
        }
    }
    // The texts are taken over while the object still exists; after Destroy the pointer must not
    // be used.
    StashOverheadTexts(object);
    object->Destroy();
}

void HandleWornItemPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t itemSerial = r.U32BE();
    const uint16_t graphic = r.U16BE();
    const uint8_t increment = r.U8();
    const uint8_t layer = r.U8();
    const uint32_t wearerSerial = r.U32BE();
    const uint16_t hue = r.U16BE();
    // The layer indexes the wearer's layers array below, so a value outside it drops the packet.
    if (!r.Ok() || layer >= kLayerCount) {
        return;
    }
    const bool byPlayer = g_Player && g_Player->serial == wearerSerial;
    CItem* wearerObject = byPlayer ? g_Player : FindObjectBySerial(wearerSerial);
    if (!wearerObject || !wearerObject->IsMobile()) {
        return;
    }
    auto* wearer = static_cast<CMobile*>(wearerObject);
    CItem* item = FindObjectBySerial(itemSerial);
    // A known item keeps its object and is moved to the wearer; a new one is made only for an
    // unknown serial. The IsInside test also refuses a wearer nested deeper in the item, which
    // would close the parent chain into a loop.
    if (item) {
        // An item cannot wear its own wearer.
        if (item == wearer || item->IsPlayer() || wearer->IsInside(item)) {
            return;
        }
        item->DetachFromWorld();
        if (byPlayer) {
            item->SetGraphic(graphic);
            item->graphicIncrement = static_cast<int8_t>(increment);
        }
    } else {
        item = MakeWornItem(itemSerial, graphic, increment);
    }
    SetWornItemHues(item, hue);
    wearer->RemoveFromGrid();
    // The old occupant goes before the slot is filled. The comparison with item keeps a repeated
    // packet for the same item and layer from destroying the item it is about to equip.
    if (CItem* previous = wearer->layers[layer]; previous && previous != item) {
        previous->Destroy();
    }
    item->EquipOnMobile(wearer, layer);
    wearer->InsertIntoGrid();
    TargetLists::Add(item);
}

void HandleCorpseEquipmentPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t corpseSerial = r.U32BE();
    if (!r.Ok()) {
        return;
    }
    CItem* object = FindObjectBySerial(corpseSerial);
    // With no such corpse the entries are still read, but their values are dropped.
    CCorpse* corpse = object && object->IsCorpse() ? static_cast<CCorpse*>(object) : nullptr;
    for (int32_t i = 0; i < kCorpseEntries; ++i) {
        const uint8_t layer = r.U8();
        if (!r.Ok() || layer == 0) {
            return;
        }
        const uint32_t itemSerial = r.U32BE();
        if (!r.Ok()) {
            return;
        }
        // The serial is read before this test, so an entry with a layer above 25 is skipped
        // without shifting the next one. Entries stored before a cut in the packet stay.
        if (corpse && layer <= kCorpseLayers) {
            corpse->SetLayerSerial(layer, itemSerial);
        }
    }
}
