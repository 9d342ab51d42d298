// The GM chat and messenger link as the network poll sees it.
#pragma once

// Makes the one link object (not yet connected), and deletes it.
void CreateGmChatLink();
void DestroyGmChatLink();
// One poll pass of the link's socket, when the link exists.
void PollGmChatLink();
