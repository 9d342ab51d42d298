// The program's message queue: records with the meanings of the window messages the client
// handles, posted from any thread and taken in order by the main loop on the main thread.
#pragma once

#include <cstdint>

namespace platform {

struct Message {
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// A MIDI song's end: wParam is one of the kMciNotify codes, lParam the player's device id.
inline constexpr uint32_t kMessageMciNotify = 0x3B9;
inline constexpr uintptr_t kMciNotifySuccessful = 0x1;

void PostMessage(const Message& message);
// Takes the oldest message; false when the queue is empty.
bool PeekMessage(Message& message);
// Drops every waiting message.
void ClearMessages();

}  // namespace platform
