// The confirmation asked before a harmful act against an innocent or a beneficial one towards a
// criminal.
#pragma once

#include <cstdint>

// Asks whether to go on with the act against the mobile of the serial.
void ShowCriminalWarning(uint32_t serial);
