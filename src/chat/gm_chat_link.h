// The GM chat and messenger link as the network poll sees it.
#pragma once

#include <cstdint>
#include <string_view>

// Makes the one link object (not yet connected), and deletes it.
void CreateGmChatLink();
void DestroyGmChatLink();
// One poll pass of the link's socket, when the link exists.
void PollGmChatLink();
// Queues a line of the command type on the messenger connection.
void SendGMChatLine(int32_t type, std::u16string_view text);
