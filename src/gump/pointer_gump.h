// The pointer arrow: an arrow at the screen's edge pointing towards a map position the server
// names.
#pragma once

#include <cstdint>

// Shows the arrow towards (x, y), or hides it.
void ShowPointerGump(bool on, int32_t x, int32_t y);
