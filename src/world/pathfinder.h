// The pathfinder and the path the player follows.
#pragma once

#include <cstdint>

#include "world/terrain_view.h"

void InitPathfinder();
// Frees the pathfinder's nodes (the exit list).
void ShutdownPathfinder();
// One step along the current path, from the game tick.
void FollowPathStep();

// Stops the path being followed.
void CancelPath();
// Looks for a path from `from` to within `radius` of `goal` with a node budget and starts
// following it; false when there is none.
bool FindPath(MapPoint from, MapPoint goal, int32_t budget, int32_t radius);
