// The desktop layout: the windows of a character saved when the player leaves the world and
// opened again, one by one, when the player comes back.
#pragma once

// Writes the desktop file of the character (only in the world with a connection).
void SaveDesktop();
// Whether saved windows still wait to be opened, and the step that opens the next.
bool IsReopenQueuePending();
void PumpReopenQueue();
// Opens the buff icon bar (asked for by the game tick).
void OpenBuffIconsGump();
