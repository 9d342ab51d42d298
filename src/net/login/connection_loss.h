// What a lost connection shows: the loss-report flag that the login flow and the front end
// raise and clear, the front-end message box currently shown, the in-game flag, and the retry
// counter that closes the current connection on the first report and on every 13th after it.
#pragma once

#include <cstdint>

class CWaitingGump;

bool GetConnectionLossReport();
void SetConnectionLossReport(bool on);
CWaitingGump* GetFrontEndMessageBox();
void SetFrontEndMessageBox(CWaitingGump* box);
bool IsInGame();
void SetInGame(bool on);
int32_t GetLossRetryCounter();
// Back to the start-up state (shutdown and tests).
void ResetConnectionLossState();
