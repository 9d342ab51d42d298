// The demo set's course map: the map item lying in town (its picture and tile data), the
// window's pictures (the nine-piece frame 5170-5178, the compass rose 5021, the pin 5020, the
// edit button off and on 5016 and 5017, the clear button 5018) and "mdezerap.rle", the marked
// land of the demo facet at a picture pixel per world tile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "testkit/indexed_file_writer.h"
#include "testkit/tiledata_writer.h"

namespace mkdata {

inline constexpr uint16_t kCourseMapGraphic = 0x14EB;

void AddCourseMapArt(testkit::IndexedFileWriter& art);
void AddCourseMapTileData(testkit::TiledataWriter& tiles);
void AddCourseMapGumps(testkit::IndexedFileWriter& gumps);
// The density file of the island repeated over the world, 5120 x 4096 world tiles scaled down
// by `step` (1 for a pixel a tile).
std::vector<uint8_t> CourseDensityBytes(uint32_t step);
void WriteCourseDensityFile(const std::filesystem::path& dir);

}  // namespace mkdata
