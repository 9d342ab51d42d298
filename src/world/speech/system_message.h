// System messages: shown to the player and entered in the journal.
#pragma once

#include <cstdint>
#include <string_view>

void ShowSystemMessage(uint16_t hue, uint8_t type, std::string_view text);

class CStaticItem;

// Shows a Unicode text over a world object in the current language.
void ShowWideTextOverObject(CStaticItem* object, std::u16string_view text, uint16_t hue,
                            uint8_t font);
