// The help index: the help topics and the context help of the current situation.
#pragma once

#include <cstdint>

namespace HelpIndex {

// Loads the help index file and prepares the default context list.
void Init();
// Opens a help topic and keeps the history; forced opens it even when it is the one shown.
void Navigate(int32_t topic, bool forced);

}  // namespace HelpIndex
