// The desktop files: the character's "desktop.qms" (or the common one while the server keeps the
// settings), the shipped default "desktop.nwb", and "desktop.qm1".."qm6" written by slot when a
// shard or character name is missing (never read back).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view kDesktopFileName = "desktop.qms";
inline constexpr std::string_view kDefaultDesktopFileName = "desktop.nwb";

// The character's file below the user directory; nothing without a shard and a character.
std::optional<std::string> DesktopFilePath();
// The file of the character slot 0..5 when a name is missing; nothing for other slots.
std::optional<std::string> DesktopSlotFileName(int32_t slot);
// Whether the last reading took a default desktop.
bool IsDefaultDesktop();
// Set while no main-window record has placed the window since the reading began; the display
// set-up then places it itself.
bool IsWindowGeometryPending();
void SetWindowGeometryPending(bool pending);
