// The world cell grid: a 64x64 toroidal grid of cell lists that follows the view centre, the
// fixed back-to-front order its cells are drawn in, the draw loop of one dirty rectangle,
// picking the object or land tile under a point of the world view, and the grid queries.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/rect.h"

class CDrawObject;

inline constexpr int32_t kGridSize = 64;
inline constexpr int32_t kGridCells = kGridSize * kGridSize;
inline constexpr int32_t kCellDrawOrderCount = 1977;

// Start-up: an empty grid with its corner at (-128, -128), and the drawing state of the world
// back to its first values (under-land mode off).
void ResetWorldGrid();
void ResetWorldDrawState();

// The cell of a tile: (y AND 63) * 64 + (x AND 63).
inline int32_t GridCellIndex(int32_t x, int32_t y) {
    return (y & (kGridSize - 1)) * kGridSize + (x & (kGridSize - 1));
}
// The head (rearmost object) of a cell list; null when the cell is empty.
CDrawObject*& GridCellHead(int32_t cellIndex);
// The window-relative cells (row * 64 + column) in back-to-front order.
std::span<const uint16_t> GetCellDrawOrder();
// The grid cell of a window-relative entry of the draw order.
int32_t DrawOrderCell(uint16_t entry);
int32_t GetGridCornerX();
int32_t GetGridCornerY();

// Empties a cell: land and every released kind are unlinked (and destroyed when they can be),
// statics stay; an unlinked player redraws the whole view and is linked again.
void ClearGridCell(int32_t column, int32_t row);
void ClearWorldGrid();
// Moves the grid window so that its corner is the view centre minus (32, 32), clearing only the
// rows and columns that leave it.
void RecentreWorldGrid();

// Under the land surface: land above the limit (player z + 16) is hidden and the draw loop
// clears each rectangle first.
bool IsUnderLandMode();
int32_t GetUnderLandLimit();
void SetUnderLandMode(bool on, int32_t limit);

// Draws every grid object that meets the dirty rectangle (screen pixels, already clipped to the
// view; touching counts) into the back buffer seen from the given base index, so that view pixel
// (x, y) is index base + y * W + x.
void DrawWorldRect(const Rect& rect, int32_t baseIndex);

// Redraws the land tiles showing the land graphic.
void InvalidateLandTilesByGraphic(uint32_t graphic);
// Takes every non-mobile object whose graphic plus increment is the static graphic out of the
// grid and inserts it again.
void ReinsertObjectsByGraphic(uint32_t graphic);
// Unlinks the land of one cell and destroys it.
void ClearWorldCell(int32_t cellX, int32_t cellY);
// Empties the world for a rebuild around the player: the view's cached drawing state, every
// dynamic object but the player, what it wears and carries and what stays with its cell or its
// multi, the loaded statics blocks, and the land of every cell.
void ClearWorldCells();
// The current facet's map width in tiles (7168 before a facet is chosen).
int32_t GetColumnBias();

// The front-most object of a cell (the one before it when a marked roof piece lies under a
// flag-0x200 object); null for an empty cell.
CDrawObject* GetTopObjectInCell(int32_t x, int32_t y);

// The topmost pickable object under the point (world view coordinates), or null: land is
// skipped with ignoreLand, anyObject takes the first game object whose rectangle holds it.
CDrawObject* PickWorldObject(int32_t x, int32_t y, bool ignoreLand, bool anyObject);
// The first pick (land ignored) and the second, wider one that looks through what the first
// passes over.
CDrawObject* PickWorldObject(int32_t x, int32_t y);
CDrawObject* PickWorldObject(int32_t x, int32_t y, bool secondPass);
// The land tile under the point nearest to its rectangle's centre, or null.
CDrawObject* PickNearestLandTileObject(int32_t x, int32_t y);
// The map cell of that land tile; false when there is none.
bool PickNearestLandTile(int32_t x, int32_t y, int32_t& cellX, int32_t& cellY);
