// Writes a complete data directory of synthetic files that the client can start on: every
// required file of the data-file table, and the tables read beside them (tile data with names,
// animation data and step frames, body, equipment and mobile-type tables, hues and palette,
// bitmap and Unicode fonts).
// The small form has a 64 x 64 tile corner of facet 0; the full form a whole 7168 x 4096 facet
// (about 90 MB of map), for measuring look-ups at real size.
#pragma once

#include <cstdint>
#include <filesystem>

namespace testkit {

struct DemoDataOptions {
    bool full = false;
    // Also an MP3 on the digital music list (id 1), when sox and lame are installed.
    bool digitalMusic = false;
};

// Facet 0 as written: its size in tiles, and the land tile of (x, y).
uint32_t DemoMapWidth(const DemoDataOptions& options);
uint32_t DemoMapHeight(const DemoDataOptions& options);
uint16_t DemoLandTile(uint32_t x, uint32_t y);

// Graphics that have art, animation groups and tile data in the demo set.
constexpr uint16_t kDemoLandArt[] = {0, 1, 2, 3, 4, 5};
constexpr uint16_t kDemoStaticArt[] = {1, 2, 3, 4, 0xE75};
constexpr uint16_t kDemoGumps[] = {1, 2, 3};
// Gump art of the splash (274, 277), the main menu and login backgrounds (5500, 9001, 3604,
// 5536), their frames (5054..5062, 3000..3008), the log-in arrow (5540..5542) and the small
// dialog with its buttons (2070..2076).
struct DemoScreenGump {
    uint16_t id;
    uint16_t width;
    uint16_t height;
};
constexpr DemoScreenGump kDemoScreenGumps[] = {
    {274, 640, 480}, {277, 640, 480}, {5500, 640, 480}, {9001, 640, 480}, {3604, 64, 64},
    {5536, 640, 96}, {5054, 16, 16},  {5055, 16, 16},   {5056, 16, 16},   {5057, 16, 16},
    {5058, 16, 16},  {5059, 16, 16},  {5060, 16, 16},   {5061, 16, 16},   {5062, 16, 16},
    {3000, 8, 8},    {3001, 8, 8},    {3002, 8, 8},     {3003, 8, 8},     {3004, 8, 8},
    {3005, 8, 8},    {3006, 8, 8},    {3007, 8, 8},     {3008, 8, 8},     {5540, 30, 30},
    {5541, 30, 30},  {5542, 30, 30},  {2070, 180, 110}, {2071, 30, 20},   {2072, 30, 20},
    {2073, 30, 20},  {2074, 30, 20},  {2075, 30, 20},   {2076, 30, 20},
};
constexpr uint32_t kDemoHumanBody = 400;

void WriteDemoDataDirectory(const std::filesystem::path& dir, const DemoDataOptions& options = {});

}  // namespace testkit
