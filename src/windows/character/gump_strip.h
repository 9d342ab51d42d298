// The art strips that list windows paint their backgrounds with: a vertical strip of a top
// piece, middle pieces repeated in turn and a bottom piece, and a horizontal row of one art; and
// the stretching of such a window.
#pragma once

#include <cstdint>

class CGump;
class CThumbGump;
struct GumpFrame;
struct Rect;

// The top art at (0, y); the middle arts top + 1 .. top + middleCount, repeated in that order,
// from y + top height - 1 down, each centred in the top art's width when narrower, the last one
// clipped one pixel below the bottom piece's top; the bottom art (top + middleCount + 1) at
// frame height - its height - bottomMargin - 1. Only the top when the first middle art has no
// width.
void DrawGumpStrip(int32_t top, int32_t middleCount, GumpFrame& frame, int32_t y,
                   int32_t bottomMargin);
// Copies of the art side by side to the right from x at y, while x is left of the clip's right
// edge; the copy that reaches the edge is cut there.
void TileGumpArtRow(int32_t x, int32_t y, int32_t art, GumpFrame& frame, const Rect& clip);
// A strip window made taller or shorter to h (at least minHeight): the thumb's track follows the
// bottom by the change, and so does every other child in the lower half of the old height.
void StretchStripWindow(CGump& window, CThumbGump* thumb, int32_t h, int32_t minHeight);
