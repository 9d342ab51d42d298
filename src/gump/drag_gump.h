// The drag window: the one window that follows the mouse with a lifted item.
#pragma once

#include <cstdint>

// Makes the drag window that follows the mouse with the art of a lifted item.
void CreateDragGump(uint32_t art, uint16_t hue, uint16_t amount);
// Destroys the drag window when there is one.
void DestroyDragGump();
