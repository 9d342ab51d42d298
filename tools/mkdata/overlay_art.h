// The demo set's world overlay pictures: the radar frames (small 5010 and large 5011, their map
// area painted in the map-area colour), the pointer arrows 4500-4507 and the radar's colour
// table "radarcol.mul" for the demo's land and statics.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/indexed_file_writer.h"

namespace mkdata {

void AddOverlayGumps(testkit::IndexedFileWriter& gumps);
// 65536 little-endian colours: land ids, then statics and items from 16384.
std::vector<uint8_t> RadarColourBytes();

}  // namespace mkdata
