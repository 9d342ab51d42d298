// The localized texts of the demo set: an English cliloc with the texts the client asks for
// (welcome and system texts, the server list's prompt and headings, the skill and virtue names),
// the language list, the English string tables the start-up loads and the tooltips of the front
// end's buttons and fields, under language/.
#pragma once

#include <filesystem>

namespace mkdata {

void WriteDemoLocalization(const std::filesystem::path& dir);

}  // namespace mkdata
