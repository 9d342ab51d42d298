// The small world of the demo set: an island of 128 x 128 tiles with a coast, a forest, hills
// with a snowy peak, a road and a town square with houses, a tower, lamp posts and a few items;
// facet 0 is that island, repeated over the whole facet in the full set.
#pragma once

#include <cstdint>
#include <vector>

#include "testkit/map_writer.h"

namespace mkdata {

inline constexpr uint32_t kIslandSize = 128;

struct PlacedStatic {
    uint32_t x = 0, y = 0;  // tile on the island
    uint16_t graphic = 0;
    int8_t z = 0;
    uint16_t hue = 0;
};

struct Island {
    std::vector<testkit::LandCell> land;  // y * kIslandSize + x
    std::vector<PlacedStatic> statics;    // by tile, each tile's bottom first
    const testkit::LandCell& At(uint32_t x, uint32_t y) const {
        return land[(y % kIslandSize) * kIslandSize + x % kIslandSize];
    }
};

// Built once, the same on every run.
const Island& DemoIsland();

}  // namespace mkdata
