// The vertical art strip that list windows paint their background with: a top piece, middle
// pieces repeated in turn, and a bottom piece.
#pragma once

#include <cstdint>

struct GumpFrame;

// The top art at (0, y); the middle arts top + 1 .. top + middleCount, repeated in that order,
// from y + top height - 1 down, each centred in the top art's width when narrower, the last one
// clipped one pixel below the bottom piece's top; the bottom art (top + middleCount + 1) at
// frame height - its height - bottomMargin - 1. Only the top when the first middle art has no
// width.
void DrawGumpStrip(int32_t top, int32_t middleCount, GumpFrame& frame, int32_t y,
                   int32_t bottomMargin);
