// Writes a complete data directory of synthetic files that the client can start on: every
// required file of the data-file table, and the tables read beside them (tile data with names,
// animation data and step frames, body, equipment and mobile-type tables, hues and palette).
// The small form has a 64 x 64 tile corner of facet 0; the full form a whole 7168 x 4096 facet
// (about 90 MB of map), for measuring look-ups at real size.
#pragma once

#include <cstdint>
#include <filesystem>

namespace testkit {

struct DemoDataOptions {
    bool full = false;
};

// Facet 0 as written: its size in tiles, and the land tile of (x, y).
uint32_t DemoMapWidth(const DemoDataOptions& options);
uint32_t DemoMapHeight(const DemoDataOptions& options);
uint16_t DemoLandTile(uint32_t x, uint32_t y);

// Graphics that have art, animation groups and tile data in the demo set.
constexpr uint16_t kDemoLandArt[] = {0, 1, 2, 3, 4, 5};
constexpr uint16_t kDemoStaticArt[] = {1, 2, 3, 4, 0xE75};
constexpr uint16_t kDemoGumps[] = {1, 2, 3};
constexpr uint32_t kDemoHumanBody = 400;

void WriteDemoDataDirectory(const std::filesystem::path& dir, const DemoDataOptions& options = {});

}  // namespace testkit
