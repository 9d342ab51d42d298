// The reopen queue: serials of the containers and spellbooks the player carried when the
// desktop was saved, asked of the server (use requests) one at a time, 3 seconds apart.
#pragma once

#include <cstdint>
#include <span>

// The seconds between two requests, and the requests one serial gets before it is dropped.
inline constexpr int64_t kReopenIntervalSeconds = 3;
inline constexpr int32_t kReopenRequestsPerSerial = 5;

// Adds a serial at the end; the queue is then not done.
void QueueReopen(uint32_t serial);
// The pump's clock starts over from now.
void RestartReopenClock();
std::span<const uint32_t> ReopenQueueSerials();
// Whether the player's backpack window came since the queue was filled.
bool WasReopenBackpackOpened();
