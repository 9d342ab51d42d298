// The display name of an item graphic from the tile data.
#pragma once

#include <cstdint>
#include <string>

// The item's tile data name with its article and in the singular (amount 0 or 1) or plural.
std::string FormatTiledataName(uint32_t graphic, int32_t amount);
