// The demo set's tile data: every land and item tile the demo's land, statics, worn items,
// containers, course map and boards use, and the items' names as localized strings.
#pragma once

#include "testkit/cliloc_writer.h"
#include "testkit/tiledata_writer.h"

namespace mkdata {

testkit::TiledataWriter DemoTileData();
// The name of each item tile under 1020000 + its graphic, the string the client names an item
// by when the shard sent no property list for it.
void AddItemNameTexts(testkit::ClilocWriter& cliloc);

}  // namespace mkdata
