// The player's house in a session: placed on the flat grass south-east of the square at the
// login, design mode started by the sign's use, and the designer's commands and design requests
// answered, each noted.
#include <cstdio>
#include <string>

#include "tools/testshard/test_shard.h"

namespace testshard {
namespace {

constexpr uint16_t kPlayerBody = 400;
constexpr uint16_t kPlayerHue = 0x83EA;
// The house's serial after the first ground item's.
constexpr uint32_t kHouseOffset = 56;
// The house's place from the player's start, on the demo island's house plot: its first floor on
// the ground there.
constexpr int kHouseDx = 12, kHouseDy = 12;
constexpr uint16_t kHouseDesignRequest = 0x1E;

void NoteHouse(const std::string& note) {
    if (note.empty())
        return;
    std::printf("qm-testshard: %s\n", note.c_str());
    std::fflush(stdout);
}

}  // namespace

void TestShard::PlaceHouse(Session& session, Position at) {
    const uint32_t serial = 0x40000000u | (session.playerSerial + 8 + kHouseOffset);
    session.house.Load(options_.dataDir, world_);
    session.house.Place(
        serial, {static_cast<uint16_t>(at.x + kHouseDx), static_cast<uint16_t>(at.y + kHouseDy),
                 static_cast<int8_t>(at.z - 7)});
    for (const Packet& p : session.house.Show())
        Send(session, p);
    const Position& o = session.house.Origin();
    char note[64];
    std::snprintf(note, sizeof note, "house 0x%08X at %u,%u,%d", serial, unsigned{o.x},
                  unsigned{o.y}, int{o.z});
    NoteHouse(note);
}

void TestShard::StartHouseDesign(Session& session) {
    for (const Packet& p : session.house.BeginDesign(session.playerSerial, session.position)) {
        if (p[0] == 0xBF) {
            // The designer stands inside before design mode starts.
            const Position& at = session.position;
            Send(session, PlayerUpdate(session.playerSerial, kPlayerBody, kPlayerHue, at.x, at.y,
                                       session.direction, at.z));
        }
        Send(session, p);
    }
    NoteHouse("house design started");
}

bool TestShard::OnHousePacket(Session& session, const Packet& packet) {
    if (packet[0] == 0xBF) {
        if (packet.size() < 9 || (packet[3] << 8 | packet[4]) != kHouseDesignRequest)
            return false;
        const uint32_t serial = uint32_t(packet[5]) << 24 | uint32_t(packet[6]) << 16 |
                                uint32_t(packet[7]) << 8 | packet[8];
        if (serial == session.house.Serial()) {
            Send(session, session.house.Design());
            NoteHouse("house design asked, revision " + std::to_string(session.house.Revision()));
        }
        return true;
    }
    if (!ShardHouse::IsDesignCommand(packet))
        return false;
    ShardHouse::Answer answer = session.house.OnEncodedCommand(packet);
    if (answer.playerZ) {
        Position& at = session.position;
        at.z = *answer.playerZ;
        Send(session, PlayerUpdate(session.playerSerial, kPlayerBody, kPlayerHue, at.x, at.y,
                                   session.direction, at.z));
    }
    for (const Packet& p : answer.packets)
        Send(session, p);
    if (!answer.note.empty())
        NoteHouse(answer.note + ", revision " + std::to_string(session.house.Revision()));
    return true;
}

}  // namespace testshard
