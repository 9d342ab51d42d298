#include "app/shell/game_tick.h"

#include <algorithm>

#include "platform/clock.h"

namespace {

constexpr uint32_t kTimerPeriod = 500;
constexpr uint32_t kWorldPeriod = 76;
constexpr uint32_t kAnimationPeriod = 62;
constexpr uint32_t kFramePeriod = 33;
constexpr uint32_t kClockStep = 1000;
constexpr uint8_t kSecondsPerGameMinute = 20;

struct TickState {
    uint32_t milliseconds = 0;
    int64_t seconds = 0;
    uint32_t lastTimers = 0;
    uint32_t lastWorld = 0;
    uint32_t lastAnimation = 0;
    uint32_t lastFrame = 0;
    uint32_t lastClockStep = 0;
    // Before the first tick every block counts as due.
    bool first = true;
    GameClock clock;
    int32_t speechBudget = 0;
    uint32_t lastDecay = 0;
    // Thousandths of a unit that the last decay left over, so that no time is lost to rounding.
    int64_t decayRemainder = 0;
    int32_t armDisarmCooldown = 0;
    bool buffBarRequest = false;
};

TickState g_tick;

bool Due(uint32_t t, uint32_t last, uint32_t period) {
    return g_tick.first || GetElapsedTicks(t, last) >= period;
}

void StepGameClock() {
    GameClock& c = g_tick.clock;
    if (++c.second < kSecondsPerGameMinute) {
        return;
    }
    c.second = 0;
    if (++c.minute < 60) {
        return;
    }
    c.minute = 0;
    if (++c.hour >= 24) {
        c.hour = 0;
    }
}

}  // namespace

TickPlan PlanGameTick(uint32_t t, bool skipDraw, bool reduceFramerate) {
    TickPlan plan;
    if (Due(t, g_tick.lastTimers, kTimerPeriod)) {
        plan.timers = true;
        g_tick.lastTimers = t;
    }
    if (Due(t, g_tick.lastWorld, kWorldPeriod)) {
        plan.block76 = true;
        plan.drawFrom76 = !skipDraw && reduceFramerate;
        g_tick.lastWorld = t;
    }
    if (Due(t, g_tick.lastAnimation, kAnimationPeriod)) {
        plan.block62 = true;
        g_tick.lastAnimation = t;
    }
    if (Due(t, g_tick.lastFrame, kFramePeriod)) {
        plan.block33 = true;
        plan.drawFrom33 = !skipDraw && !reduceFramerate;
        g_tick.lastFrame = t;
        if (Due(t, g_tick.lastClockStep, kClockStep)) {
            g_tick.lastClockStep = t;
            StepGameClock();
            plan.clockStepped = true;
        }
    }
    g_tick.first = false;
    return plan;
}

void SampleTickClock() {
    g_tick.milliseconds = platform::GetTickCount();
    g_tick.seconds = platform::GetWallSeconds();
}

bool TakeBuffBarRequest() {
    const bool requested = g_tick.buffBarRequest;
    g_tick.buffBarRequest = false;
    return requested;
}

void StepArmDisarmCooldown() {
    if (g_tick.armDisarmCooldown > 0) {
        --g_tick.armDisarmCooldown;
    }
}

PacePlan PlanPace(uint32_t now, uint32_t nextDue, bool frameSkipping) {
    const uint32_t late = GetElapsedTicks(now, nextDue);
    if (late < kGameTickInterval) {
        return {false, false, nextDue};
    }
    if (late < 2 * kGameTickInterval) {
        return {false, true, nextDue + kGameTickInterval};
    }
    return {frameSkipping, true, now};
}

void ResetGameTick() {
    g_tick = {};
    g_tick.lastDecay = platform::GetTickCount();
}

uint32_t GetTickMilliseconds() {
    return g_tick.milliseconds;
}

int64_t GetTickSeconds() {
    return g_tick.seconds;
}

GameClock GetGameClock() {
    return g_tick.clock;
}

void SetGameClock(uint8_t hour, uint8_t minute, uint8_t second) {
    g_tick.clock = {hour, minute, second};
}

int32_t GetSpeechBudget() {
    return g_tick.speechBudget;
}

void AddSpeechBudget(int32_t amount) {
    g_tick.speechBudget = std::max<int32_t>(0, g_tick.speechBudget + amount);
}

// The part of a unit that a block's time is worth is kept for the next block: dropped, every
// 76 ms block would lose up to a unit, and under a limit of 14 no block would ever drain one, so
// that queued speech would wait for ever. Kept, a queued line may go one block sooner.
void DecaySpeechBudget(uint32_t now, int32_t spamLimit) {
    const int64_t spent = int64_t{GetElapsedTicks(now, g_tick.lastDecay)} * std::max(0, spamLimit) +
                          g_tick.decayRemainder;
    g_tick.lastDecay = now;
    g_tick.decayRemainder = spent % 1000;
    const int64_t budget = int64_t{g_tick.speechBudget} - spent / 1000;
    g_tick.speechBudget = static_cast<int32_t>(std::max<int64_t>(0, budget));
    if (g_tick.speechBudget == 0) {
        g_tick.decayRemainder = 0;
    }
}

int32_t GetArmDisarmCooldown() {
    return g_tick.armDisarmCooldown;
}

void SetArmDisarmCooldown(int32_t blocks) {
    g_tick.armDisarmCooldown = blocks;
}

void RequestBuffBarOpen() {
    g_tick.buffBarRequest = true;
}
