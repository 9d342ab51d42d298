// The login flow as other subsystems reach it: the login flags of the character list, and the
// attach step that the connection poll runs.
#pragma once

#include <cstdint>

// Takes the character list's 32-bit flags word apart into login flags 0 and 2..10.
void SetLoginFlags(uint32_t flags);
// Whether login flag n (bit n of the flags word) is set.
bool TestLoginFlag(int32_t flag);

// The player's serial that the login confirm gave; 0 before it.
uint32_t GetLoginPlayerSerial();

// Attaches the serviced record's connection to a game server (host byte order); called by the
// poll for a record whose reconnect request is set.
void AttachToGameServer(uint32_t address, uint16_t port);

// Set from the account log-in until the world is entered or the log-in is given up.
bool IsLoginInProgress();
void SetLoginInProgress(bool on);
