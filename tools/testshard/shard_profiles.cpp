// The profiles the test shard keeps: the player's, which it stores when the client sends an
// update, and the woman's beside the player; each request (0xB8 type 0) is answered with the
// title and the two texts.
#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/testshard/test_shard.h"

namespace testshard {

namespace {

constexpr char16_t kWomanProfile[] = u"Ann keeps the harbour lamps lit.";
constexpr char16_t kPlayerNote[] = u"Member of the Lamplighters since the first tide.";

uint32_t ReadBe32(const Packet& p, size_t at) {
    return uint32_t{p[at]} << 24 | uint32_t{p[at + 1]} << 16 | uint32_t{p[at + 2]} << 8 | p[at + 3];
}

void AppendWide(PacketBuilder& p, std::u16string_view text) {
    for (char16_t unit : text) {
        p.U16(unit);
    }
    p.U16(0);
}

// The answer: serial, 8-bit title and NUL, then the fixed text and the editable text as
// big-endian units, each ending in a zero unit.
Packet ProfileAnswer(uint32_t serial, std::string_view title, std::u16string_view fixed,
                     std::u16string_view editable) {
    PacketBuilder p(0xB8, true);
    p.U32(serial).String(title);
    AppendWide(p, fixed);
    AppendWide(p, editable);
    return p.Take();
}

// The text as the shard's log shows it: ASCII, other units as '?', line breaks as '|'.
std::string Printable(std::u16string_view text) {
    std::string out;
    for (char16_t unit : text) {
        out.push_back(unit == 13                    ? '|'
                      : unit >= 0x20 && unit < 0x7F ? static_cast<char>(unit)
                                                    : '?');
    }
    return out;
}

}  // namespace

void TestShard::OnProfilePacket(Session& session, const Packet& packet) {
    if (packet.size() < 8) {
        return;
    }
    const uint32_t serial = ReadBe32(packet, 4);
    const bool player = serial == session.playerSerial;
    if (packet[3] == 1) {
        if (!player || packet.size() < 12) {
            return;
        }
        const size_t count =
            std::min<size_t>(uint32_t{packet[10]} << 8 | packet[11], (packet.size() - 12) / 2);
        playerProfile_.clear();
        for (size_t i = 0; i < count; ++i) {
            playerProfile_.push_back(
                static_cast<char16_t>(packet[12 + 2 * i] << 8 | packet[13 + 2 * i]));
        }
        std::printf("qm-testshard: profile update \"%s\"\n", Printable(playerProfile_).c_str());
        std::fflush(stdout);
        return;
    }
    if (!player && serial != session.playerSerial + 1) {
        return;
    }
    std::printf("qm-testshard: profile of 0x%08X\n", serial);
    std::fflush(stdout);
    if (player) {
        Send(session,
             ProfileAnswer(serial, session.character + " the Brave", kPlayerNote, playerProfile_));
    } else {
        Send(session, ProfileAnswer(serial, kNeighbourNames[0], u"", kWomanProfile));
    }
}

}  // namespace testshard
