// Writes the demo data set: a complete data directory drawn by our own code that the client
// starts on (every required file of the data-file table and the tables read beside them).
// The small form holds the 128 x 128 tile island as facet 0; the full form a whole
// 7168 x 4096 facet of the island repeated (about 90 MB of map), for measuring at real size.
#pragma once

#include <cstdint>
#include <filesystem>

namespace mkdata {

struct DemoDataOptions {
    bool full = false;
    // Also an MP3 on the digital music list (id 1), when sox and lame are installed.
    bool digitalMusic = false;
};

// Facet 0 as written: its size in tiles, and the land tile of (x, y).
uint32_t DemoMapWidth(const DemoDataOptions& options);
uint32_t DemoMapHeight(const DemoDataOptions& options);
uint16_t DemoLandTile(uint32_t x, uint32_t y);

void WriteDemoDataDirectory(const std::filesystem::path& dir, const DemoDataOptions& options = {});

}  // namespace mkdata
