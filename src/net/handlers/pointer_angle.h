// The pointer arrow's direction from one point to another.
#pragma once

#include <cstdint>

// The angle from (x1, y1) to (x2, y2) in 1/256 turns with a quarter turn added, wrapped into
// 0..255: (10, 0) from the origin gives 64.
int32_t AngleBetweenPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
