// The demo set's containers and property display: the window pictures of the bag, box, chest,
// corpse and boards with room for their items, the backpack's minimized picture and gump 9's
// candle, the items the shard puts in them (a bag, a bank box, a corpse) with their tile data,
// the property window's frame and icons, and the texts of the shard's property lists.
#pragma once

#include "testkit/cliloc_writer.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/tiledata_writer.h"

namespace mkdata {

void AddContainerGumps(testkit::IndexedFileWriter& gumps);
void AddContainerArt(testkit::IndexedFileWriter& art);
void AddContainerTileData(testkit::TiledataWriter& tiles);
void AddPropertyTexts(testkit::ClilocWriter& cliloc);

}  // namespace mkdata
