// The test shard's writers of the staff help-queue packets: the count of calls waiting (0xCB)
// and one call (0xC3).
#pragma once

#include <cstdint>
#include <string>

#include "tools/testshard/shard_packets.h"

namespace testshard {

Packet HelpQueueCount(uint32_t calls);

struct StaffCall {
    uint32_t number = 0;
    uint32_t customer = 0;
    std::string customerName;
    std::string shardName;
    uint32_t seconds = 0;
    uint16_t x = 0, y = 0;
    int16_t z = 0;
    std::u16string text;
};
// A numbered call (not a page call) from a customer on the same shard; the call text's units go
// least significant byte first, as a shard writes them.
Packet HelpQueueCall(const StaffCall& call);

}  // namespace testshard
