// The demo set's vendor shop, bill and secure trade arts: the shop and bill in buy and sell
// form, the row separators, the bill's step arrows, the trade window with its accept boxes and
// the trade containers' pane.
#pragma once

#include "testkit/indexed_file_writer.h"

namespace mkdata {

void AddTradeGumps(testkit::IndexedFileWriter& gumps);

}  // namespace mkdata
