// The demo set's house customization tables: the seven component files of the demo's walls,
// floors, doors, stairs, misc pieces, teleporters and roofs, and "suppinfo.txt" saying how its
// walls join and which house edges they may stand on.
#pragma once

#include <filesystem>

namespace mkdata {

void WriteHouseTables(const std::filesystem::path& dir);

}  // namespace mkdata
