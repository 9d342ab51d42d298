// Configuration values kept outside the settings store: set by the configuration reader
// (config_file.h) and read directly by the parts of the client they steer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/settings/server_address.h"

// On/off values.
extern uint8_t g_ClientFirstLaunch, g_FilterWeather, g_AutoLogIn, g_FrameCounter, g_ShowTips,
    g_ChatAntiAlias, g_CensorFlesh, g_CensorBlood, g_OmitBlood, g_RuntimeDebugMsg,
    g_AllowWindowResize, g_AutoCastSpellTarget;
// "HdUsage=max".
extern uint8_t g_HdUsage;

extern int32_t g_CacheSize, g_ChatSpaceWidth, g_LastTip, g_CurrentVer, g_SpamLimit, g_LastServerID;
// Seconds a server may leave a packet half sent, or a keep-alive unanswered, before its
// connection counts as lost; 0: never.
extern int32_t g_ServerTimeout;
inline constexpr int32_t kDefaultServerTimeout = 30;
// How many times the client has logged in; the obscenity-filter rule reads it.
extern uint32_t g_ClientLogin;
extern uint8_t g_NextLoginKey;

// 15-bit colours.
extern int32_t g_ProfileColor1, g_ProfileColor2, g_CombatHueColor;

extern std::string g_CdRomDataPath;
extern std::string g_JournalSaveFile;
// Read in place of "login.cfg" when set.
extern std::string g_LoginServerFile;
// The host (and port) of the help web server whose "/default.htm" the web page view opens
// with; empty by default, and then no page is asked for.
extern std::string g_HelpPageServer;

// The editing server: a non-zero address switches the client to its editing mode.
extern ServerAddress g_EditServer;

// A login server: a host name resolved at connection time, or an address and port.
struct LoginServerEntry {
    std::string host;
    ServerAddress address;
};
inline constexpr size_t kMaxLoginServers = 8;
extern std::vector<LoginServerEntry> g_LoginServers;
extern std::vector<LoginServerEntry> g_BackupLoginServers;
// The primary entry in use, -1 before one is chosen.
extern int32_t g_SelectedLoginServer;

// Every value above back to its start-up state.
void ResetConfigValues();
