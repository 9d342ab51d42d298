// The GM chat and messenger link as the network poll sees it.
#pragma once

// One poll pass of the link's socket, when the link exists.
void PollGmChatLink();
