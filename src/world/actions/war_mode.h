// War mode requests.
#pragma once

#include <cstdint>

// Sends the war-mode request (1 war, 0 peace, -1 toggle) unless one is pending, and remembers
// the mode asked for.
void RequestWarMode(int32_t mode);
// The pending request: -1 none, 0 peace, 1 war.
int32_t GetPendingWarModeRequest();
