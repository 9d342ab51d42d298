// The world cell grid's part in art changes and projection: redrawing what shows a rewritten
// graphic, and the column bias C of the current facet.
#pragma once

#include <cstdint>

// Start-up: an empty grid and the drawing state of the world back to its first values.
void ResetWorldGrid();
void ResetWorldDrawState();

// Redraws the land tiles showing the land graphic.
void InvalidateLandTilesByGraphic(uint32_t graphic);
// Takes every non-mobile object whose graphic plus increment is the static graphic out of the
// grid and inserts it again.
void ReinsertObjectsByGraphic(uint32_t graphic);
// The current facet's map width in tiles (7168 before a facet is chosen).
int32_t GetColumnBias();
