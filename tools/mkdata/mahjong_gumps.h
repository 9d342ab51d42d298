// The mahjong table's pictures of the demo set.
#pragma once

#include "testkit/cliloc_writer.h"
#include "testkit/indexed_file_writer.h"

namespace mkdata {

// The board (11264), the control panel (11265) with its buttons (11390-11392) and option boxes
// (9720, 9723), the dealer indicator's four marks (11300-11303), the wall-break indicator
// (11320), the score box (11321), the own-flag box (11400, 11410) and the tiles: the back
// (11340) and the faces 1 to 42 (11341-11382).
void AddMahjongGumps(testkit::IndexedFileWriter& gumps);
// The table's labels and tooltips.
void AddMahjongTexts(testkit::ClilocWriter& cliloc);

}  // namespace mkdata
