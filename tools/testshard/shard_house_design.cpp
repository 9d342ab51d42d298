#include "tools/testshard/shard_house_design.h"

namespace testshard {

namespace {

constexpr uint16_t kHouseDesignAction = 0x20;
constexpr uint8_t kBeginDesign = 4;

}  // namespace

Packet BeginHouseDesign(uint32_t house) {
    // Serial, action, then a component (graphic, x, y, z) that this action leaves unused.
    return PacketBuilder(0xBF, true)
        .U16(kHouseDesignAction)
        .U32(house)
        .U8(kBeginDesign)
        .U16(0)
        .U16(0)
        .U16(0)
        .U8(0)
        .Take();
}

}  // namespace testshard
