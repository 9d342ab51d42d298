// Speech the player sends and the overhead texts shown.
#pragma once

// Sends queued speech while the speech budget allows it (from the game tick).
void FlushSpeechQueue();
// Once per game-clock second: overhead texts whose time has come go.
void ExpirePendingOverheadTexts();
