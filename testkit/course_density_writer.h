// Writes "mdezerap.rle", the course map's density file: u32 width, u32 height (little-endian)
// and run bytes, bit 7 set for a run of marked pixels, the low 7 bits its length; runs go on
// across row ends. Either from a picture of marks or from runs written by hand (which may stop
// short of the picture, or run past it).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace testkit {

struct DensityRun {
    bool marked = false;
    uint8_t length = 0;  // 0..127
};

// width x height marks row by row (non-zero marked), in runs of up to 127 pixels.
std::vector<uint8_t> WriteCourseDensity(uint32_t width, uint32_t height,
                                        std::span<const uint8_t> marks);
// The header and exactly the given runs.
std::vector<uint8_t> WriteCourseDensityRuns(uint32_t width, uint32_t height,
                                            std::span<const DensityRun> runs);

}  // namespace testkit
