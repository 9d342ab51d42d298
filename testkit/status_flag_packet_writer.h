// Writers of the status flag packets (0x16 replace, 0x17 change), the marked object 0xC4, the
// course map 0x90, the property revision 0xDC and the character transfer record 0xDB, from
// their wire layouts. The transfer record's transfer id, item ids and entries lengths are
// little-endian; its kind, record length, entry ids and argument lengths big-endian.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

// {type, value} entries.
std::vector<uint8_t> StatusFlagsPacket(uint8_t id, uint32_t serial,
                                       std::span<const std::pair<uint16_t, uint8_t>> entries);
std::vector<uint8_t> MarkedObjectPacket(uint32_t serial, uint8_t on);
// Bounds: the shown area's four world bounds; then the window's width and height.
std::vector<uint8_t> CourseMapPacket(uint32_t serial, uint16_t art,
                                     const std::array<uint16_t, 4>& bounds, uint16_t width,
                                     uint16_t height);
std::vector<uint8_t> ObjectRevisionPacket(uint32_t serial, uint32_t revision);

// A text entry (cliloc not 0, arguments as UTF-16 units written little-endian) or, with cliloc
// 0, a crate entry.
struct TransferEntry {
    uint32_t cliloc = 0;
    std::u16string arguments;
};
struct TransferItem {
    uint32_t itemId = 0;
    std::vector<TransferEntry> entries;
    // Overrides the entries length the block says.
    std::optional<uint32_t> saidEntriesLength;
};
struct TransferRecordFields {
    uint32_t kind = 187;
    uint32_t transferId = 0;
    std::vector<TransferItem> items;
    // Overrides the record length (16 plus the item blocks).
    std::optional<uint32_t> saidRecordLength;
};
std::vector<uint8_t> TransferRecordPacket(const TransferRecordFields& f);

}  // namespace testkit
