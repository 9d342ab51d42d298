// The journal: the list of messages shown to the player and its optional log file.
#pragma once

namespace Journal {

// Sets up the message list and its log file; Shutdown frees every entry (the exit list).
void Init();
void Shutdown();
// Closes the log file when it is open (the quit path).
void CloseLogFile();

}  // namespace Journal
