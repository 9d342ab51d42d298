/*
 * Reads and writes settings files in the user directory, with a fallback to the shipped defaults
 * for reading only. Both write forms end in one function, which makes the folder, replaces the
 * file and tells the user when that fails.
 */
#include "app/settings/settings_files.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "platform/file.h"
#include "platform/user_dirs.h"

std::filesystem::path UserSettingsPath(std::string_view relative) {
    return platform::UserConfigDir() / std::filesystem::path(relative);
}

std::optional<std::vector<uint8_t>> ReadUserSettingsFile(std::string_view relative) {
    // Letter case is ignored when looking for the file, so a copy saved as "QM.CFG" is found as
    // "qm.cfg".
    auto path = platform::ResolveNoCase(platform::UserConfigDir(), relative);
    if (!path)
        return std::nullopt;
    return platform::ReadWholeFile(*path);
}

std::optional<std::vector<uint8_t>> ReadSettingsFile(std::string_view name) {
    // The test is for presence, not size: an empty copy of the user's still hides the default.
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
    // Cleared so that an older error is not given as the reason for this failure.
    errno = 0;
    // A bare name such as "qm.cfg" has no parent part, so no folder is made for it.
    if ((!rel.has_parent_path() || platform::CreateDirectories(target->parent_path())) &&
        platform::ReplaceFileAtomically(*target, bytes))
        return true;
    // Told once a run: the same fault meets every later save as well.
    const std::string reason = errno != 0 ? std::strerror(errno) : "its folder cannot be made";
    ReportUserError("settings-write",
                    "The settings cannot be saved to '%s' (%s); changes made now are lost when "
                    "the client ends. Make that directory writable, or set XDG_CONFIG_HOME to one "
                    "that is.",
                    target->c_str(), reason.c_str());
    return false;
}

bool WriteUserSettingsFile(std::string_view relative, std::string_view text) {
    return WriteUserSettingsFile(
        relative, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}
