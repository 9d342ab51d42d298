/*
 * Builds the server's walk and drag packets for tests. Each function chains its fields in wire
 * order on a fresh ByteWriter and returns the bytes, the id first. No packet carries a length
 * field, as each has a fixed size.
 */
#include "testkit/walk_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> MoveAckPacket(uint8_t sequence, uint8_t notoriety) {
    return ByteWriter().U8(0x22).U8(sequence).U8(notoriety).Take();
}

std::vector<uint8_t> MoveRejectPacket(uint8_t sequence, uint16_t x, uint16_t y, uint8_t direction,
                                      int8_t z) {
    // The size is 8 bytes. The signed z travels as its two's complement byte: -5 becomes 0xFB.
    return ByteWriter()
        .U8(0x21)
        .U8(sequence)
        .U16BE(x)
        .U16BE(y)
        .U8(direction)
        .U8(static_cast<uint8_t>(z))
        .Take();
}

std::vector<uint8_t> PickUpRejectPacket(uint8_t reason) {
    return ByteWriter().U8(0x27).U8(reason).Take();
}

std::vector<uint8_t> HeldItemResetPacket(uint16_t first, uint16_t second) {
    return ByteWriter().U8(0x28).U16BE(first).U16BE(second).Take();
}

std::vector<uint8_t> HeldItemDonePacket() {
    return {0x29};
}

std::vector<uint8_t> DragEffectPacket(const DragEffectSpec& s) {
    // The packet is 26 bytes. The two zero words after the increment are fixed and cannot be set
    // through the spec.
    return ByteWriter()
        .U8(0x23)
        .U16BE(s.graphic)
        .U8(s.increment)
        .U16BE(0)
        .U16BE(0)
        .U32BE(s.sourceSerial)
        .U16BE(s.sourceX)
        .U16BE(s.sourceY)
        .U8(static_cast<uint8_t>(s.sourceZ))
        .U32BE(s.targetSerial)
        .U16BE(s.targetX)
        .U16BE(s.targetY)
        .U8(static_cast<uint8_t>(s.targetZ))
        .Take();
}

}  // namespace testkit
