// What the shard answers to the menubar's help request, and the notes of its backpack and skills
// requests, which their own scenarios answer.
#include <cstdio>

#include "tools/testshard/test_shard.h"

namespace testshard {
namespace {

uint32_t Be32At(const Packet& p, size_t at) {
    return (uint32_t{p[at]} << 24) | (uint32_t{p[at + 1]} << 16) | (uint32_t{p[at + 2]} << 8) |
           p[at + 3];
}

// A line for the tests that watch the shard.
void Tell(const char* what, uint32_t serial) {
    std::printf("qm-testshard: %s 0x%08X\n", what, serial);
    std::fflush(stdout);
}

}  // namespace

bool TestShard::AnswerMenuBar(Session& session, const Packet& packet) {
    const uint32_t player = session.playerSerial;
    // The paperdoll, the backpack and the skills are answered by their own scenarios; the
    // backpack's use and the skills query are noted here for the tests that press the buttons.
    if (packet[0] == 0x06 && packet.size() >= 5 && Be32At(packet, 1) == (0x40000000u | player)) {
        Tell("backpack opened", Be32At(packet, 1));
        return false;
    }
    if (packet[0] == 0x34 && packet.size() >= 10 && packet[5] == 5 && Be32At(packet, 6) == player) {
        Tell("skills of", player);
        return false;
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
