#include "app/settings/settings_files.h"

#include "app/data/file_manager.h"
#include "platform/file.h"
#include "platform/user_dirs.h"

std::filesystem::path UserSettingsPath(std::string_view relative) {
    return platform::UserConfigDir() / std::filesystem::path(relative);
}

std::optional<std::vector<uint8_t>> ReadUserSettingsFile(std::string_view relative) {
    auto path = platform::ResolveNoCase(platform::UserConfigDir(), relative);
    if (!path)
        return std::nullopt;
    return platform::ReadWholeFile(*path);
}

std::optional<std::vector<uint8_t>> ReadSettingsFile(std::string_view name) {
    if (auto bytes = ReadUserSettingsFile(name))
        return bytes;
    return FileManager::ReadWholeFile(name);
}

bool WriteUserSettingsFile(std::string_view relative, std::span<const uint8_t> bytes) {
    std::filesystem::path dir = platform::UserConfigDir();
    std::filesystem::path rel(relative);
    auto target = platform::PathForWrite(dir, relative);
    if (!target)
        return false;
    if (rel.has_parent_path() && !platform::CreateDirectories(target->parent_path()))
        return false;
    return platform::ReplaceFileAtomically(*target, bytes);
}

bool WriteUserSettingsFile(std::string_view relative, std::string_view text) {
    return WriteUserSettingsFile(
        relative, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
