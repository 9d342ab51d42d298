// The messenger's confirmation and message boxes as the link reaches them.
#pragma once

// An "/i" line: a parentless confirmation box "A GM is requesting a chat session." whose OK
// opens the GM chat window.
void AskGMChatSession();
