// The clocks that the game tick samples once at the start of every tick.
#pragma once

#include <cstdint>

// Calendar seconds as the current tick sampled them.
int64_t GetTickSeconds();
