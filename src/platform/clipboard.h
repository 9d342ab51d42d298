// The desktop's clipboard text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The clipboard's text in UTF-8, or nothing when it holds none (or there is no window system).
std::optional<std::string> GetClipboardText();
// Puts UTF-8 text on the clipboard; false when it cannot.
bool SetClipboardText(std::string_view text);

}  // namespace platform
