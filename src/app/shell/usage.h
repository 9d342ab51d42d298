// The command line's own help: `qm --help` (or -h) prints how to start the client and
// `qm --version` (or -V) its version, and each ends, before anything is opened or locked.
#pragma once

#include <string_view>

// Whether an argument after the program's own asks for the usage text.
bool AsksForUsage(int argc, const char* const* argv);
// Whether an argument after the program's own asks for the version.
bool AsksForVersion(int argc, const char* const* argv);
std::string_view UsageText();
