// The update range around the player.
#pragma once

// The automatic update range's step of the game tick.
void ComputeAutoUpdateRange();
