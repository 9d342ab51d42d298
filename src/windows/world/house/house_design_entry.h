// One house component as the designer passes it around: a change from the server or a local
// prediction (offsets from the house), or a highlighted piece (world coordinates).
#pragma once

#include <cstdint>

struct HouseDesignEntry {
    uint16_t graphic = 0;
    uint16_t hue = 0;
    int16_t x = 0, y = 0, z = 0;
};
