// The item labels of the options window's built pages (the macro and filter pages): the labels
// of a page's first items, each drawn into its own picture at a fixed place. Labels past the
// places are not shown.
#pragma once

#include <cstdint>
#include <span>
#include <utility>

class COptionsGump;

void PlaceOptionLabels(COptionsGump& window, int32_t page,
                       std::span<const std::pair<int32_t, int32_t>> places);
