// The player's step playback: each queued step is played over several game ticks while the
// view scrolls with it by 22 or 44 pixels, the walk cycle advances and the drawn height follows
// stairs and drops; the same drawn-height rules serve the other walking mobiles.
#pragma once

#include <cstdint>

class CMobile;

// The player's step of the game tick (every 75 ms).
void AnimatePlayerStep();
// Whether a step of the player is being animated (the grid links a walking player ahead).
bool IsPlayerStepInProgress();
// Frames of the player's current step (at least 1).
int32_t GetPlayerStepFrames();
// The view scroll offset for frame n of a step in world direction d.
void SetStepScrollOffset(int32_t direction, int32_t frame);
// The player's drawn height and the view anchor every draw object is placed against.
void UpdatePlayerStepPosition();
// Another mobile's drawn height from its own step state.
void UpdateMobileStepPosition(CMobile& mobile);

// The view anchor in world pixels.
int32_t GetViewAnchorX();
int32_t GetViewAnchorY();

// The height drawn for a walker sampled at a cell and height, looking in a direction at a phase
// of its step: stairs and bridges by their orientation, else the sample height.
struct StepSample {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    int32_t lookDirection = 0;
    int32_t phase = 0;
};
// True with the height when a bridge or stair in the sample cell decides it.
bool GetBridgeDrawnHeight(const StepSample& sample, int32_t& height);
