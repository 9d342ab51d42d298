// The server's two version queries (0xBD, 0xBE), answered with the client version text.
#include <array>

#include "app/data/byte_reader.h"
#include "app/settings/game_state.h"
#include "net/handlers/packet_fields.h"
#include "net/handlers/small_packets.h"
#include "net/transport/packet_codec.h"
#include "net/transport/packet_table.h"

namespace {

// Has to hold the packet header, the four-byte value echoed for 0xBE and the version text.
constexpr size_t kVersionPacketBytes = 64;

}  // namespace

void HandleClientVersionRequestPacket(std::span<const uint8_t> packet) {
    // The request's length is all that is tested; none of its content is read.
    if (packet.size() < PacketHeaderSize(0xBD)) {
        return;
    }
    std::array<uint8_t, kVersionPacketBytes> buffer{};
    PacketWriter w = PacketBegin(buffer, 0xBD);
    PacketWriteString(w, GetClientVersion());
    SendPacket(w);
}

// Answers only when the value could be read whole, and sends it back unchanged ahead of the
// version text.
void HandleVersionQueryPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint32_t value = r.U32BE();
    if (!r.Ok()) {
        return;
    }
    std::array<uint8_t, kVersionPacketBytes> buffer{};
    PacketWriter w = PacketBegin(buffer, 0xBE);
    PacketWriteLong(w, value);
    PacketWriteString(w, GetClientVersion());
    SendPacket(w);
}
