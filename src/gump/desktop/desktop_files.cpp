// Where the desktop file lies, and its writing at logout and reading after the login.
#include <string>

#include "app/report/report.h"
#include "app/settings/char_data.h"
#include "app/settings/config_file.h"
#include "app/settings/game_state.h"
#include "app/settings/server_config_files.h"
#include "app/settings/settings.h"
#include "app/settings/settings_files.h"
#include "app/settings/settings_store.h"
#include "app/shell/main_window.h"
#include "gump/desktop/desktop.h"
#include "gump/desktop/desktop_files.h"
#include "gump/desktop/desktop_records.h"
#include "gump/desktop/reopen_queue.h"
#include "net/transport/connections.h"
#include "windows/character/skills/skill_names.h"
#include "world/actions/macros.h"
#include "world/houses/house_design_cache.h"
#include "world/speech/game_files.h"

namespace {

constexpr size_t kCharacterNameChars = 29;
constexpr int32_t kSlotFiles = 6;

// Set anew by each LoadDesktop and kept until the next one.
bool g_defaultDesktop = false;

// A missing value counts as nothing remembered. A remember value other than "no" is enough on its
// own, and so is a stored password that is not empty.
bool HasRememberedPassword() {
    const std::optional<std::string> remember = ReadConfigValue(ConfigKind::RememberAcctPW);
    const std::optional<std::string> password = ReadConfigValue(ConfigKind::AcctPassword);
    return (remember && *remember != "no") || (password && !password->empty());
}

}  // namespace

std::optional<std::string> DesktopFilePath() {
    return CharacterFilePath(kDesktopFileName, kCharacterNameChars);
}

std::optional<std::string> DesktopSlotFileName(int32_t slot) {
    if (slot < 0 || slot >= kSlotFiles) {
        return std::nullopt;
    }
    // Slot 0 gives "desktop.qm1" and slot 5 gives "desktop.qm6".
    return "desktop.qm" + std::to_string(slot + 1);
}

bool IsDefaultDesktop() {
    return g_defaultDesktop;
}

void SaveDesktop() {
    if (!IsInWorld() || !IsConnected()) {
        return;
    }
    std::optional<std::string> path = DesktopFilePath();
    if (!path) {
        path = DesktopSlotFileName(g_CurrentCharacterSlot);
    }
    // With neither a character path nor a valid slot the function leaves before the macros, skill
    // groups and settings are saved as well.
    if (!path) {
        return;
    }
    SaveMacros();
    SaveSkillGroups();
    SaveCharacterConfig();
    CHouseDesignCache::Save();
    const std::vector<uint8_t> bytes = BuildDesktopRecords();
    // The old file stays whole when the new one cannot be written; the game goes on.
    if (!WriteUserSettingsFile(*path, bytes)) {
        ReportError("The desktop could not be saved to %s\n", path->c_str());
    }
}

void LoadDesktop() {
    RestartReopenClock();
    SetWindowGeometryPending(true);
    LoadMacros();
    LoadSkillGroups();
    LoadSkillNames();
    LoadCharData();
    CHouseDesignCache::Load();
    // Not to be remembered: a password kept from before is forgotten (files that keep none are
    // left as they are).
    if (!g_RememberAcctPW && HasRememberedPassword()) {
        SetConfigValue(ConfigKind::RememberAcctPW, "no");
        SetConfigValue(ConfigKind::AcctPassword, "");
        SetConfigValue(ConfigKind::NumPassTries, "-1");
    }
    std::optional<std::vector<uint8_t>> bytes;
    // Holds as long as no path can be formed; a character file that is read can clear it below.
    g_defaultDesktop = true;
    if (const std::optional<std::string> path = DesktopFilePath()) {
        bytes = ReadUserSettingsFile(*path);
        // A character's own file still counts as a default desktop when server files are in use
        // and uploading is enabled. Without bytes this gives false, but the fallback below sets it
        // to true again.
        g_defaultDesktop =
            bytes && CServerConfigFiles::UsesServerFiles() && CServerConfigFiles::IsUploadEnabled();
    }
    if (!bytes) {
        bytes = ReadSettingsFile(kDefaultDesktopFileName);
        g_defaultDesktop = true;
    }
    // Done before the records are parsed, since one of them may place the main window. It also
    // happens when not even the default file could be read.
    if (g_defaultDesktop) {
        g_NewbieDesktop = 1;
        if (IsFullScreen()) {
            SwitchToWindowed();
        }
    }
    if (!bytes) {
        return;
    }
    ParseDesktop(*bytes, g_defaultDesktop);
    // Cleared before opening, so the request works once. It comes after ParseDesktop because the
    // bar's remembered place is only settled there.
    if (g_ShowBuffIconsGumpAtStartup > 0) {
        g_ShowBuffIconsGumpAtStartup = 0;
        OpenBuffIconsGump();
    }
}
