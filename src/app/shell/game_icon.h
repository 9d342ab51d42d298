// The game's icon, which the desktop shows for the main window: a cream quill over a moor-green
// disc, drawn here so that the program carries it without a data file.
#pragma once

#include <cstdint>
#include <vector>

constexpr int32_t kGameIconSize = 32;

// kGameIconSize x kGameIconSize pixels 0xAARRGGBB, rows top-down; clear outside the disc.
std::vector<uint32_t> DrawGameIcon();
