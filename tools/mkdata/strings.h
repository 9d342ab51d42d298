// The localized texts of the demo set: an English cliloc with the texts the client asks for
// (welcome and system texts, the server-list prompt, the skill and virtue names), the language
// list and the English string tables the start-up loads, under language/.
#pragma once

#include <filesystem>

namespace mkdata {

void WriteDemoLocalization(const std::filesystem::path& dir);

}  // namespace mkdata
