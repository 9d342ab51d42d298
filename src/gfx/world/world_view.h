// The world view's circular layout of the back buffer: view pixel (x, y) lives at index
// (S + y * W + x) mod (W * H). Changes of the world mark the screen rectangles they touch in a
// list of disjoint dirty rectangles; once per frame only those are repainted, scrolling moves S
// and repaints the exposed strips, and the frame step plays the darkening after the player's
// death.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/rect.h"

class CDrawObject;

int32_t GetCircularStart();
// World-pixel coordinates of the view's top-left pixel.
int32_t GetScrollX();
int32_t GetScrollY();
void SetScroll(int32_t x, int32_t y);

// Marks a rectangle of the view (screen pixels) for repainting: clipped to the view and split at
// the wrap point. Ignored while a whole-view redraw is pending or the death sequence runs.
void InvalidateScreenRect(const Rect& rect);
// Adds a clipped rectangle that lies on one side of the wrap point, keeping the list disjoint;
// a full list turns into a whole-view redraw.
void AddDirtyRect(const Rect& rect);
// Resets S, marks the whole view dirty and clears the back buffer (ignored while pending).
void InvalidateWholeView();
// InvalidateWholeView even while a whole-view redraw is pending.
void ForceInvalidateWholeView();
void ClearWholeViewPending();
bool IsWholeViewPending();
// Marks the object's screen rectangle dirty when it is in the grid.
void InvalidateDrawObject(CDrawObject* object);
// The pending rectangles, in list order.
std::span<const Rect> GetDirtyRects();
// Empties the list and puts S, the scroll, the flags and the death sequence back to their
// start-up values.
void ResetDirtyRects();
// Moves the view content by (dx, dy) screen pixels (positive: right, down) and marks the strips
// that became visible; a move of the whole width or height redraws the whole view.
void ScrollView(int32_t dx, int32_t dy);

// Counts the changes of what lies under the view: every marked rectangle, scroll, whole-view
// redraw, render pass that drew and link or unlink of a grid object moves it. While it stays
// the same, the grid under each view point is as it was; that holds only while marks count
// (a back buffer, no whole-view redraw pending, the death sequence off).
uint32_t GetWorldViewGeneration();
void NoteWorldViewChange();

// One render pass: every dirty rectangle drawn from the grid, then lit; a whole-view redraw
// raised during the pass restarts it.
void RenderDirtyRegions();

// Lowers every non-zero colour channel of the pixels by one step (5-5-5, or 5-6-5 with
// "use565").
void DarkenPixels(uint16_t* pixels, int32_t count);
void ResetDeathSequence();

// The death screen's step counter: 0 while off; the death-screen packet sets it to 1 and the
// world view counts it up to its end.
int32_t GetDeathScreenStep();
void SetDeathScreenStep(int32_t step);

// Start-up: makes the one world-view gump, hidden until the world is entered.
void CreateWorldViewGump();
// The animated objects' step of the game tick.
void TickAnimations();
// One frame of the world view: the render pass or a step of the death sequence, then the gump
// frame (nothing without a game connection).
void UpdateWorldView();
// Redraws every gridded object whose in-range state differs between the old and the new centre
// and range (all that are out of the new range when force is set).
void InvalidateChangedObjects(int32_t oldX, int32_t oldY, int32_t oldRange, int32_t newX,
                              int32_t newY, int32_t newRange, bool force);
