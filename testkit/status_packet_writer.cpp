/*
 * Builds each packet in one chain of writes, so the order of the calls is the wire layout. The
 * packets carry no length field, and adding or dropping a write changes a size the receiver takes
 * as fixed. Hits, mana and stamina share one layout and differ only in their id.
 */
#include "testkit/status_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

// The maximum goes before the current value: id 0xA1, serial 1, 50 of 100 becomes A1 00000001 0064
// 0032.
std::vector<uint8_t> Pair(uint8_t id, uint32_t serial, uint16_t maximum, uint16_t current) {
    return ByteWriter().U8(id).U32BE(serial).U16BE(maximum).U16BE(current).Take();
}

}  // namespace

std::vector<uint8_t> WriteMobileAttributesPacket(const MobileAttributes& a) {
    return ByteWriter()
        .U8(0x2D)
        .U32BE(a.serial)
        .U16BE(a.maxHits)
        .U16BE(a.hits)
        .U16BE(a.maxMana)
        .U16BE(a.mana)
        .U16BE(a.maxStamina)
        .U16BE(a.stamina)
        .Take();
}

std::vector<uint8_t> WriteHitsPacket(uint32_t serial, uint16_t maximum, uint16_t current) {
    return Pair(0xA1, serial, maximum, current);
}

std::vector<uint8_t> WriteManaPacket(uint32_t serial, uint16_t maximum, uint16_t current) {
    return Pair(0xA2, serial, maximum, current);
}

std::vector<uint8_t> WriteStaminaPacket(uint32_t serial, uint16_t maximum, uint16_t current) {
    return Pair(0xA3, serial, maximum, current);
}

std::vector<uint8_t> WriteFightPacket(uint32_t attacker, uint32_t defender, uint8_t flag) {
    // The flag is the last parameter but goes out before both serials.
    return ByteWriter().U8(0x2F).U8(flag).U32BE(attacker).U32BE(defender).Take();
}

std::vector<uint8_t> WriteDeathScreenPacket(uint8_t action) {
    return ByteWriter().U8(0x2C).U8(action).Take();
}

std::vector<uint8_t> WriteOverallLightPacket(uint8_t level) {
    return ByteWriter().U8(0x4F).U8(level).Take();
}

}  // namespace testkit
