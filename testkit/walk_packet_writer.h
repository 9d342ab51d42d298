// The server's walk and drag packets as they travel (multi-byte fields big-endian): walk
// acknowledgement 0x22, walk rejection 0x21, refused lift 0x27, the held-item notices 0x28 and
// 0x29, and the drag effect 0x23.
#pragma once

#include <cstdint>
#include <vector>

namespace testkit {

std::vector<uint8_t> MoveAckPacket(uint8_t sequence, uint8_t notoriety);
std::vector<uint8_t> MoveRejectPacket(uint8_t sequence, uint16_t x, uint16_t y, uint8_t direction,
                                      int8_t z);
std::vector<uint8_t> PickUpRejectPacket(uint8_t reason);
std::vector<uint8_t> HeldItemResetPacket(uint16_t first, uint16_t second);
std::vector<uint8_t> HeldItemDonePacket();

struct DragEffectSpec {
    uint16_t graphic = 0;
    uint8_t increment = 0;
    uint32_t sourceSerial = 0;
    uint16_t sourceX = 0, sourceY = 0;
    int8_t sourceZ = 0;
    uint32_t targetSerial = 0;
    uint16_t targetX = 0, targetY = 0;
    int8_t targetZ = 0;
};
std::vector<uint8_t> DragEffectPacket(const DragEffectSpec& s);

}  // namespace testkit
