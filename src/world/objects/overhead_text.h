// Texts shown over a world object for a while (the object's overhead speech).
#pragma once

#include <cstdint>
#include <string_view>

class CStaticItem;

void ShowOverheadText(CStaticItem* object, std::string_view text, uint16_t hue, uint8_t style);
