// What the shard answers to the requests of the menubar's buttons that no other scenario
// answers: the own paperdoll, the backpack, the skills and a help request.
#include <cstdio>
#include <tuple>

#include "tools/testshard/test_shard.h"

namespace testshard {
namespace {

uint32_t Be32At(const Packet& p, size_t at) {
    return (uint32_t{p[at]} << 24) | (uint32_t{p[at + 1]} << 16) | (uint32_t{p[at + 2]} << 8) |
           p[at + 3];
}

constexpr uint16_t kBackpackGump = 0x003C;

// A line for the tests that watch the shard.
void Tell(const char* what, uint32_t serial) {
    std::printf("qm-testshard: %s 0x%08X\n", what, serial);
    std::fflush(stdout);
}

}  // namespace

bool TestShard::AnswerMenuBar(Session& session, const Packet& packet) {
    const uint32_t player = session.playerSerial;
    if (packet[0] == 0x06 && packet.size() >= 5) {
        const uint32_t serial = Be32At(packet, 1);
        if (serial == (player | 0x80000000u)) {
            Send(session,
                 PacketBuilder(0x88, false).U32(player).Text(session.character, 60).U8(0).Take());
            Tell("paperdoll of", player);
        } else if (serial == (0x40000000u | player)) {
            Send(session, PacketBuilder(0x24, false).U32(serial).U16(kBackpackGump).Take());
            Tell("backpack opened", serial);
        }
        return false;
    }
    if (packet[0] == 0x34 && packet.size() >= 10 && packet[5] == 5 && Be32At(packet, 6) == player) {
        // The full list (type 0): number, value, base and lock of a few skills, then 0.
        PacketBuilder list(0x3A, true);
        list.U8(0);
        for (const auto& [number, value, lock] :
             {std::tuple<uint16_t, uint16_t, uint8_t>{1, 500, 0}, {26, 723, 1}, {46, 1000, 2}})
            list.U16(number).U16(value).U16(value).U8(lock);
        Send(session, list.U16(0).Take());
        Tell("skills of", player);
        return true;
    }
    if (packet[0] == 0x9B) {
        Send(session, AsciiSpeech(0xFFFFFFFFu, 0xFFFF, 0, 0x3B2, "System",
                                  "A counsellor will answer your call shortly."));
        Tell("help request of", player);
        return true;
    }
    return false;
}

}  // namespace testshard
