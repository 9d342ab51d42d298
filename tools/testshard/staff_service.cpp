// The staff side of the test shard: a call put in the queue on command, and the staff commands
// a client sends about it noted.
#include <cstdio>
#include <string>

#include "tools/testshard/staff_packets.h"
#include "tools/testshard/test_shard.h"

namespace testshard {

void TestShard::SendHelpCall(Session& session, const char* shardName) {
    const Position& p = session.position;
    StaffCall call;
    call.number = 7;
    // The old man beside the player is the customer.
    call.customer = session.playerSerial + 1;
    call.customerName = "Oswin <the lost>";
    call.shardName = shardName;
    call.seconds = 2 * 3600 + 5;
    call.x = static_cast<uint16_t>(p.x - 2);
    call.y = p.y;
    call.z = p.z;
    call.text = u"I am stuck behind the harbour wall.";
    Send(session, HelpQueueCount(1));
    Send(session, HelpQueueCall(call));
    std::printf("qm-testshard: help call %u from 0x%08X\n", unsigned{call.number}, call.customer);
    std::fflush(stdout);
}

// A text command (0x12): its type and the text up to its first zero, which for the escalation
// (0xEF) is the reason and for the help-queue command (0xF7) the call's ID text.
void TestShard::OnStaffCommand(const Packet& packet) {
    if (packet.size() < 4)
        return;
    std::string text;
    for (size_t at = 4; at < packet.size() && packet[at] != 0; ++at)
        text.push_back(packet[at] < 0x20 || packet[at] > 0x7E ? '?'
                                                              : static_cast<char>(packet[at]));
    std::printf("qm-testshard: staff command 0x%02X \"%s\"\n", unsigned{packet[3]}, text.c_str());
    std::fflush(stdout);
}

}  // namespace testshard
