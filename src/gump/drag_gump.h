// The drag window's entry points: the one window that follows the mouse with a lifted item.
#pragma once

class CDragGump;

// Makes the drag window for the held item (replacing any other), holding the mouse capture.
void CreateDragGump();
// Destroys the drag window when there is one; the held record stays.
void DestroyDragGump();
// The drag window, or null when nothing is carried.
CDragGump* GetDragGump();
