// The world view's circular layout of the back buffer: view pixel (x, y) lives at index
// (S + y * W + x) mod (W * H), and the whole-view redraw that resets S.
#pragma once

#include <cstdint>

class CDrawObject;

int32_t GetCircularStart();
// World-pixel coordinates of the view's top-left pixel.
int32_t GetScrollX();
int32_t GetScrollY();
// Resets S, marks the whole view dirty and clears the back buffer (ignored while pending).
void InvalidateWholeView();
// InvalidateWholeView even while a whole-view redraw is pending.
void ForceInvalidateWholeView();
void ClearWholeViewPending();
// Marks the object's screen rectangle dirty.
void InvalidateDrawObject(CDrawObject* object);

// The death screen's step counter: 0 while off; the death-screen packet sets it to 1 and the
// world view counts it up to its end.
int32_t GetDeathScreenStep();
void SetDeathScreenStep(int32_t step);

// Start-up: makes the one world-view gump, hidden until the world is entered.
void CreateWorldViewGump();
// The animated objects' step of the game tick.
void TickAnimations();
// One render pass of the world view (the connection-loss box shows at once through it).
void UpdateWorldView();
// Redraws every gridded object whose in-range state differs between the old and the new centre
// and range (all that matter when force is set).
void InvalidateChangedObjects(int32_t oldX, int32_t oldY, int32_t oldRange, int32_t newX,
                              int32_t newY, int32_t newRange, bool force);
