// Walking: the player's walk requests and their acknowledgement by the server.
#pragma once

#include <cstdint>

// True while steps the player asked for wait for the server's answer.
bool HasUnacknowledgedSteps();
// The tick of the last walk request.
uint32_t GetLastWalkRequestTime();
// Asks for a step (or a turn) in a screen direction 1..8; with autoRun the running choice is
// the automatic one.
void RequestWalk(int32_t screenDirection, bool autoRun);

// The server refused or resynchronised the walk: the step queue is emptied and walking is
// unblocked; a position of -1 keeps the player where it stands.
void ApplyWalkReject(int32_t sequence, int32_t x, int32_t y, int32_t z);
