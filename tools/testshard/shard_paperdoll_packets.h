// The paperdoll packets the test shard writes: the open-paperdoll packet (0x88) and the worn
// item (0x2E).
#pragma once

#include <cstdint>
#include <string_view>

#include "tools/testshard/shard_packets.h"

namespace testshard {

// Flags bit 0: war mode; bit 1: the player may lift items off the mobile.
Packet OpenPaperdoll(uint32_t serial, std::string_view title, uint8_t flags);
Packet WornItemPacket(uint32_t item, uint16_t graphic, uint8_t layer, uint32_t wearer,
                      uint16_t hue);

}  // namespace testshard
