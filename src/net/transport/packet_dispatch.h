// The dispatch table: the handler of each packet id. Each handler takes the whole packet (id byte
// first) and reaches its connection and shard record through the serviced shard record. Ids
// without a handler are ignored.
#pragma once

#include <cstdint>
#include <span>

using PacketHandler = void (*)(std::span<const uint8_t> packet);

PacketHandler FindPacketHandler(uint8_t id);
// Replaces the handler of one id and returns the one it replaced.
PacketHandler SetPacketHandler(uint8_t id, PacketHandler handler);

// Ids still dispatched from a connection that is not the current one once it is in the game
// phase; every other packet from such a connection is dropped.
bool IsSecondaryConnectionPacket(uint8_t id);
