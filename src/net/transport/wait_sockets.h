// What the main loop's wait between passes watches of the connections.
#pragma once

#include <vector>

#include "platform/socket.h"

// The sockets of every record's open connection, for writing too while its output waits. False
// when the next poll has work that no socket will announce (a close or a reconnect asked for, a
// connection lost or not yet open, a deletion queued): the wait should then stay short.
bool GatherWaitSockets(std::vector<platform::PollItem>& items);
