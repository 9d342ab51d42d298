// Combat packets: the fight reports of the server (0x2F), which name the defender the player
// turns to in war mode, and the death screen (0x2C), which closes the game windows and, when
// the player dies, starts the death screen.
#pragma once

#include <cstdint>
#include <span>

// The serial of the defender the last fight report named; 0 when none.
uint32_t GetLastDefenderSerial();
void ResetLastDefenderSerial();

void HandleFightPacket(std::span<const uint8_t> packet);
void HandleDeathScreenPacket(std::span<const uint8_t> packet);
