/*
 * Builds each help-queue packet field by field in wire order and returns the finished bytes,
 * leaving the sending to the caller.
 */
#include "tools/testshard/staff_packets.h"

namespace testshard {

Packet HelpQueueCount(uint32_t calls) {
    return PacketBuilder(0xCB, false).U16(0).U32(calls).Take();
}

Packet HelpQueueCall(const StaffCall& call) {
    PacketBuilder p(0xC3, true);
    p.U32(0).U32(call.number).U32(1).U32(2).U32(call.customer);
    // The length goes out in one byte, so a name must stay within 255 bytes for it to agree with
    // the text.
    p.U8(static_cast<uint8_t>(call.customerName.size()))
        .Text(call.customerName, call.customerName.size());
    p.U16(0);
    p.U8(static_cast<uint8_t>(call.shardName.size())).Text(call.shardName, call.shardName.size());
    p.U32(call.seconds).U16(0);
    // x, y, z, volume, rank, an unused field and the call type (1: other).
    p.U32(call.x).U32(call.y).U32(static_cast<uint32_t>(static_cast<int32_t>(call.z)));
    p.U32(1).U32(1).U32(0).U32(1);
    p.U8(1).Text("enu", 3);
    // The count is in UTF-16 units, not bytes: two units give a count of 2 and four bytes.
    p.U16(static_cast<uint16_t>(call.text.size()));
    for (const char16_t unit : call.text)
        p.U8(static_cast<uint8_t>(unit)).U8(static_cast<uint8_t>(unit >> 8));
    return p.Take();
}

}  // namespace testshard
