// The program's clocks: the wrapping 32-bit millisecond tick, the wall clock and sleeping.
// All reads of time go through the current Clock so that tests can drive time without sleeping.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start, wrapping at 2^32 like the system tick count.
    virtual uint32_t TickMs() = 0;
    // Seconds since the Unix epoch.
    virtual int64_t WallSeconds() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

// The clock in use: the system clock unless a test installed its own.
Clock& GetClock();
// Installs a clock; nullptr restores the system clock. The caller keeps ownership.
void SetClock(Clock* clock);

inline uint32_t GetTickCount() {
    return GetClock().TickMs();
}
inline int64_t GetWallSeconds() {
    return GetClock().WallSeconds();
}
inline void SleepMs(uint32_t ms) {
    GetClock().Sleep(ms);
}

// The local time of a wall-clock second in the C library's asctime form, "Thu Dec 17 06:31:33
// 2026" and its line break; the time zone is read afresh (TZ) on every call.
std::string FormatAscTime(int64_t wallSeconds);

}  // namespace platform
