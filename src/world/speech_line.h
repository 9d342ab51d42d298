// The speech line the player types into.
#pragma once

#include <cstdint>

// Draws the line again with its current text in the given hue and font (with the frame rate
// in front while the frame counter is on).
void RefreshSpeechLine(uint16_t hue, int32_t font);
