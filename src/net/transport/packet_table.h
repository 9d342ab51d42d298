// The packet table: the total length of every packet id the protocol knows (0x00-0xDF), or the
// mark of a variable packet that carries its own 16-bit length in bytes 1-2.
#pragma once

#include <array>
#include <cstdint>

struct PacketTableEntry {
    uint32_t id;
    uint16_t length;
};

// Length value of a variable packet's row.
inline constexpr uint16_t kVariablePacketLength = 0x8000;
// The server's pause and resume of packet dispatch.
inline constexpr uint8_t kPausePacket = 0x33;
inline constexpr uint8_t kKeepAlivePacket = 0x73;
// Ids from here on have no row.
inline constexpr uint32_t kPacketTableSize = 0xE0;

// Row n describes id n.
extern const std::array<PacketTableEntry, kPacketTableSize> kPacketTable;

// True only for ids that have a row marked variable.
bool IsVariablePacket(uint8_t id);

// The row's length (kVariablePacketLength for a variable id), or 0 for an id without a row.
uint16_t PacketTableLength(uint8_t id);

// Bytes in front of the first field: the id, plus the length field of a variable packet.
inline uint32_t PacketHeaderSize(uint8_t id) {
    return IsVariablePacket(id) ? 3 : 1;
}
