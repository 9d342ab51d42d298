// Positions that server-described gumps remember by gump id. Several ids can share one place
// through an alias ("mastergump" in the layout).
#pragma once

#include <cstdint>

struct RememberedGumpPosition {
    int16_t x = -1;
    int16_t y = -1;
    int16_t third = -1;
};

// Sets or replaces the alias of gumpId.
void SetGumpPositionAlias(uint32_t gumpId, uint32_t masterId);
// Stores {x, y, -1} under the alias of gumpId (the id itself without one).
void RememberGumpPosition(uint32_t gumpId, int16_t x, int16_t y);
// {-1, -1, -1} when nothing is stored.
RememberedGumpPosition GetRememberedGumpPosition(uint32_t gumpId);
// Forgets both maps (logout to the login screen).
void ClearSavedGumpPositions();
