// Writers for art records: land images (1012 pixels of a 44x44 diamond) and run-length static
// images ({u32 header, u16 width, u16 height, u16 row offsets} then {skip, length, pixels} runs).
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace testkit {

// pixel(stored row, index in the row) for every stored pixel of the diamond.
std::vector<uint8_t> WriteLandArt(const std::function<uint16_t(int row, int index)>& pixel);

struct ArtRun {
    uint16_t skip = 0;
    std::vector<uint16_t> pixels;
};

struct StaticArt {
    uint16_t width = 0;
    uint16_t height = 0;
    std::vector<std::vector<ArtRun>> rows;  // a terminating run is added to each row
};

std::vector<uint8_t> WriteStaticArt(const StaticArt& art);

// Runs from a row-major grid of width*height pixels, 0 transparent.
StaticArt StaticArtFromPixels(int width, int height, std::span<const uint16_t> pixels);

}  // namespace testkit
