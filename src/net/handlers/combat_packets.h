// Combat packets: the fight reports of the server.
#pragma once

#include <cstdint>

// The serial of the defender the last fight report named; 0 when none.
uint32_t GetLastDefenderSerial();
