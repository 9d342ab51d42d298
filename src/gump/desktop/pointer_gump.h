// The pointer arrow: an arrow at the screen's edge pointing towards a map position the server
// names.
#pragma once

#include <cstdint>

// The server's arrow (packet 0xBA): made at the first call and linked; later, a non-zero mode
// points it at tile (x, y) and shows it, mode 0 hides it and keeps its target.
void ShowPointerGump(int32_t x, int32_t y, uint8_t mode);
