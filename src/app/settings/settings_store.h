// The settings store: the program's named options reached by key (the options window's controls
// carry the key of the option they edit), with their defaults and the side effects a change
// needs. Keys compare case-sensitively, and a key that begins a row's key matches that row (the
// first in table order); an empty key matches nothing. Start-up options are addressed as
// "Key$": a change is kept pending for the next start and marks that a restart is needed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

bool IsBoolSetting(std::u16string_view key);
uint8_t GetBoolSetting(std::u16string_view key);
uint8_t GetBoolSettingDefault(std::u16string_view key);
void SetBoolSetting(std::u16string_view key, uint8_t value);

// Colour rows and the keys %SpeechHue, %EmoteHue, %PartyMessageColor, %GuildChatColor and
// %AllianceChatColor.
bool IsColorSetting(std::u16string_view key);
int32_t GetColorSetting(std::u16string_view key);
// For %SpeechHue and %EmoteHue a random hue 1..1000.
int32_t GetColorSettingDefault(std::u16string_view key);
void SetColorSetting(std::u16string_view key, int32_t value);

int32_t GetIntSetting(std::u16string_view key);
int32_t GetIntSettingDefault(std::u16string_view key);
void SetIntSetting(std::u16string_view key, int32_t value);

// Font numbers of the current interface language's block.
int32_t GetFontSetting(std::u16string_view key);
int32_t GetFontSettingDefault(std::u16string_view key);
void SetFontSetting(std::u16string_view key, int32_t value);

int32_t GetBuffIconsSetting(std::u16string_view key);
int32_t GetBuffIconsSettingDefault(std::u16string_view key);
void SetBuffIconsSetting(std::u16string_view key, int32_t value);

std::string GetStringSetting(std::u16string_view key);
std::string GetStringSettingDefault(std::u16string_view key);
// The value is narrowed to 8 bits and kept to 511 characters.
void SetStringSetting(std::u16string_view key, std::u16string_view value);

// Whether a line of a settings file is one the store writes: the separator, or a line whose
// first token matches a row (start-up rows with "$" appended).
bool IsKnownSettingKey(std::string_view line);

// Copies the defaults into every flag, colour, integer, current-language font and buff-bar row;
// start-up options and texts are left alone.
void ResetOptionDefaults();
// Every row, start-up options (live and pending) and texts included, back to the start-up
// state; the restart flag cleared.
void ResetSettingsStore();

inline constexpr std::string_view kSettingsSeparator = ";------------------------------";

// The store's part of a settings file: the separator and every setting in the writers' order
// and forms, each line ended by "\r\n". A character file leaves out RememberAcctPW.
std::string FormatSettingsLines(bool characterFile);
// Rewrites the user's global qm.cfg: its lines the store does not know, in order (trailing empty
// lines dropped), then the store's part. Nothing is written when there is no qm.cfg to start
// from (neither the user's nor a shipped one).
void SaveGlobalConfig();
// SaveGlobalConfig, SaveCharData, then the character's own qm.cfg (created when missing), whose
// account-password lines are dropped.
void SaveCharacterConfig();
