// The pathfinder and the path the player follows.
#pragma once

void InitPathfinder();
// Frees the pathfinder's nodes (the exit list).
void ShutdownPathfinder();
// One step along the current path, from the game tick.
void FollowPathStep();
