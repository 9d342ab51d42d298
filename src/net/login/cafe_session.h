// Internet-cafe sessions: their values in the user's value store.
#pragma once

// Start-up: the lock of the session list.
void CreateIGRListMutex();
// Reads the internet-cafe values; InitGameState calls it before the settings files.
void LoadIGRRegistrySettings();
