// The staff help queue as other windows see it.
#pragma once

#include <cstdint>
#include <span>

// The help queue's system messages.
inline constexpr uint16_t kHelpQueueMessageHue = 33;
inline constexpr uint8_t kHelpQueueMessageFont = 3;

// The marked customer: the serial of the player whose help call the call page shows (packet
// 0xC3); 0 before any call, 0xFFFFFFFF for an offline customer.
extern uint32_t HelpQueueCustomerSerial;
// The call page's right-button menu of staff commands, at the cursor.
void ShowCallPageMenu();

// Packet 0xCB: the number of calls in the global queue, as a system message.
void HandleHelpQueueCountPacket(std::span<const uint8_t> packet);
