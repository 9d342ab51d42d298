/*
 * Applies server packets to objects the client already knows: status flags, marks, course map
 * windows and property revisions. Both flag handlers parse with ReadStatusFlags and finish with
 * ApplyStatusFlags, but one empties the object's flag map first and the other merges into it.
 * Marks are kept in the serviced shard's entry, so they need a shard as well as a complete packet.
 */
#include "net/handlers/status_flag_packets.h"

#include <array>
#include <utility>
#include <vector>

#include "app/data/byte_reader.h"
#include "app/report/memory.h"
#include "gfx/world/world_view.h"
#include "net/handlers/packet_fields.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "windows/world/maps/course_gump.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/view/property_list.h"

namespace {

constexpr uint32_t kAllMarked = 0xFFFFFFFF;
constexpr uint16_t kFirstCourseArt = 5021;

using StatusFlagEntry = std::pair<uint16_t, uint8_t>;

// The object and its entries, read whole: a truncated list changes nothing.
bool ReadStatusFlags(std::span<const uint8_t> packet, CItem*& object,
                     std::vector<StatusFlagEntry>& entries) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint16_t count = r.U16BE();
    // An entry is a u16 type and a u8 value, 3 bytes. With 11 bytes left, 11 / 3 = 3, so a count
    // of 4 is refused; 12 bytes would hold it. The reads in the loop therefore need no check of
    // their own.
    if (!r.Ok() || count > r.Remaining() / 3) {
        return false;
    }
    for (uint16_t i = 0; i < count; ++i) {
        // Read in its own statement because C++ does not fix the order in which call arguments are
        // evaluated, and the type must be read before the value.
        const uint16_t type = r.U16BE();
        entries.emplace_back(type, r.U8());
    }
    object = FindObjectBySerial(serial);
    // The entries may be filled even when this is false, so callers use them only after true.
    return object != nullptr;
}

void RefreshStatusBars(CItem* object, uint16_t type) {
    if (object->IsMobile()) {
        static_cast<CMobile*>(object)->RefreshStatusBars(type);
    }
}

void ApplyStatusFlags(CItem* object, const std::vector<StatusFlagEntry>& entries) {
    for (const auto& [type, value] : entries) {
        // Zero removes the flag rather than storing a zero. Entries apply in packet order, so the
        // last of a repeated type wins, and the bars refresh after each change to the map.
        if (value != 0) {
            object->flagMap[type] = value;
        } else {
            object->flagMap.erase(type);
        }
        RefreshStatusBars(object, type);
    }
}

}  // namespace

void HandleMobileStatusFlagsPacket(std::span<const uint8_t> packet) {
    CItem* object = nullptr;
    std::vector<StatusFlagEntry> entries;
    if (!ReadStatusFlags(packet, object, entries)) {
        return;
    }
    // The map is emptied before any refresh, so the bars find the old flags gone. With old types 1
    // and 2 and a new list of just 2, the refreshes run for 1, 2 and then 2 again.
    const auto old = std::exchange(object->flagMap, {});
    for (const auto& entry : old) {
        RefreshStatusBars(object, entry.first);
    }
    ApplyStatusFlags(object, entries);
}

void HandleMobileStatusFlagsChangePacket(std::span<const uint8_t> packet) {
    CItem* object = nullptr;
    std::vector<StatusFlagEntry> entries;
    if (ReadStatusFlags(packet, object, entries)) {
        ApplyStatusFlags(object, entries);
    }
}

void HandleMarkedObjectPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint8_t on = r.U8();
    CShardEntry* shard = GetServicedShard();
    if (!r.Ok() || !shard) {
        return;
    }
    // This serial clears every mark, whatever the on byte says. The objects are invalidated first,
    // because the serials needed to find them are gone after the clear.
    if (serial == kAllMarked) {
        for (uint32_t marked : shard->markedObjects) {
            if (CItem* object = FindObjectBySerial(marked)) {
                InvalidateDrawObject(object);
            }
        }
        shard->markedObjects.clear();
        return;
    }
    CItem* object = FindObjectBySerial(serial);
    // A mark for an object the client does not know is neither added nor removed.
    if (!object) {
        return;
    }
    if (on != 0) {
        shard->markedObjects.insert(serial);
    } else {
        shard->markedObjects.erase(serial);
    }
    InvalidateDrawObject(object);
}

void HandleCourseMapPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    const uint16_t art = r.U16BE();
    std::array<uint16_t, 4> bounds{};
    for (uint16_t& bound : bounds) {
        bound = r.U16BE();
    }
    const uint16_t width = r.U16BE();
    const uint16_t height = r.U16BE();
    // Art numbers below 5021 open no window, even when the packet is complete.
    if (!r.Ok() || art < kFirstCourseArt) {
        return;
    }
    CItem* mapItem = FindObjectBySerial(serial);
    if (!mapItem || !mapItem->IsMapItem()) {
        return;
    }
    auto* map = static_cast<CMapItem*>(mapItem);
    // The map keeps one window: a second request replaces the open one, which would otherwise
    // outlive the map and reach back into it when it closes.
    if (CGump* open = map->mapGump; open && IsValidObject(open)) {
        delete open;
    }
    (new CCourseGump(0, 0, art, map, bounds[0], bounds[1], bounds[2], bounds[3], width, height))
        ->Link(nullptr);
}

void HandlePropertyRevisionPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t serial = r.U32BE();
    // The same 32 bits taken as signed: 0xFFFFFFFF is announced as -1.
    const auto revision = static_cast<int32_t>(r.U32BE());
    if (r.Ok()) {
        CPropertyListCache::AnnounceRevision(serial, revision, 1);
    }
}
