/*
 * Answers how long a packet is from its id, using a table built at compile time from a plain list
 * of lengths. Ids of varying length carry a marker instead, so callers need IsVariablePacket
 * before they treat a length as a byte count.
 */
#include "net/packet_table.h"

namespace {

constexpr uint16_t V = kVariablePacketLength;

// clang-format off
constexpr uint16_t kLengths[kPacketTableSize] = {
    // 0x00
    104, 5, 7, V, 2, 5, 5, 7, 14, 5, 11, 7, V, 3, V, 61,
    // 0x10
    215, V, V, 10, 6, 9, V, V, V, V, V, 37, V, 5, 4, 8,
    // 0x20
    19, 8, 3, 26, 7, 20, 5, 2, 5, 1, 5, 2, 2, 17, 15, 10,
    // 0x30
    5, V, 2, 2, 10, 653, V, 8, 7, 9, V, V, V, 2, 37, V,
    // 0x40
    201, V, V, 553, 713, 5, V, 11, 73, 93, 5, 9, V, V, 6, 2,
    // 0x50
    V, V, V, 2, 12, 1, 11, 110, 106, V, V, 4, 2, 73, V, 49,
    // 0x60
    5, 9, 15, 13, 1, 4, V, 21, V, V, 3, 9, 19, 3, 14, V,
    // 0x70
    28, V, 5, 2, V, 35, 16, 17, V, 9, V, 2, V, 13, 2, V,
    // 0x80
    62, V, 2, 39, 69, 2, V, V, 66, V, V, V, 11, V, V, V,
    // 0x90
    19, 65, V, 99, V, 9, V, 2, V, 26, V, 258, 309, 51, V, V,
    // 0xA0
    3, 9, 9, 9, 149, V, V, 4, V, V, 5, V, V, V, V, 13,
    // 0xB0
    V, V, V, V, V, 64, 9, V, V, 3, 6, 9, 3, V, V, V,
    // 0xC0
    36, V, V, V, 6, 203, 1, 49, 2, 6, 6, 7, V, 1, V, 78,
    // 0xD0
    V, 2, 25, V, V, V, V, V, V, 268, V, V, 9, V, V, V,
};
// clang-format on

constexpr std::array<PacketTableEntry, kPacketTableSize> MakeTable() {
    std::array<PacketTableEntry, kPacketTableSize> table{};
    // The position in the list is the id: 0x73 is the fourth value of row 0x70, which gives 2.
    for (uint32_t id = 0; id < kPacketTableSize; ++id)
        table[id] = {id, kLengths[id]};
    return table;
}

}  // namespace

const std::array<PacketTableEntry, kPacketTableSize> kPacketTable = MakeTable();

// The bound matters because a byte reaches 255 while the rows end at 0xDF.
bool IsVariablePacket(uint8_t id) {
    return id < kPacketTableSize && kPacketTable[id].length == kVariablePacketLength;
}

// An id beyond the table gives 0, which callers must not take for a packet size.
uint16_t PacketTableLength(uint8_t id) {
    return id < kPacketTableSize ? kPacketTable[id].length : 0;
}
