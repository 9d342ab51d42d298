// The game tick: a small scheduler that the main loop calls every 50 ms. Its blocks run when at
// least 500, 76, 62 and 33 ms have passed since each last ran (every block runs on the first
// tick), in a fixed order, and call the periodic work of the other subsystems; it keeps the game
// clock (one game minute per 20 s), lets the speech budget decay, and draws the world view from
// the 33 ms block (or the 76 ms one with "ReduceFramerate"). Main thread only.
#pragma once

#include <cstdint>

// One scheduler pass; with skipDraw it does everything but draw the world view.
void GameTick(bool skipDraw);
// Every block due on the next tick again, the game clock at 0:00:00, the speech budget empty,
// no cooldown and no buff-bar request (start-up and tests).
void ResetGameTick();

// The tick clock as the current tick sampled it: milliseconds and calendar seconds.
uint32_t GetTickMilliseconds();
int64_t GetTickSeconds();

// Milliseconds from then to now, across the tick counter's wrap.
inline uint32_t GetElapsedTicks(uint32_t now, uint32_t then) {
    return now - then;
}

// Which blocks a tick at time t runs. Deciding moves the blocks' last-run times and the game
// clock; the caller then runs the blocks.
struct TickPlan {
    bool timers = false;        // 500 ms: the timer manager
    bool block76 = false;       // 76 ms: speech, paths, sound, the world's upkeep
    bool block62 = false;       // 62 ms: animations
    bool block33 = false;       // 33 ms: mouse hover and the gumps
    bool clockStepped = false;  // the game clock moved one second
    bool drawFrom76 = false;    // the world view is drawn at the end of the 76 ms block
    bool drawFrom33 = false;    // ... or at the end of the 33 ms block
};
TickPlan PlanGameTick(uint32_t t, bool skipDraw, bool reduceFramerate);

// The game clock; the server's game-time packet sets it.
struct GameClock {
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;  // real seconds into the game minute, 0..19
};
GameClock GetGameClock();
void SetGameClock(uint8_t hour, uint8_t minute, uint8_t second);

// The speech budget that holds speech back while it is high; it falls by "SpamLimit" units per
// second of tick-count time and never below 0.
int32_t GetSpeechBudget();
void AddSpeechBudget(int32_t amount);
void DecaySpeechBudget(uint32_t now, int32_t spamLimit);

// The arm/disarm cooldown in 76 ms blocks.
int32_t GetArmDisarmCooldown();
void SetArmDisarmCooldown(int32_t blocks);

// Asks the next 33 ms block to open the buff bar; the block takes the request.
void RequestBuffBarOpen();
bool TakeBuffBarRequest();
// The 76 ms block's step of the cooldown.
void StepArmDisarmCooldown();
// Reads the clocks for the tick that starts now.
void SampleTickClock();

// What a main-loop pass does with the game tick when the loop is `late` ms past its due time:
// below one interval nothing, below two one tick (the due time moves on by one interval), else
// an optional catch-up tick that does not draw, one normal tick, and the due time jumps to now.
struct PacePlan {
    bool catchUpTick = false;
    bool tick = false;
    uint32_t nextDue = 0;
};
PacePlan PlanPace(uint32_t now, uint32_t nextDue, bool frameSkipping);
inline constexpr uint32_t kGameTickInterval = 50;
