// The world the window fuzz targets draw over: the screen and gump system, the object tables,
// the view centred on (x, y) and the player (body 400) made with its serial, standing there when
// asked. XY packs a place as the object placement calls take it.
#pragma once

#include <cstdint>

#include "gump_fuzz_screen.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/terrain/terrain_view.h"

namespace fuzzworld {

inline uint32_t XY(int32_t x, int32_t y) {
    return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16;
}

inline void StartPlayerWorld(uint32_t playerSerial, int32_t x, int32_t y, bool placed) {
    gumpfuzz::InitScreen();
    InitWorldObjects();
    SetViewCentre(x, y, 0, -1);
    CreatePlayerMobile();
    g_Player->SetSerial(playerSerial);
    g_Player->SetGraphic(400);
    if (placed) {
        g_Player->PlaceInWorld(XY(x, y), 0);
    }
}

}  // namespace fuzzworld
