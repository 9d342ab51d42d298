// The options window's part of the demo set: its "options" layout table of our own wording
// (the pages of the settings this client reads) and the pictures it draws: tabs, the bottom
// buttons, the choice and colour item marks and the filter page's fields, lists and switches.
#pragma once

#include <filesystem>

#include "testkit/indexed_file_writer.h"

namespace mkdata {

void AddOptionsWindowGumps(testkit::IndexedFileWriter& gumps);
void WriteOptionsTable(const std::filesystem::path& dir);

}  // namespace mkdata
