// Drawing items and mobiles: the graphics that drawing leaves out.
#pragma once

#include <cstdint>

// True for graphics 1, 8600-8612 and 8636 (the low 16 bits are compared).
bool IsListedSpecialId(uint32_t graphic);
