// Writer for gump-art images: a row table of i32 offsets in 4-byte units, then each row's u32
// runs {u16 colour, u16 count}; and the index extra (width << 16) | height.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace testkit {

struct GumpRun {
    uint16_t colour = 0;
    uint16_t count = 0;
};

struct GumpArt {
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<std::vector<GumpRun>> rows;
};

std::vector<uint8_t> WriteGumpArt(const GumpArt& art);
inline uint32_t GumpArtExtra(uint32_t width, uint32_t height) {
    return width << 16 | height;
}

// Runs of equal colours from pixel(x, y).
GumpArt GumpArtFromPixels(int width, int height,
                          const std::function<uint16_t(int x, int y)>& pixel);

}  // namespace testkit
