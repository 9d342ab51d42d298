// What the shard does for the world overlays: it answers name requests (0x98) for the player
// and the three mobiles beside it, confirms war mode (0x72) and notes the fighting style it
// carries, sends damage numbers when the player attacks one of them (to that mobile, 0x0B, and back
// to the player, 0xBF 0x22), shows and hides the pointer arrow (0xBA) on the control file's
// "arrow:X:Y" and "arrow:off", and notes the arrow's clicks.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/testshard/shard_packets.h"
#include "tools/testshard/test_shard.h"

namespace testshard {
namespace {

// A line for the tests that watch the shard.
void NoteLine(const std::string& line) {
    std::printf("qm-testshard: %s\n", line.c_str());
    std::fflush(stdout);
}

uint32_t SerialAt(const Packet& p, size_t at) {
    if (at + 4 > p.size())
        return 0;
    return uint32_t(p[at]) << 24 | uint32_t(p[at + 1]) << 16 | uint32_t(p[at + 2]) << 8 | p[at + 3];
}

}  // namespace

Packet NameAnswer(uint32_t serial, std::string_view name) {
    return PacketBuilder(0x98, true).U32(serial).Text(name, 30).Take();
}

Packet DamageToMobile(uint32_t serial, uint16_t amount) {
    return PacketBuilder(0x0B, false).U32(serial).U16(amount).Take();
}

Packet DamageNumber(uint32_t serial, uint8_t amount) {
    return PacketBuilder(0xBF, true).U16(0x22).U8(1).U32(serial).U8(amount).Take();
}

Packet PointerArrow(uint8_t mode, uint16_t x, uint16_t y) {
    return PacketBuilder(0xBA, false).U8(mode).U16(x).U16(y).Take();
}

bool TestShard::OnOverlayPacket(Session& session, const Packet& packet) {
    if (packet.empty())
        return false;
    if (packet[0] == 0x98 && packet.size() >= 7) {
        const uint32_t serial = SerialAt(packet, 3);
        const uint32_t offset = serial - session.playerSerial;
        std::string name;
        if (serial == session.playerSerial)
            name = session.character;
        else if (offset >= 1 && offset <= 3)
            name = kNeighbourNames[offset - 1];
        else
            return true;
        Send(session, NameAnswer(serial, name));
        char line[96];
        std::snprintf(line, sizeof line, "name of 0x%08X \"%s\"", serial, name.c_str());
        NoteLine(line);
        return true;
    }
    if (packet[0] == 0x05 && packet.size() >= 5) {
        const uint32_t serial = SerialAt(packet, 1);
        const uint32_t offset = serial - session.playerSerial;
        if (offset < 1 || offset > 3)
            return true;
        Send(session, DamageToMobile(serial, static_cast<uint16_t>(7 + offset)));
        Send(session, DamageNumber(session.playerSerial, 3));
        char line[64];
        std::snprintf(line, sizeof line, "attack on 0x%08X damage %u", serial, 7 + offset);
        NoteLine(line);
        // The defender's hits follow from the world's own answer to the attack.
        return false;
    }
    // War mode: confirmed as asked.
    if (packet[0] == 0x72 && packet.size() >= 5) {
        Send(session, PacketBuilder(0x72, false).U8(packet[1]).U8(0).U8(0x32).U8(0).Take());
        NoteLine(packet[1] ? "war mode on" : "war mode off");
        lastFightingStyle_ = {packet[2], packet[3], packet[4]};
        NoteLine("fighting style " + std::to_string(packet[2]) + " " + std::to_string(packet[3]) +
                 " " + std::to_string(packet[4]));
        return true;
    }
    if (packet[0] == 0xBF && packet.size() >= 6 && packet[3] == 0x00 && packet[4] == 0x07) {
        arrowClicks_.push_back(packet[5]);
        NoteLine("arrow click " + std::to_string(packet[5]));
        return true;
    }
    return false;
}

bool TestShard::OverlayCommand(const std::string& command) {
    if (command.rfind("arrow:", 0) != 0)
        return false;
    const std::string rest = command.substr(6);
    uint8_t mode = 0;
    long x = 0, y = 0;
    if (rest != "off") {
        char* end = nullptr;
        x = std::strtol(rest.c_str(), &end, 10);
        if (!end || *end != ':')
            return false;
        y = std::strtol(end + 1, &end, 10);
        if (*end != '\0' || x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF)
            return false;
        mode = 1;
    }
    for (Session& session : sessions_) {
        if (session.stage != Session::Stage::World || !session.server->IsClientOpen(session.client))
            continue;
        Send(session, PointerArrow(mode, static_cast<uint16_t>(x), static_cast<uint16_t>(y)));
        NoteLine(mode ? "arrow to " + std::to_string(x) + "," + std::to_string(y) : "arrow off");
    }
    return true;
}

}  // namespace testshard
