// Where the settings files live. The user's own copies sit in the user config directory
// (platform::UserConfigDir()), Desktop/ included; a global settings file the user has no copy of
// yet is found through the file manager's search paths (a shipped default). Every settings file
// is written into the user directory, through a temporary file and a rename.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The user's copy of `relative` ("qm.cfg", "Desktop/common/qm.cfg").
std::filesystem::path UserSettingsPath(std::string_view relative);

// The user's copy of a global settings file, else the file of that name in the search paths.
std::optional<std::vector<uint8_t>> ReadSettingsFile(std::string_view name);
// A file below the user directory only.
std::optional<std::vector<uint8_t>> ReadUserSettingsFile(std::string_view relative);
// Replaces the user's copy of `relative` whole, creating its folders; false when it cannot.
bool WriteUserSettingsFile(std::string_view relative, std::span<const uint8_t> bytes);
bool WriteUserSettingsFile(std::string_view relative, std::string_view text);
