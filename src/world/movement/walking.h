// Walking: the player's own steps, predicted here, queued (at most four waiting for the server),
// drawn at once and sent as move requests with sequence numbers and fast-walk keys; the
// server's acknowledgements, rejections and moves are applied to the queue. The step animation
// plays the queued steps.
#pragma once

#include <array>
#include <cstdint>

struct CWalkStep {
    uint8_t direction = 0;
    uint8_t previousDirection = 0;
    uint8_t sequence = 0;
    uint32_t acknowledged = 0;
    uint8_t running = 0;
    uint8_t fall = 0;
    uint32_t sendTime = 0;
    int8_t newZ = 0;

    bool IsMove() const { return direction == previousDirection; }
};

inline constexpr int32_t kWalkQueueSize = 4;

struct WalkQueue {
    std::array<CWalkStep, kWalkQueueSize> steps{};
    int32_t length = 0;
    int32_t animatedIndex = 0;
    uint8_t nextSequence = 0;
    bool blocked = false;
    bool resyncSent = false;
    int32_t sentCount = 0;
    uint32_t lastRequestTime = 0;
    bool lastStepRunning = false;
    bool serverFollowMode = false;
    // The step animation's counters.
    int32_t frame = 0;
    int32_t framesPerStep = 0;
    int32_t walkCycle = 0;
    bool falling = false;
    int32_t fallStartZ = 0;
    int32_t fallEndZ = 0;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
};

WalkQueue& GetWalkQueue();

// Empties the queue, the sequence back to 0, walking unblocked (the resync latch stays).
void ResetWalkQueue();
// The player update's part: the resync latch is cleared.
void ClearWalkResync();

// Asks for a step (or a turn) in a screen direction; running is 0, 1, or -1 for "run unless the
// pointer is near the view centre". Refused requests are dropped silently.
void RequestWalk(int32_t screenDirection, int32_t running, bool checkMove = true);
// Mouse walking: only while no step waits to be drawn.
void RequestWalkIfIdle(int32_t screenDirection, int32_t running);
// Key walking: running with Ctrl; an auto-repeated key (bit 30 of its flags) only when idle.
void RequestKeyboardWalk(int32_t screenDirection, uint32_t keyFlags);

void AcknowledgeWalk(uint8_t sequence);
// Sequence -1: the position has already been stored by the player update.
void ApplyWalkReject(int32_t sequence, int32_t x, int32_t y, int32_t z);
// The server moves the player one step in a world direction.
void ServerMovePlayer(uint8_t direction);
void QueueServerStep(int32_t direction);

// The world direction of the test: turned when a diagonal slides to a side. False when the step
// is neither a move nor a turn.
bool TestStep(int32_t& direction, int32_t& newZ, bool checkMove);

// The position the player will stand on once the queued moves are confirmed.
struct PredictedPosition {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};
PredictedPosition GetPredictedPosition();

// Ends the player's own following with its notice.
void StopPlayerFollowing();

// True while steps the player asked for wait for the server's answer.
bool HasUnacknowledgedSteps();
// The tick (milliseconds) of the last walk request.
uint32_t GetLastWalkRequestTime();
