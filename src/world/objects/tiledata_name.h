// The names of item graphics: the tile data name with its article and number, and the localized
// display name of an item.
#pragma once

#include <cstdint>
#include <string>

class CStaticItem;

// The item's tile data name (at most 20 bytes) in the plural or, with its article, in the
// singular. A choice %plural/singular% gives one of its two texts; an unclosed choice runs to
// the end of the name.
std::string FormatTiledataName(uint32_t graphic, bool plural);
// The localized name 1020000 + graphic, then " : amount" for a stack of more than one that is
// not a spell scroll.
std::u16string GetItemDisplayName(const CStaticItem& object);
