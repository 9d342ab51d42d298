// The test shard's house sign: using it starts design mode on the player's house, as a house
// owner's customise command does (0xBF 0x20, action 4).
#pragma once

#include <cstdint>

#include "tools/testshard/shard_packets.h"

namespace testshard {

inline constexpr uint16_t kHouseSignGraphic = 0x0150;
// The sign's serial after the first ground item's.
inline constexpr uint32_t kHouseSignOffset = 55;

// The designer action that starts design mode for the house.
Packet BeginHouseDesign(uint32_t house);

}  // namespace testshard
