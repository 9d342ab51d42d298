/*
 * Defines the configuration globals with their start-up values and puts them back in one call. The
 * reset clears the zero-based flags and numbers in two loops, one for each type, and sets the rest
 * one by one. A default written out both at its definition and in the reset has to be changed in
 * both places.
 */
#include "app/settings/config_values.h"

#include "app/settings/settings.h"

uint8_t g_ClientFirstLaunch, g_FilterWeather, g_AutoLogIn, g_FrameCounter, g_ShowTips,
    g_ChatAntiAlias, g_CensorFlesh, g_CensorBlood, g_OmitBlood, g_RuntimeDebugMsg,
    g_AllowWindowResize, g_AutoCastSpellTarget;
uint8_t g_HdUsage;
int32_t g_CacheSize, g_ChatSpaceWidth, g_LastTip, g_CurrentVer, g_LastServerID;
int32_t g_ServerTimeout = kDefaultServerTimeout;
// Units of the speech budget that decay per second.
int32_t g_SpamLimit = 30;
uint32_t g_ClientLogin;
uint8_t g_NextLoginKey;
int32_t g_ProfileColor1, g_ProfileColor2, g_CombatHueColor;
int32_t g_CensoredBloodColor = 0x03E0;
std::string g_CdRomDataPath;
std::string g_JournalSaveFile;
std::string g_HelpPageServer;
std::string g_LoginServerFile;
ServerAddress g_EditServer;
std::vector<LoginServerEntry> g_LoginServers;
std::vector<LoginServerEntry> g_BackupLoginServers;
int32_t g_SelectedLoginServer = -1;

void ResetConfigValues() {
    for (uint8_t* flag :
         {&g_ClientFirstLaunch, &g_FilterWeather, &g_AutoLogIn, &g_FrameCounter, &g_ShowTips,
          &g_ChatAntiAlias, &g_CensorFlesh, &g_CensorBlood, &g_OmitBlood, &g_RuntimeDebugMsg,
          &g_AllowWindowResize, &g_AutoCastSpellTarget, &g_HdUsage, &g_NextLoginKey})
        *flag = 0;
    for (int32_t* value : {&g_CacheSize, &g_ChatSpaceWidth, &g_LastTip, &g_CurrentVer,
                           &g_LastServerID, &g_ProfileColor1, &g_ProfileColor2, &g_CombatHueColor})
        *value = 0;
    g_SpamLimit = 30;
    // Zero would not be neutral here: it means that a silent connection never counts as lost.
    g_ServerTimeout = kDefaultServerTimeout;
    // Unsigned, so its address does not fit the int32_t list above.
    g_ClientLogin = 0;
    g_CensoredBloodColor = 0x03E0;
    g_CdRomDataPath.clear();
    g_JournalSaveFile.clear();
    g_HelpPageServer.clear();
    g_LoginServerFile.clear();
    g_EditServer = {};
    g_LoginServers.clear();
    g_BackupLoginServers.clear();
    // The index goes back to none together with the lists, or it would refer to an entry that has
    // just been cleared.
    g_SelectedLoginServer = -1;
}
