// The main loop's wait that network input ends too: a message, a window-system event, a socket
// ready, or the time passed, whichever comes first.
#pragma once

#include <cstdint>
#include <span>

#include "platform/socket.h"

namespace platform {

// Waits like WaitForMessage, and also ends when one of the sockets can be read (or written, for
// those that want it) or fails. The sockets are watched only while the call waits, so the
// caller may close them before and after. True when a message waits.
bool WaitForMessageOrSocket(uint32_t timeoutMs, std::span<const PollItem> sockets);

}  // namespace platform
