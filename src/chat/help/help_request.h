// Help requests to the game's staff.
#pragma once

inline constexpr unsigned kHelpRequestTextBytes = 256;

// Sends the help request packet (0x9B: a zero byte and an empty 256-byte text); menu command
// 40140 and the help buttons.
void SendHelpRequest();
