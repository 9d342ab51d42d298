// The demo set's bulletin board arts: the board with its list area and post area, a message
// line's icon, the marker area, and the message window's heading and post and reply buttons;
// and the board item that stands in the world, a container of its messages.
#pragma once

#include <cstdint>

#include "testkit/indexed_file_writer.h"
#include "testkit/tiledata_writer.h"

namespace mkdata {

inline constexpr uint16_t kBulletinBoardGraphic = 0x1E5F;

void AddBoardGumps(testkit::IndexedFileWriter& gumps);
void AddBoardItemArt(testkit::IndexedFileWriter& art);
void AddBoardItemTileData(testkit::TiledataWriter& tiles);

}  // namespace mkdata
