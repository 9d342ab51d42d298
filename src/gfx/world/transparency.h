// The circle of transparency around the player: its radius and its centre in the view.
#pragma once

#include <cstdint>

void SetTransparencyRadius(int32_t radius);
void SetTransparencyCentre(int32_t x, int32_t y);
