// The demo set's bulletin board arts: the board with its list area and post area, a message
// line's icon, the marker area, and the message window's heading and post and reply buttons.
#pragma once

#include "testkit/indexed_file_writer.h"

namespace mkdata {

void AddBoardGumps(testkit::IndexedFileWriter& gumps);

}  // namespace mkdata
