// The drag window: the one window that follows the mouse with a lifted item.
#pragma once

// Destroys the drag window when there is one.
void DestroyDragGump();
