// System messages: shown to the player and entered in the journal.
#pragma once

#include <cstdint>
#include <string_view>

void ShowSystemMessage(uint16_t hue, uint8_t type, std::string_view text);
