// Writers of the server's world object packets, from their wire layouts: items (0x1A), mobiles
// (0x78, 0xD3, 0x77, 0xD2), deletions (0x1D), worn items (0x2E), corpse layers (0x89), contained
// items (0x25, 0x3C) and opened containers (0x24). Fields are big-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace testkit {

using PacketBytes = std::vector<uint8_t>;

// An optional field is written, with its flag bit, only when it is set.
struct WorldItemFields {
    uint32_t serial = 0;
    uint16_t graphic = 0;
    std::optional<uint8_t> increment;
    std::optional<uint16_t> amount;
    uint16_t x = 0;
    uint16_t y = 0;
    std::optional<uint8_t> direction;
    int8_t z = 0;
    std::optional<uint16_t> hue;
    std::optional<uint8_t> flags;
};
PacketBytes WorldItemPacket(const WorldItemFields& f);

struct MobileFields {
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

// A hue makes the entry carry graphic bit 15 and the hue word.
struct EquipmentEntry {
    uint32_t serial = 0;
    uint16_t graphic = 0;
    uint8_t layer = 0;
    std::optional<uint16_t> hue;
};

// 0x78, or 0xD3 with its three extra words; the list ends with a zero serial.
PacketBytes MobileIncomingPacket(const MobileFields& f, const std::vector<EquipmentEntry>& worn,
                                 bool longForm = false);
// 0x77 (17 bytes) or 0xD2 (25 bytes).
PacketBytes MobileMovingPacket(const MobileFields& f, bool longForm = false);
PacketBytes DeleteObjectPacket(uint32_t serial);
PacketBytes WornItemPacket(uint32_t item, uint16_t graphic, uint8_t increment, uint8_t layer,
                           uint32_t wearer, uint16_t hue);
// {layer, item serial} entries; a zero layer byte ends the list when `terminate`.
PacketBytes CorpseEquipmentPacket(uint32_t corpse,
                                  const std::vector<std::pair<uint8_t, uint32_t>>& entries,
                                  bool terminate = true);

struct ContainedItemFields {
    uint32_t serial = 0;
    uint16_t graphic = 0;
    uint8_t increment = 0;
    uint16_t amount = 1;
    uint16_t x = 0;
    uint16_t y = 0;
    uint32_t container = 0;
    uint16_t hue = 0;
};
PacketBytes ContainerItemPacket(const ContainedItemFields& f);
PacketBytes ContainerContentsPacket(const std::vector<ContainedItemFields>& items);
PacketBytes OpenContainerPacket(uint32_t serial, uint16_t gumpId);

// The first `size` bytes of a packet; a variable packet's length field says the new size, as a
// short packet arrives from the framing.
PacketBytes Truncated(PacketBytes packet, size_t size);
// Writes the total length into bytes 1-2 of a variable packet.
void SetVariableLength(PacketBytes& packet);

}  // namespace testkit
