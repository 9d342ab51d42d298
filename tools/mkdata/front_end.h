// What the demo set gives the front end beyond its menus: the ready-made professions
// ("prof.txt") and their texts, the creation pages' pictures (the page, the preview's frame,
// body, clothes, hair and beards, the gender and race buttons, the sliders, the profession
// buttons and header), the start map with its markers, the credits picture and "credits.dat",
// "verinfo", and the localized texts the login road shows (refusals, notices, towns).
#pragma once

#include <filesystem>

#include "testkit/cliloc_writer.h"
#include "testkit/indexed_file_writer.h"

namespace mkdata {

void AddFrontEndGumps(testkit::IndexedFileWriter& gumps);
void AddFrontEndTexts(testkit::ClilocWriter& cliloc);
// "prof.txt", "credits.dat", "verinfo" and the "professn" string table.
void WriteFrontEndFiles(const std::filesystem::path& dir);

}  // namespace mkdata
