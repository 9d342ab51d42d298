// The game state that start-up sets: defaults, the order in which the settings files and the
// character data are read, the probe of the map files present, and the client version text.
#pragma once

#include <cstdint>
#include <string>

// The names that choose the per-character folder under Desktop/ (each empty until chosen),
// and the account's other login values.
extern std::string g_CharacterName;
extern std::string g_AccountName;
extern std::string g_AccountLastName;
extern std::string g_ShardName;
extern std::string g_CharacterPassword;
extern std::string g_AccountPassword;
extern std::string g_FilterPassword;

// The current character's speech and emote hue and fonts.
extern uint16_t g_SpeechHue;
extern uint16_t g_EmoteHue;
extern int32_t g_SpeechFont;
extern int32_t g_EmoteFont;

// Bit i: "map<i>.mul" is in the data directory (bit 1 follows bit 0: facet 1 shares map 0).
extern uint32_t g_MapPresenceMask;
// Milliseconds between game ticks.
extern uint32_t g_TickInterval;

// Once per process: defaults, the settings files, the character data and the map probe.
void InitGameState();
// Releases what InitGameState made; nothing when it did not run.
void ShutdownGameState();
bool IsGameStateInitialised();
// The map-presence mask of the data directory.
uint32_t ProbeMapFiles();

// Redraws the speech line after a frame while the frame counter is on.
void RefreshFrameCounterLine();

// "5.0.3", the same buffer on every call.
const char* GetClientVersion();
