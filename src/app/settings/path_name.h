// Makes a name from outside (account, shard, character) safe as one folder name under Desktop/.
#pragma once

#include <string>
#include <string_view>

// Splits the name at \ / : * ? " < > | and "." and joins the pieces, each followed by "_"
// ("Ann.Lee" gives "Ann_Lee_"); a name without those characters is kept, and a final space
// becomes "_". A name left empty becomes "_", so the result is always one real folder name.
std::string SanitizePathName(std::string_view name);
