// Combat packets: the fight reports of the server.
#pragma once

#include <cstdint>

// The serial of the defender the last fight report named; 0 when none.
uint32_t GetLastDefenderSerial();
// Whether the death screen is darkening the world view (speech is not shown meanwhile).
bool IsDeathScreenDarkening();
