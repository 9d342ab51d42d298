// Where the world model's requests to the server go: SendPacket on the current connection,
// unless a test captures them.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

class PacketWriter;

void SendWorldPacket(const PacketWriter& packet);
// nullptr restores SendPacket.
using WorldPacketSender = std::function<void(std::span<const uint8_t> packet)>;
void SetWorldPacketSender(WorldPacketSender sender);
