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
// The server's forced step of the player in a world direction (bit 7 running).
void ServerMovePlayer(uint8_t direction);
// Forgets every step waiting for the server, as after the view was rebuilt.
void ResetWalkQueue();
