// Roof hiding: the roof level over the player (objects at or above it are hidden), found from
// the floors over the player's cell and the roof that the cell in front of the player belongs
// to, and the per-kind rules of which objects hide.
#pragma once

#include <cstdint>

// Objects with z at or above it are hidden; 127 with no roof over the player.
int32_t GetRoofLevel();
int32_t GetRoofAreaLevel();
// Start-up values: no roof.
void ResetRoofState();
// Recomputes the roof level around the player and redraws the whole view when it changed.
void FindRoofZ();
// Whether covering objects recompute their cached answer (set while FindRoofZ re-evaluates).
bool IsReevaluatingCovers();
