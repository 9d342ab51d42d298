// The dice faces and the fighting-style window's pictures of the demo set.
#pragma once

#include "testkit/indexed_file_writer.h"

namespace mkdata {

// Dice faces 1 to 6 (11280-11285); the fighting-style window, its minimised form, its style
// toggles and its bottom buttons (2110-2116, 2119-2131).
void AddDiceAndFightingStyleGumps(testkit::IndexedFileWriter& gumps);

}  // namespace mkdata
