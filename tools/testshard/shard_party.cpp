// The test shard's scripted party: an add-member request (0xBF 0x06 command 1) asks for a
// target; a target on Ann, the mobile after the player, forms the party of the player (its
// leader) and Ann; the party's text comes back as Ann's; removing Ann, or the player leaving,
// ends it. Each step is noted on standard output.
#include <cstdio>
#include <string>

#include "tools/testshard/test_shard.h"

namespace testshard {
namespace {

constexpr uint32_t kPartyCursor = 0x50415254;
constexpr uint8_t kPartySubCommand = 6;

uint32_t At32(const Packet& p, size_t at) {
    return at + 4 > p.size()
               ? 0
               : static_cast<uint32_t>(p[at]) << 24 | p[at + 1] << 16 | p[at + 2] << 8 | p[at + 3];
}

void PartyNote(const std::string& text) {
    std::printf("qm-testshard: party %s\n", text.c_str());
    std::fflush(stdout);
}

std::string Hex(uint32_t serial) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", serial);
    return text;
}

PacketBuilder PartyPacket(uint8_t command) {
    PacketBuilder p(0xBF, true);
    p.U16(kPartySubCommand).U8(command);
    return p;
}

}  // namespace

bool TestShard::OnPartyPacket(Session& session, const Packet& packet) {
    if (packet.size() < 6 || packet[3] != 0 || packet[4] != kPartySubCommand) {
        return false;
    }
    const uint32_t ann = session.playerSerial + 1;
    switch (packet[5]) {
        case 1: {
            session.pickingPartyMember = true;
            PacketBuilder cursor(0x6C, false);
            cursor.U8(0).U32(kPartyCursor).U8(0).U32(0).U16(0).U16(0).U8(0).U8(0).U16(0);
            Send(session, cursor.Take());
            PartyNote("add asks a target");
            break;
        }
        case 2: {
            const uint32_t removed = At32(packet, 6);
            if (session.party.empty()) {
                break;
            }
            session.party.clear();
            Send(session, PartyPacket(2).U8(0).U32(removed).Take());
            PartyNote("without " + Hex(removed) + (removed == ann ? " (kicked)" : " (left)"));
            break;
        }
        case 4: {
            // The text as the client sent it, from Ann.
            PacketBuilder echo = PartyPacket(4);
            echo.U32(ann);
            std::string ascii;
            for (size_t i = 6; i + 1 < packet.size(); i += 2) {
                const uint16_t unit = static_cast<uint16_t>(packet[i] << 8 | packet[i + 1]);
                if (unit == 0) {
                    break;
                }
                echo.U16(unit);
                ascii += unit < 0x80 ? static_cast<char>(unit) : '?';
            }
            Send(session, echo.U16(0).Take());
            PartyNote("text \"" + ascii + "\"");
            break;
        }
        case 6:
            PartyNote("loot " + std::to_string(packet.size() > 6 ? packet[6] : 0));
            break;
        default:
            break;
    }
    return true;
}

bool TestShard::OnPartyTarget(Session& session, const Packet& packet) {
    if (!session.pickingPartyMember || packet.size() < 11 || At32(packet, 2) != kPartyCursor) {
        return false;
    }
    session.pickingPartyMember = false;
    const uint32_t picked = At32(packet, 7);
    if (picked != session.playerSerial + 1) {
        PartyNote(Hex(picked) + " declines");
        return true;
    }
    session.party = {session.playerSerial, picked};
    PacketBuilder list = PartyPacket(1);
    list.U8(static_cast<uint8_t>(session.party.size()));
    for (uint32_t serial : session.party) {
        list.U32(serial);
    }
    Send(session, list.Take());
    PartyNote("formed with " + Hex(picked));
    return true;
}

}  // namespace testshard
