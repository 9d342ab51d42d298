/*
 * Builds the help request packet in a zero-filled 258-byte local buffer and passes it to
 * SendWorldPacket.
 */
#include "chat/help/help_request.h"

#include <array>

#include "net/transport/packet_builders.h"
#include "net/transport/packet_codec.h"
#include "world/objects/world_packets.h"

void SendHelpRequest() {
    std::array<uint8_t, 2 + kHelpRequestTextBytes> buffer{};
    SendWorldPacket(BuildHelpRequestPacket(buffer, 0, ""));
}
