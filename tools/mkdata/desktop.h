// The demo set's default desktop, "desktop.nwb": the windows a new character starts with.
#pragma once

#include <filesystem>

namespace mkdata {

// The paperdoll, the status window, the backpack, the small radar and the menu bar.
void WriteDefaultDesktop(const std::filesystem::path& dir);

}  // namespace mkdata
