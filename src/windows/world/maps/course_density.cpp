/*
 * Counts the marked pixels of a run-length coded world picture into the pixels of a map area, and
 * turns such counts into colours. ComputeCourseDensity checks the bounds and header, builds column
 * tables for the rectangle, then walks the runs once, adding to wide sums that are capped at the
 * end. The output is reset first, so a refused call leaves it empty with a maxCount of 1.
 * CourseDensityColour scales a counter by that maximum.
 */
#include "windows/world/maps/course_density.h"

#include <algorithm>

#include "gfx/draw/hues.h"
#include "gump/core/display_colour.h"

namespace {

constexpr int32_t kDensityHue = 349;
constexpr size_t kHeaderBytes = 8;

// The caller must have checked that four bytes follow at. The bytes 00 14 00 00 read as 5120.
uint32_t ReadU32(std::span<const uint8_t> b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 |
           uint32_t{b[at + 3]} << 24;
}

}  // namespace

bool CourseBoundsValid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mapWidth,
                       int32_t mapHeight) {
    return x2 > x1 && y2 > y1 && x1 >= 0 && y1 >= 0 && mapWidth > 0 && mapHeight > 0 &&
           mapWidth <= kMaxCourseMapSide && mapHeight <= kMaxCourseMapSide;
}

CourseDensityResult ComputeCourseDensity(std::span<const uint8_t> file, int32_t x1, int32_t y1,
                                         int32_t x2, int32_t y2, int32_t mapWidth,
                                         int32_t mapHeight, CourseDensity& out) {
    out = CourseDensity{};
    if (!CourseBoundsValid(x1, y1, x2, y2, mapWidth, mapHeight)) {
        return CourseDensityResult::BadBounds;
    }
    if (file.size() < kHeaderBytes) {
        return CourseDensityResult::NoHeader;
    }
    // 64-bit, because w * h can reach 65535 x 65535, which does not fit in 32 signed bits.
    const int64_t w = ReadU32(file, 0);
    const int64_t h = ReadU32(file, 4);
    // A side beyond 16 bits is a damaged header: the picture's column tables would not fit.
    if (w == 0 || h == 0 || w > kMaxCoursePictureSide || h > kMaxCoursePictureSide) {
        return CourseDensityResult::NoHeader;
    }
    out.width = mapWidth;
    out.height = mapHeight;
    out.counters.assign(static_cast<size_t>(mapWidth) * static_cast<size_t>(mapHeight), 0);
    // Picture pixels of the rectangle, and 8-bit fixed-point scales to the map area.
    const int64_t px1 = x1 * w / kCourseWorldWidth, px2 = x2 * w / kCourseWorldWidth;
    const int64_t py1 = y1 * h / kCourseWorldHeight, py2 = y2 * h / kCourseWorldHeight;
    // With 512 picture columns on 256 map columns the scale is 128, so picture column 5 lands on 5
    // * 128 / 256 = 2. The lower limit of 1 avoids dividing by zero when the rectangle is narrower
    // than a picture pixel.
    const int64_t sx = int64_t{mapWidth} * 256 / std::max<int64_t>(px2 - px1, 1);
    const int64_t sy = int64_t{mapHeight} * 256 / std::max<int64_t>(py2 - py1, 1);
    // The map column of every picture column of the rectangle, and where the next map column
    // starts, so that a run adds its pixels a map column at a time.
    const int64_t spanX = std::max<int64_t>(px2 - px1, 0);
    std::vector<int32_t> mapColumn(static_cast<size_t>(spanX));
    std::vector<int64_t> nextColumn(static_cast<size_t>(spanX));
    for (int64_t i = 0; i < spanX; ++i) {
        mapColumn[static_cast<size_t>(i)] = static_cast<int32_t>(i * sx / 256);
    }
    // Filled from the right because each entry may copy its right neighbour's. At scale 128 with
    // px1 at 100, columns 4 and 5 share map column 2 and both get 106.
    for (int64_t i = spanX - 1; i >= 0; --i) {
        const auto at = static_cast<size_t>(i);
        nextColumn[at] =
            i + 1 < spanX && mapColumn[at + 1] == mapColumn[at] ? nextColumn[at + 1] : px1 + i + 1;
    }
    // Wide sums, cut to 255 at the end.
    std::vector<uint32_t> sums(out.counters.size(), 0);
    const int64_t total = w * h;
    int64_t covered = 0, column = 0, row = 0;
    size_t at = kHeaderBytes;
    while (covered < total && at < file.size()) {
        const uint8_t run = file[at++];
        // 0x85 is five marked pixels and 0x05 five empty ones. The last run is cut so that it
        // cannot pass the end of the picture.
        int64_t length = std::min<int64_t>(run & 0x7F, total - covered);
        covered += length;
        // Empty runs, and runs on rows outside the rectangle, only move the position.
        if ((run & 0x80) == 0 || row >= py2 || (row < py1 && row + (column + length) / w < py1)) {
            column += length;
            // With w at 100, column 90 plus a run of 30 moves on one row, to column 20.
            if (column >= w) {
                row += column / w;
                column %= w;
            }
            continue;
        }
        while (length > 0) {
            // Split at the row end, so each piece lies on a single picture row.
            const int64_t take = std::min(length, w - column);
            if (row >= py1 && row < py2) {
                const int64_t my = (row * sy - py1 * sy) / 256;
                const int64_t to = std::min(column + take, px2);
                if (my < mapHeight) {
                    uint32_t* line = sums.data() + my * mapWidth;
                    // Clipped to px1 and px2, which also keeps i inside the column tables.
                    for (int64_t c = std::max(column, px1); c < to;) {
                        const auto i = static_cast<size_t>(c - px1);
                        const int64_t end = std::min(to, nextColumn[i]);
                        if (mapColumn[i] < mapWidth) {
                            line[mapColumn[i]] += static_cast<uint32_t>(end - c);
                        }
                        c = end;
                    }
                }
            }
            column += take;
            length -= take;
            if (column == w) {
                column = 0;
                ++row;
            }
        }
    }
    uint32_t top = 0;
    for (size_t i = 0; i < sums.size(); ++i) {
        const uint32_t v = std::min<uint32_t>(sums[i], 255);
        out.counters[i] = static_cast<uint8_t>(v);
        top = std::max(top, v);
    }
    // At least 1, so that a picture without marks still gives a usable divisor.
    out.maxCount = std::max<int32_t>(static_cast<int32_t>(top), 1);
    // Short is decided only here, after the counters are filled from the runs that were present.
    return covered < total ? CourseDensityResult::Short : CourseDensityResult::Ok;
}

// For a maximum of 4, counter 1 gives ramp index 31 * 3 / 4 = 23 and counter 4 gives 0. Clamping
// keeps the index between 0 and 30.
uint16_t CourseDensityColour(int32_t counter, int32_t maxCount) {
    const int32_t m = std::max(maxCount, 1);
    const int32_t c = std::clamp(counter, 1, m);
    // Hue numbers start at 1 and entries at 0, hence the - 1.
    const HueEntry& hue = GetHueEntry(kDensityHue - 1);
    return ToDisplayColour(hue.colours[31 * (m - c) / m]);
}
