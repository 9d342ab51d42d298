/*
 * Receives a custom house design, decodes it into a fresh cache entry, puts that in place of the
 * old one and applies it to the house. The entry is owned here until the cache takes it over,
 * after which the code goes on by serial alone. If the designer is open on the same house, its
 * display is rebuilt once the new design is in the cache, and the acknowledgement goes out last.
 */
#include "net/handlers/house_design_packets.h"

#include <array>
#include <memory>

#include "app/data/byte_reader.h"
#include "gump/core/gump_system.h"
#include "net/handlers/encoded_command.h"
#include "net/handlers/house_design_decode.h"
#include "net/handlers/packet_body.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_placement_grid.h"
#include "world/houses/house_design_cache.h"
#include "world/objects/player_mobile.h"

namespace {

void RefreshDesigner(uint32_t serial) {
    // Designs arrive for any house in view, so one that is not being edited must leave the
    // designer alone.
    if (!CHouseDesigner::IsDesigning() || CHouseDesigner::GetHouseSerial() != serial) {
        return;
    }
    CHouseDesigner::RefreshFloorDisplay();
    CHouseDesigner::CountComponents();
    CHousePlacementGrid* grid = CHouseDesigner::GetPlacementGrid();
    if (grid && CHouseDesigner::GetToolWindow()) {
        grid->Build(serial);
    }
    CHouseDesigner::RebuildDesignItems();
}

}  // namespace

void HandleCustomHousePacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet));
    const uint8_t encoding = r.U8();
    const uint8_t acknowledge = r.U8();
    const uint32_t serial = r.U32BE();
    const auto revision = static_cast<int32_t>(r.U32BE());
    const uint16_t count = r.U16BE();
    const uint16_t length = r.U16BE();
    const std::span<const uint8_t> data = r.Bytes(length);
    CItem* house = FindObjectBySerial(serial);
    // One test covers all the reads above, the data included, so a packet cut short leaves the
    // cached design untouched.
    if (!r.Ok() || !house || encoding > 3) {
        return;
    }
    // x takes the low 16 bits and y the high ones: x 0x0102 and y 0x0304 give 0x03040102. The
    // uint16_t casts stop a negative x from setting the upper half.
    const uint32_t xy = static_cast<uint16_t>(house->x) |
                        static_cast<uint32_t>(static_cast<uint16_t>(house->y)) << 16;
    auto entry = std::make_unique<CHouseCacheEntry>(serial, revision, 0, xy, house->z);
    // One more than the count, for the component pushed below before decoding: a count of 50 gives
    // 51, and all 50 pieces still fit.
    const size_t capacity = size_t{count} + 1;
    entry->components.reserve(capacity);
    entry->components.push_back({1, 0, 0, 0, 0});
    if (encoding == 0) {
        DecodeHouseRecords(*entry, data, capacity);
    } else if (encoding == 1) {
        DecodeHouseRecordsPacked(*entry, data, capacity);
    } else if (encoding == 3) {
        DecodeHousePlanes(*entry, data, capacity);
    }
    if (CHouseDesignCache::Find(serial)) {
        CHouseDesignCache::Remove(serial);
    }
    CHouseDesignCache::Store(std::move(entry), true);
    CHouseDesignCache::ApplyTo(serial);
    RefreshDesigner(serial);
    if (acknowledge && g_Player) {
        std::array<uint8_t, 16> buffer{};
        SendPacket(
            BuildEncodedCommandPacket(buffer, g_Player->serial, EncodedCommand::DesignAcknowledge));
    }
}
