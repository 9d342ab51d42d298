/*
 * Counts timers down in whole calendar seconds and keeps them in one static map keyed by id. The
 * time left is a stored figure, refreshed when CheckTimers passes the current time through
 * IsExpired, so GetTimeLeft answers with the state of the last check. The id comes from a counter
 * here, while the master id is the caller's own key and is found by scanning the map.
 */
#include "world/actions/timers.h"

#include <algorithm>
#include <ctime>

#include "app/report/report.h"

namespace {

TimerCalendarClock g_clock;

}  // namespace

std::map<int32_t, CTimer> CTimerManager::timers_;
int32_t CTimerManager::nextId_ = 0;

void SetTimerCalendarClock(TimerCalendarClock clock) {
    g_clock = std::move(clock);
}

int64_t TimerCalendarNow() {
    return g_clock ? g_clock() : static_cast<int64_t>(std::time(nullptr));
}

CTimer::CTimer() : lastCheck_(TimerCalendarNow()) {
    ReportPrint("CTimer::CTimer - Default contstructor\n");
}

CTimer::CTimer(int32_t type, int32_t length, int32_t masterId)
    : length_(length),
      type_(type),
      start_(TimerCalendarNow()),
      timeLeft_(length),
      masterId_(masterId),
      lastCheck_(start_) {
    ReportPrint("CTimer::CTimer - 1 arg constructor timer length  = %d\n", length_);
    ReportPrint("CTimer::CTimer - 1 arg constructor timer type  = %d\n", type_);
    ReportPrint("CTimer::CTimer - 1 arg constructor timer left  = %f\n", timeLeft_);
}

CTimer::CTimer(const CTimer& other)
    : length_(other.length_),
      type_(other.type_),
      start_(other.start_),
      timeLeft_(other.length_),
      masterId_(other.masterId_),
      lastCheck_(other.lastCheck_) {
    ReportPrint("CTimer::CTimer - Copy constructor timer left  = %f\n", timeLeft_);
}

bool CTimer::IsExpired(int64_t now) {
    const int64_t elapsed = now - start_;
    const int64_t since = now - lastCheck_;
    // A type 1 timer checked 3 seconds after its last check leaves here with its time left
    // untouched, so false does not prove that the timer is still running.
    if ((type_ == 1 && since < 5) || (type_ != 0 && type_ != 1)) {
        return false;
    }
    // Moved only by a check that gets this far, so the 5 seconds of type 1 run between real
    // updates.
    lastCheck_ = now;
    // The comparison is strict: a length of 10 has 0 left after 10 seconds but counts as expired
    // from the 11th.
    if (length_ < elapsed) {
        timeLeft_ = 0;
        return true;
    }
    // If the clock moved back 5 seconds, a length of 10 would give 15 and is held at 10. The inner
    // max keeps the upper bound from falling below 0 for a negative length, which std::clamp does
    // not allow.
    timeLeft_ =
        static_cast<double>(std::clamp<int64_t>(length_ - elapsed, 0, std::max(length_, 0)));
    return false;
}

// The stored time left keeps its old value until the next check that is not skipped.
void CTimer::Restart(int32_t length) {
    length_ = length;
    start_ = TimerCalendarNow();
}

int32_t CTimerManager::AddTimer(const CTimer& timer) {
    ReportPrint("CTimerManager::AddTimer - receiving timer with timeleft  = %f\n",
                timer.GetTimeLeft());
    const int32_t id = nextId_++;
    const CTimer& stored = timers_.insert_or_assign(id, CTimer(timer)).first->second;
    ReportPrint("CTimerManager::AddTimer - timeleft  = %f for id %d\n", stored.GetTimeLeft(), id);
    return id;
}

void CTimerManager::RemoveTimer(int32_t id) {
    ReportPrint("CTimerManager::RemoveTimer - for timer id  %d\n", id);
    timers_.erase(id);
}

void CTimerManager::CheckTimers(int64_t nowSeconds) {
    for (auto& [id, timer] : timers_) {
        ReportPrint("CTimerManager::CheckTimers - checking timerid  = %d\n", id);
        ReportPrint("CTimerManager::CheckTimers - new timer with timeleft  = %f\n",
                    timer.GetTimeLeft());
        // Called for the time left it stores, so the answer is dropped. Nothing is erased here,
        // which keeps the loop's iterator valid.
        timer.IsExpired(nowSeconds);
    }
}

double CTimerManager::GetTimeLeft(int32_t id) {
    const auto it = timers_.find(id);
    return it == timers_.end() ? 0 : it->second.GetTimeLeft();
}

bool CTimerManager::DoesTimerExist(int32_t masterId) {
    const bool found = FindByMasterId(masterId) != -1;
    ReportPrint("CTimerManager::DoesTimerExist = %d for master id %ld\n", found ? 1 : 0,
                static_cast<long>(masterId));
    return found;
}

int32_t CTimerManager::FindByMasterId(int32_t masterId) {
    // The map runs in ascending id, so when timers share a master id the lowest id wins.
    for (const auto& [id, timer] : timers_) {
        if (timer.GetMasterId() == masterId) {
            return id;
        }
    }
    return -1;
}

void CTimerManager::RestartTimer(int32_t id, int32_t length) {
    if (const auto it = timers_.find(id); it != timers_.end()) {
        it->second.Restart(length);
    }
}

// Ids handed out before this call may name other timers afterwards.
void CTimerManager::Reset() {
    timers_.clear();
    nextId_ = 0;
}
