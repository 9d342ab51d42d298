/*
 * Turns a row-by-row picture of marks into runs and packs each run into one byte behind the width
 * and height. Hand-made runs skip the first step and are not checked against the picture size.
 */
#include "testkit/course_density_writer.h"

#include <algorithm>

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> WriteCourseDensityRuns(uint32_t width, uint32_t height,
                                            std::span<const DensityRun> runs) {
    ByteWriter w;
    w.U32LE(width).U32LE(height);
    for (const DensityRun& run : runs) {
        w.U8(static_cast<uint8_t>((run.marked ? 0x80 : 0) | (run.length & 0x7F)));
    }
    return w.Take();
}

std::vector<uint8_t> WriteCourseDensity(uint32_t width, uint32_t height,
                                        std::span<const uint8_t> marks) {
    std::vector<DensityRun> runs;
    // Extra marks are ignored and missing ones end the runs early; the product is taken in size_t.
    const size_t total = std::min<size_t>(marks.size(), size_t{width} * height);
    for (size_t i = 0; i < total;) {
        const bool marked = marks[i] != 0;
        size_t n = 1;
        // A run stops at 127, the most that seven bits hold: 200 marked pixels become runs of 127
        // and 73, written as 0xFF and 0xC9.
        while (i + n < total && n < 127 && (marks[i + n] != 0) == marked) {
            ++n;
        }
        runs.push_back({marked, static_cast<uint8_t>(n)});
        i += n;
    }
    return WriteCourseDensityRuns(width, height, runs);
}

}  // namespace testkit
