// The player's fighting style: one of two styles and, for the first, two values of 0 to 100.
// It travels with every war-mode packet 0x72, both ways; the last one received or chosen holds.
#pragma once

#include <cstdint>

struct FightingStyle {
    uint8_t style = 0;  // 1: the first style, which uses the values
    uint8_t value1 = 0;
    uint8_t value2 = 0;
};

FightingStyle GetFightingStyle();
// Stores the choice and sends it in 0x72 with the player's current war flag.
void SendFightingStyle(uint8_t style, uint8_t value1, uint8_t value2);
