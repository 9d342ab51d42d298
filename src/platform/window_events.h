// Inside the platform layer: how the message queue reaches the window system's events.
#pragma once

#include <cstdint>

#include "platform/message_queue.h"

namespace platform {

// Adds a message without waking a wait: for the main thread's own translation.
void EnqueueMessage(const Message& message);

// Turns every waiting window-system event into messages of the queue.
void TranslateWindowEvents();
// Waits until a window-system event or a posted message arrives, or the time has passed; false
// when the time passed with nothing arrived.
bool WaitForWindowEvent(uint32_t timeoutMs);
// Ends a WaitForWindowEvent of the main thread; safe from any thread.
void WakeEventWait();
// How many times the renderer has lost what it held (its render targets or the whole device
// were reset); a display that sees the count change rebuilds its texture.
uint32_t GetRenderResetCount();

}  // namespace platform
