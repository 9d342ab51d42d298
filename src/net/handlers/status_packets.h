// The mobile attribute packets: hit points, mana and stamina of a mobile (0x2D all three, 0xA1,
// 0xA2 and 0xA3 one each). Each stores the values in the mobile and refreshes the windows that
// show them: the first status window, and for hit points the target status bar, the reticle and
// the target markers. Unknown serials, serials of items and short packets are dropped.
#pragma once

#include <cstdint>
#include <span>

void HandleMobileAttributesPacket(std::span<const uint8_t> packet);
void HandleHitsPacket(std::span<const uint8_t> packet);
void HandleManaPacket(std::span<const uint8_t> packet);
void HandleStaminaPacket(std::span<const uint8_t> packet);

// The target status window and the reticle, when they show the serial, take its hit points.
void ShowTargetHealth(uint32_t serial, int32_t current, int32_t maximum);
// Every open target marker of the serial takes its hit points.
void ShowMarkerHealth(uint32_t serial, int32_t current, int32_t maximum);
