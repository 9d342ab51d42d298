// Start-up and shutdown of the program: the process-exiting flag that the first step of the
// exit list raises, so that nothing reloads data or starts music while the exit list tears the
// subsystems down.
#pragma once

void SetExitingFlag();
bool IsProcessExiting();
// Lowers the flag again; tests that raise it use this to leave the module as they found it.
void ClearExitingFlag();
