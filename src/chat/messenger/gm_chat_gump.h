// The GM chat session window as the messenger link reaches it.
#pragma once

#include <string_view>

bool IsGMChatOpen();
// An "/e" line: the GM ended the session; a message box says so and the window closes.
void EndGMChatSession();
// An "/m" line, from its first unit, into the conversation when the window is open.
void AddGMChatMessage(std::u16string_view line);
