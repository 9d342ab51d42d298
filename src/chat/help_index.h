// The help index: the help topics and the context help of the current situation.
#pragma once

namespace HelpIndex {

// Loads the help index file and prepares the default context list.
void Init();

}  // namespace HelpIndex
