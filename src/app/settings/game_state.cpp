/*
 * Brings the game's global state to its defaults and loads the files over them, once until
 * ShutdownGameState clears the flag. The order in InitGameState matters: defaults come first so
 * that they do not overwrite what the files set, and the login file's name is looked up only after
 * the global configuration has been read. The map probe comes last, and its result is kept in
 * g_MapPresenceMask.
 */
#include "app/settings/game_state.h"

#include <cstdio>
#include <new>

#include "app/data/file_manager.h"
#include "app/report/memory.h"
#include "app/settings/char_data.h"
#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/settings.h"
#include "app/shell/game_tick.h"
#include "net/login/cafe_session.h"
#include "world/speech/game_files.h"
#include "world/speech/speech_line.h"

std::string g_CharacterName = "QM Player";
std::string g_AccountName;
std::string g_AccountLastName;
std::string g_ShardName;
std::string g_CharacterPassword;
std::string g_AccountPassword;
std::string g_FilterPassword;

uint16_t g_SpeechHue = 52;
uint16_t g_EmoteHue = 995;
int32_t g_SpeechFont = 3;
int32_t g_EmoteFont = 3;

uint32_t g_MapPresenceMask = 0;
uint32_t g_TickInterval = 50;

namespace {

bool g_initialised = false;
constexpr uint16_t kDefaultSpeechHue = 52;
constexpr uint16_t kDefaultEmoteHue = 995;
constexpr int32_t kDefaultFont = 3;
constexpr uint32_t kMapFiles = 16;

}  // namespace

uint32_t ProbeMapFiles() {
    uint32_t mask = 0;
    const std::string& dir = FileManager::GetPrimaryDir();
    for (uint32_t i = 0; i < kMapFiles; ++i) {
        // "map1.mul" is never looked for, since bit 1 is set with bit 0. With "map0.mul" and
        // "map2.mul" present the mask is 1 | 2 | 4 = 7.
        if (i == 1)
            continue;
        char name[16];
        std::snprintf(name, sizeof name, "map%u.mul", i);
        if (FileManager::FileExists(dir, name))
            mask |= 1u << i;
        if (i == 0 && (mask & 1))
            mask |= 2;
    }
    return mask;
}

void InitGameState() {
    if (g_initialised)
        return;
    std::set_new_handler(OutOfMemoryHandler);

    g_CharacterName = "QM Player";
    g_SpeechHue = kDefaultSpeechHue;
    g_SpeechFont = kDefaultFont;
    g_EmoteHue = kDefaultEmoteHue;
    g_EmoteFont = kDefaultFont;
    g_TickInterval = 50;
    ResetGameTick();
    g_CurrentCharacterSlot = 0;
    // Cleared so that a name left from an earlier run does not replace "login.cfg".
    g_LoginServerFile.clear();

    LoadIGRRegistrySettings();
    LoadConfigFile(kGlobalConfigName, true);
    LoadConfigFile(g_LoginServerFile.empty() ? std::string(kLoginConfigName) : g_LoginServerFile,
                   false);
    // Set again after both reads, so a speech hue changed during them does not last beyond this
    // point.
    g_SpeechHue = kDefaultSpeechHue;

    LoadCharData();
    LoadMacros();
    LoadSpeechKeywords();

    g_MapPresenceMask = ProbeMapFiles();
    g_initialised = true;
}

void ShutdownGameState() {
    if (!g_initialised)
        return;
    g_initialised = false;
    FreeMacros();
    // With no handler installed, a failed allocation throws std::bad_alloc.
    std::set_new_handler(nullptr);
}

bool IsGameStateInitialised() {
    return g_initialised;
}

void RefreshFrameCounterLine() {
    if (g_FrameCounter)
        RefreshSpeechLine(g_SpeechHue, g_SpeechFont);
}

const char* GetClientVersion() {
    static char version[32];
    // Static storage starts zeroed, so an empty first byte means the text has not been formatted
    // yet.
    if (!version[0])
        std::snprintf(version, sizeof version, "%d.%d.%d%s", 5, 0, 3, "");
    return version;
}
