// A nine-patch painter: corners, tiled edges and a tiled centre from nine gump arts, drawn into
// a gump frame through one pixel operation.
#pragma once

#include <cstdint>

#include "gfx/draw/pixel_ops.h"

struct GumpFrame;

// The arts, in order: top-left, top, top-right, left, centre, right, bottom-left, bottom,
// bottom-right; an art id of 0 or less, or an art without size, is left out. The edges and the
// centre are clipped to the bands that the top-left and bottom-right corners leave.
void PaintNinePatch(GumpFrame& frame, int32_t x, int32_t y, int32_t w, int32_t h,
                    const int32_t (&art)[9], PixelOp op);
