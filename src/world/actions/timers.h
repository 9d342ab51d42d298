// Countdown timers by id on the calendar clock (whole seconds); the buff bar reads their time
// left for its tooltips. One static manager, brought up to date by the game tick every 500 ms.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

// The calendar clock in seconds the timers start and restart on; nullptr restores the wall
// clock (tests install a fake one).
using TimerCalendarClock = std::function<int64_t()>;
void SetTimerCalendarClock(TimerCalendarClock clock);
int64_t TimerCalendarNow();

// One countdown. Type 0 is brought up to date on every check, type 1 at most once per 5
// seconds, any other type never.
class CTimer {
public:
    CTimer();
    CTimer(int32_t type, int32_t length, int32_t masterId);
    // Copies everything but the time left, which becomes the length.
    CTimer(const CTimer& other);
    CTimer& operator=(const CTimer&) = default;

    // Brings the time left up to date and tells whether the timer has run out. A calendar clock
    // that moved back keeps the time left within 0..length.
    bool IsExpired(int64_t now);
    double GetTimeLeft() const { return timeLeft_; }
    int32_t GetMasterId() const { return masterId_; }
    // A new length, counted from now.
    void Restart(int32_t length);

private:
    int32_t length_ = 0;
    int32_t type_ = 0;
    int64_t start_ = 0;
    double timeLeft_ = 0;
    int32_t masterId_ = -1;
    int64_t lastCheck_ = 0;
};

class CTimerManager {
public:
    // Stores a copy under the next id (ids are never reused) and returns the id.
    static int32_t AddTimer(const CTimer& timer);
    static void RemoveTimer(int32_t id);
    // Brings every timer up to date at the calendar time; expired timers stay with 0 left.
    static void CheckTimers(int64_t nowSeconds);
    // 0 when there is no such timer.
    static double GetTimeLeft(int32_t id);
    static bool DoesTimerExist(int32_t masterId);
    // The first timer, in id order, with that master id; -1 when none.
    static int32_t FindByMasterId(int32_t masterId);
    static void RestartTimer(int32_t id, int32_t length);
    // Every timer gone and ids from 0 again (tests).
    static void Reset();

private:
    static std::map<int32_t, CTimer> timers_;
    static int32_t nextId_;
};
