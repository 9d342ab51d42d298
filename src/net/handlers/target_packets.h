// Answers to the server's target cursor.
#pragma once

// Answers the open target cursor with a cancel and ends targeting.
void SendTargetCancel();
