// The player's own character: one instance while the player is in the world. Declared so far
// with what other subsystems read of it: its map position and its war mode.
#pragma once

#include <cstdint>

#include "world/terrain_view.h"

class CPlayerMobile {
public:
    MapPoint position;
    uint32_t warMode = 0;  // non-zero in war mode
    uint32_t serial = 0;
};

// Start-up: the player object (with serial 0) becomes the current player; the quit path deletes
// it.
void CreatePlayerMobile();
void DestroyPlayerMobile();

// The player object; null before the player has entered the world.
extern CPlayerMobile* g_Player;
