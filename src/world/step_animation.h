// The player's step animation and the view's scrolling with it.
#pragma once

// The player's step of the game tick.
void AnimatePlayerStep();
// Whether a step of the player is being animated (the grid links a walking player ahead).
bool IsPlayerStepInProgress();
