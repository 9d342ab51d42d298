// The render pass's one walk of the grid for all the dirty rectangles of a frame.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/rect.h"

// One rectangle of a frame (screen pixels, clipped to the view) and the base index it is drawn
// through, so that view pixel (x, y) is index base + y * W + x.
struct WorldRect {
    Rect rect;
    int32_t baseIndex = 0;
};

// Draws disjoint rectangles of a frame in one walk of the grid: each object, in the draw order,
// into each rectangle it meets, in the rectangles' order. Every rectangle gets the pixels it
// would get drawn alone, one after the other. Stops after the draw that sets stop.
void DrawWorldRects(std::span<const WorldRect> rects, const bool& stop);

// While set, the render pass walks the grid once for each rectangle, so that tests compare the
// two.
void PinOneWalkPerDirtyRectForTesting(bool pin);
