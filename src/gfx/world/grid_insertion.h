// Linking draw objects into the cell lists of the grid: each list stays in depth order (land
// before other objects of its depth, marked flat items first, a slice just before the first land
// tile), and tall corpses and mobiles hand the part of their sprite below the foot line to
// 44-pixel slices linked into the cells in front of them.
#pragma once

#include <cstdint>

class CDrawObject;

// Links an object whose keys and depth are set into the cell (column, row), shifted by its cell
// shift when it is a container, by the depth-order rule; then marks it in the grid, computes its
// bounds and invalidates it unless hidden.
void InsertIntoGridAt(CDrawObject* object, int32_t column, int32_t row);
// The link of corpses and mobiles themselves: bounds first (they refresh the cell shift), then
// after the last entry of no greater depth; the cell used is written back.
void LinkIntoCell(CDrawObject* object, int32_t& column, int32_t& row);
// Takes the object out of its cell list and clears its in-grid flag and links (no redraw).
void UnlinkFromCell(CDrawObject* object);
// Redraws where the object shows (unless hidden) and unlinks it.
void UnlinkFromGrid(CDrawObject* object);
// Keys of every class: row key x + y, diagonal key x - y + the column bias.
void SetGridKeys(CDrawObject* object);
// The cell a mobile walking in a direction is linked into, for a mobile or for the player.
void StepCell(int32_t direction, bool player, int32_t& x, int32_t& y);
// Slices of a tall owner: bands of 44 rows from top to bottom in the cells (cx + k, cy + k);
// with an extra half band first for the listed mounts.
void MakeOwnerSlices(CDrawObject* owner, int32_t cx, int32_t cy, int32_t top, int32_t bottom,
                     bool halfBand);
// Destroys every slice of the owner.
void DestroyOwnerSlices(CDrawObject* owner);
