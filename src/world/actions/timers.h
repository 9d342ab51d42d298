// Countdown timers by id.
#pragma once

#include <cstdint>

class CTimerManager {
public:
    // Brings every timer up to date at the calendar time and fires the expired ones.
    static void CheckTimers(int64_t nowSeconds);
};
