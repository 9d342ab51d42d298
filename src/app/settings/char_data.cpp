/*
 * Moves the per-slot hues between g_CharDataHues and the character's file, with the bare file name
 * as fallback both ways. ParseCharData and SerializeCharData do the conversion.
 */
#include "app/settings/char_data.h"

#include "app/settings/config_file.h"
#include "app/settings/game_state.h"
#include "app/settings/settings_files.h"

CharDataHues g_CharDataHues = DefaultCharDataHues();
int32_t g_CurrentCharacterSlot = 0;

namespace {
constexpr std::string_view kCharDataName = "chardata.mul";
}  // namespace

void LoadCharData() {
    g_CharDataHues = DefaultCharDataHues();
    std::optional<std::vector<uint8_t>> bytes;
    if (auto path = CharacterFilePath(kCharDataName))
        bytes = ReadUserSettingsFile(*path);
    if (!bytes)
        bytes = ReadSettingsFile(kCharDataName);
    // With no file at all the table holds the defaults, but the current speech and emote hues keep
    // their values.
    if (!bytes)
        return;
    g_CharDataHues = ParseCharData(*bytes);
    if (g_CurrentCharacterSlot >= 0 && g_CurrentCharacterSlot < kCharacterSlots) {
        g_SpeechHue = g_CharDataHues.speech[g_CurrentCharacterSlot];
        g_EmoteHue = g_CharDataHues.emote[g_CurrentCharacterSlot];
    }
}

void SaveCharData() {
    std::vector<uint8_t> bytes = SerializeCharData(g_CharDataHues);
    if (auto path = CharacterFilePath(kCharDataName)) {
        if (WriteUserSettingsFile(*path, bytes))
            return;
    }
    // Reached when there is no character path or writing to it failed.
    WriteUserSettingsFile(kCharDataName, bytes);
}
