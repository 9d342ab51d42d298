// The world cell grid: redrawing what shows a rewritten graphic, the column bias C of the
// current facet, and picking the object or land tile under a point of the world view.
#pragma once

#include <cstdint>

// Start-up: an empty grid and the drawing state of the world back to its first values.
void ResetWorldGrid();
void ResetWorldDrawState();

class CDrawObject;

// Redraws the land tiles showing the land graphic.
void InvalidateLandTilesByGraphic(uint32_t graphic);
// Takes every non-mobile object whose graphic plus increment is the static graphic out of the
// grid and inserts it again.
void ReinsertObjectsByGraphic(uint32_t graphic);
// Links the object into the cell list of its cell in depth order (setting its in-grid flag and
// depth), or unlinks it and redraws its screen rectangle.
void LinkIntoGrid(CDrawObject* object);
void UnlinkFromGrid(CDrawObject* object);
// The head of the draw list of a cell of the 64 x 64 grid (null when empty); the objects drawn
// after it follow through their next links.
CDrawObject* GetTopObjectInCell(int32_t cellX, int32_t cellY);
// Unlinks the land of one cell and destroys it.
void ClearWorldCell(int32_t cellX, int32_t cellY);
// Empties the world for a rebuild around the player: the view's cached drawing state, every
// dynamic object but the player, what it wears and carries and what stays with its cell or its
// multi, the loaded statics blocks, and the land of every cell.
void ClearWorldCells();
// The current facet's map width in tiles (7168 before a facet is chosen).
int32_t GetColumnBias();

// The topmost object of the grid cell (x & 63, y & 63), null when the cell is empty; the objects
// under it follow through their prev links.
CDrawObject* GetTopObjectInCell(int32_t x, int32_t y);
// Unlinks and releases every object of the 64 x 64 cells.
void ClearWorldGrid();
// Moves the grid window to the centre, clearing the cells that left it.
void RecentreWorldGrid(int32_t centreX, int32_t centreY);
// Recomputes the lowest roof height over the player for its position.
void FindRoofZ();

// The topmost pickable object under the point (world view coordinates), or null.
CDrawObject* PickWorldObject(int32_t x, int32_t y);
// The second, wider pick that looks through what the first one passes over.
CDrawObject* PickWorldObject(int32_t x, int32_t y, bool secondPass);
// The map cell of the land tile under the point; false when there is none.
bool PickNearestLandTile(int32_t x, int32_t y, int32_t& cellX, int32_t& cellY);
