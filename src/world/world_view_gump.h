// The gump over the game area.
#pragma once

#include <cstdint>

// Tells the world-view gump of a new game-window size.
void NotifyWorldViewResized(int32_t width, int32_t height);
