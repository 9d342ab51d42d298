// The user's own directories: where the client keeps its settings, caches and keys, and where
// it puts its instance markers while it runs.
#pragma once

#include <filesystem>

namespace platform {

// $XDG_CONFIG_HOME/quillmoor (by default ~/.config/quillmoor), created with mode 0700 on first
// use. A relative $XDG_CONFIG_HOME is ignored, as the XDG rules ask.
std::filesystem::path UserConfigDir();

// $XDG_RUNTIME_DIR/quillmoor, created on first use; the user config directory when there is no
// usable runtime directory.
std::filesystem::path RuntimeDir();

}  // namespace platform
