// The player's own character: one instance while the player is in the world. Declared so far
// with what other subsystems read of it: its map position, its war mode (and its serial, as a
// mobile), and the mobile that a status bar highlights while the mouse is over that bar.
#pragma once

#include <cstdint>

#include "world/objects/mobile.h"
#include "world/terrain_view.h"

class CPlayerMobile : public CMobile {
public:
    bool IsPlayer() const override;

    MapPoint position;
    uint32_t highlightedSerial = 0;
    CGump* highlightingStatusBar = nullptr;
};

// Start-up: the player object (with serial 0) becomes the current player; the quit path deletes
// it.
void CreatePlayerMobile();
void DestroyPlayerMobile();

// The player object; null before the player has entered the world.
extern CPlayerMobile* g_Player;
