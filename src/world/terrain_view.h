// The terrain view around the player: the facet of the player's world.
#pragma once

#include <cstdint>

// The facet (0..4) whose files the terrain reads, set by the facet change.
extern uint8_t CurrentFacet;
