// The demo set's key files: keynames.txt, which names the keys the macro files use, and the
// macros.txt a new character's macros start from, with the keys a player expects.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "testkit/macro_file_writer.h"

namespace mkdata {

// The demo's macros: Alt and a letter open the paperdoll, the backpack, the journal, the skills,
// the status and the options, and switch war mode.
std::vector<testkit::MacroFileMacro> DemoMacros();

void WriteMacroFiles(const std::filesystem::path& dir);

}  // namespace mkdata
