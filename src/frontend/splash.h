// The splash picture shown once at start-up.
#pragma once

#include <cstdint>

// Shows gump art `art` for `milliseconds` (a second call does nothing), then calls `done`.
void ShowSplashOnce(int32_t art, uint32_t milliseconds, void (*done)());
