// The profile requests the client sends: the ask for a character's profile (0xB8).
#pragma once

#include <cstdint>

// Asks the server for the profile of the character with that serial.
void SendProfileRequest(uint32_t serial);
