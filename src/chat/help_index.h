// The help index: the help topics and the context help of the current situation.
#pragma once

#include <cstdint>
#include <span>

namespace HelpIndex {

// Loads the help index file and prepares the default context list.
void Init();
// Opens a help topic and keeps the history; forced opens it even when it is the one shown.
void Navigate(int32_t topic, bool forced);

}  // namespace HelpIndex

// The help topic of the general information packet (0xBF sub-command 0x17), from the fields
// after the sub-command.
void HandleHelpTopicSubcommand(std::span<const uint8_t> fields);
