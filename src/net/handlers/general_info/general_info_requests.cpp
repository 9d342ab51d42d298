// The client's own small 0xBF requests: the pointer arrow's click, a closed status bar and the
// two wrestling moves.
#include <array>

#include "net/handlers/general_info/general_info_packet.h"
#include "net/transport/connections.h"
#include "world/objects/world_packets.h"

namespace {

constexpr uint16_t kPointerArrowClick = 0x07;
constexpr uint16_t kWrestleDisarm = 0x09;
constexpr uint16_t kWrestleStun = 0x0A;
constexpr uint16_t kStatusBarClosed = 0x0C;

// Through the world's sender, so that the macros' wrestling moves reach it as every other
// request of theirs does.
void SendEmptyRequest(uint16_t subCommand) {
    std::array<uint8_t, 5> buffer{};
    SendWorldPacket(BeginGeneralInfoPacket(buffer, subCommand));
}

}  // namespace

void SendPointerArrowClick(uint8_t value) {
    if (!GetCurrentConnection()) {
        return;
    }
    std::array<uint8_t, 6> buffer{};
    PacketWriter w = BeginGeneralInfoPacket(buffer, kPointerArrowClick);
    PacketWriteByte(w, value);
    SendPacket(w);
}

void SendStatusBarClosed(uint32_t serial) {
    if (!GetCurrentConnection()) {
        return;
    }
    std::array<uint8_t, 9> buffer{};
    PacketWriter w = BeginGeneralInfoPacket(buffer, kStatusBarClosed);
    PacketWriteLong(w, serial);
    SendPacket(w);
}

void SendWrestleDisarmRequest() {
    SendEmptyRequest(kWrestleDisarm);
}

void SendWrestleStunRequest() {
    SendEmptyRequest(kWrestleStun);
}
