// Modal message boxes with one OK button, shown before or beside the main window, each by a
// fresh copy of the program (no fork from a process with threads). Without a display the text
// goes to stderr; tests install a sink that records the boxes instead.
#pragma once

#include <functional>
#include <string_view>

namespace platform {

enum class MessageBoxKind { Error, Warning, Info };

// Shows the box and returns when the user has closed it.
void ShowMessageBox(std::string_view title, std::string_view text,
                    MessageBoxKind kind = MessageBoxKind::Info);

using MessageBoxSink =
    std::function<void(std::string_view title, std::string_view text, MessageBoxKind kind)>;

// Sends every later box to `sink` instead of the screen; nullptr restores the real boxes.
void SetMessageBoxSink(MessageBoxSink sink);

}  // namespace platform
