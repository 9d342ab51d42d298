/*
 * Puts the client's global settings state back to its start-up values around each test and gives
 * tests helpers to write and read files. The same reset runs before and after a test, so neither
 * leftovers from elsewhere nor a test's own changes carry over. Set-up then starts the file
 * manager on the temporary data directory.
 */
#include "tests/app/settings/settings_fixture.h"

#include <fstream>
#include <sstream>

#include "app/data/file_manager.h"
#include "app/language/cliloc.h"
#include "app/language/language.h"
#include "app/language/string_table.h"
#include "app/settings/char_data.h"
#include "app/settings/config_file.h"
#include "app/settings/config_values.h"
#include "app/settings/game_state.h"
#include "app/settings/server_config_files.h"
#include "app/settings/settings_store.h"
#include "gump/dialogs/popup_help.h"
#include "platform/user_dirs.h"

namespace {

// Modules are shut down or reset through their own calls, while plain globals are assigned here; a
// new global that tests change needs a line here too. The hues 52 and 995 are the start values
// that the character-data tests expect.
void ResetEverything() {
    ShutdownGameState();
    ShutdownLocalization();
    ResetSettingsStore();
    ResetConfigValues();
    ResetConfigFileState();
    CServerConfigFiles::Reset();
    SetConfigPacketSender(nullptr);
    g_PopupHelp = PopupHelpState();
    g_CharDataHues = DefaultCharDataHues();
    g_CurrentCharacterSlot = 0;
    g_CharacterName = "QM Player";
    g_AccountName.clear();
    g_ShardName.clear();
    g_SpeechHue = 52;
    g_EmoteHue = 995;
    FileManager::Shutdown();
}

}  // namespace

void SettingsTest::SetUp() {
    ResetEverything();
    // Kept in a named string because argv holds a pointer into it during Init.
    std::string base = data.Path().string();
    const char* argv[] = {"qm", "-r", base.c_str()};
    FileManager::Init(3, argv);
}

// Runs while userDirs and data still exist, as members are destroyed only after TearDown.
void SettingsTest::TearDown() {
    ResetEverything();
}

void SettingsTest::WriteUser(std::string_view relative, std::string_view text) {
    auto path = platform::UserConfigDir() / std::filesystem::path(relative);
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps "\r\n" as written. The temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
}

// A missing file reads as an empty string, just like an empty one; UserFileExists tells them
// apart.
std::string SettingsTest::ReadUser(std::string_view relative) const {
    std::ifstream in(platform::UserConfigDir() / std::filesystem::path(relative), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool SettingsTest::UserFileExists(std::string_view relative) const {
    return std::filesystem::exists(platform::UserConfigDir() / std::filesystem::path(relative));
}

void SettingsTest::WriteData(std::string_view relative, std::span<const uint8_t> bytes) {
    data.Write(relative, bytes);
}

// Sets the three names only, unsanitized, and creates no folder.
void SettingsTest::SelectCharacter(std::string account, std::string shard, std::string character) {
    g_AccountName = std::move(account);
    g_ShardName = std::move(shard);
    g_CharacterName = std::move(character);
}
