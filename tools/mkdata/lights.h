// The light sprites of the demo set ("light.mul" by "lightidx.mul"): round pools of light that
// fall off from the middle, one size per light id, for the lamp posts and flames to cast.
#pragma once

#include "testkit/indexed_file_writer.h"

namespace mkdata {

inline constexpr int kLightSprites = 6;  // ids 0 to 5, each larger than the one before

void AddLightSprites(testkit::IndexedFileWriter& lights);

}  // namespace mkdata
