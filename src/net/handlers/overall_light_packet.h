// The overall light packet (0x4F): the world's light level 0..30. The level in force and levels
// above 30 change nothing; a new level rebuilds the open radar and redraws the whole view.
#pragma once

#include <cstdint>
#include <span>

void HandleOverallLightPacket(std::span<const uint8_t> packet);
