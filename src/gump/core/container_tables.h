// The tables that tie container items to their windows: the gump art of a container graphic,
// and the area of each container art (and sign art) in which items or text are placed.
#pragma once

#include <cstdint>

#include "gfx/draw/rect.h"

// The container gump art for an item graphic (its low 16 bits); 9 for graphics not listed.
int32_t ContainerGumpForGraphic(uint32_t graphic);
// The item area of a container art; {0, 0, 200, 200} for arts not listed.
Rect ContainerItemArea(int32_t gumpId);
