// Internet-cafe sessions: their values in the user's value store.
#pragma once

// Reads the internet-cafe values; InitGameState calls it before the settings files.
void LoadIGRRegistrySettings();
