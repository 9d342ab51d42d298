#include "windows/character/paperdoll/profile_packets.h"

#include <array>

#include "net/transport/packet_codec.h"
#include "world/objects/world_packets.h"

void SendProfileRequest(uint32_t serial) {
    std::array<uint8_t, 8> buffer{};
    PacketWriter w = PacketBegin(buffer, 0xB8);
    PacketWriteByte(w, 0);
    PacketWriteLong(w, serial);
    SendWorldPacket(w);
}
