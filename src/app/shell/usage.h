// The command line's own help: `qm --help` (or -h) prints how to start the client and ends,
// before anything is opened or locked.
#pragma once

#include <string_view>

// Whether an argument after the program's own asks for the usage text.
bool AsksForUsage(int argc, const char* const* argv);
std::string_view UsageText();
