// The mahjong table's pictures of the demo set.
#pragma once

#include "testkit/indexed_file_writer.h"

namespace mkdata {

// The board (11264), the dealer indicator's four marks (11300-11303), the wall-break indicator
// (11320) and the tiles: the back (11340) and the faces 1 to 42 (11341-11382).
void AddMahjongGumps(testkit::IndexedFileWriter& gumps);

}  // namespace mkdata
