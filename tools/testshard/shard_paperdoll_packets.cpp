/*
 * Writes two fixed-size packets without a length field: 66 bytes with the title cut or padded to
 * 60, and 15 bytes tying an item to its wearer.
 */
#include "tools/testshard/shard_paperdoll_packets.h"

namespace testshard {

Packet OpenPaperdoll(uint32_t serial, std::string_view title, uint8_t flags) {
    PacketBuilder p(0x88, false);
    p.U32(serial).Text(title, 60);
    return p.U8(flags).Take();
}

Packet WornItemPacket(uint32_t item, uint16_t graphic, uint8_t layer, uint32_t wearer,
                      uint16_t hue) {
    PacketBuilder p(0x2E, false);
    p.U32(item).U16(graphic).U8(0).U8(layer).U32(wearer);
    return p.U16(hue).Take();
}

}  // namespace testshard
