/*
 * Hands each packet to the installed sender, or to SendPacket when there is none; a packet whose
 * writer failed is dropped silently.
 */
#include "world/objects/world_packets.h"

#include "net/transport/packet_codec.h"

namespace {
WorldPacketSender g_sender;
}  // namespace

void SendWorldPacket(const PacketWriter& packet) {
    if (!packet.Ok()) {
        return;
    }
    if (g_sender) {
        g_sender(packet.Packet());
    } else {
        SendPacket(packet);
    }
}

void SetWorldPacketSender(WorldPacketSender sender) {
    g_sender = std::move(sender);
}
