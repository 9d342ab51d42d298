#include "windows/world/maps/course_density.h"

#include <algorithm>

#include "gfx/draw/hues.h"
#include "gump/core/display_colour.h"

namespace {

constexpr int32_t kDensityHue = 349;
constexpr size_t kHeaderBytes = 8;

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
    const int64_t w = ReadU32(file, 0);
    const int64_t h = ReadU32(file, 4);
    if (w == 0 || h == 0) {
        return CourseDensityResult::NoHeader;
    }
    out.width = mapWidth;
    out.height = mapHeight;
    out.counters.assign(static_cast<size_t>(mapWidth) * static_cast<size_t>(mapHeight), 0);
    // Picture pixels of the rectangle, and 8-bit fixed-point scales to the map area.
    const int64_t px1 = x1 * w / kCourseWorldWidth, px2 = x2 * w / kCourseWorldWidth;
    const int64_t py1 = y1 * h / kCourseWorldHeight, py2 = y2 * h / kCourseWorldHeight;
    const int64_t sx = int64_t{mapWidth} * 256 / std::max<int64_t>(px2 - px1, 1);
    const int64_t sy = int64_t{mapHeight} * 256 / std::max<int64_t>(py2 - py1, 1);
    const int64_t total = w * h;
    int64_t covered = 0, column = 0, row = 0;
    size_t at = kHeaderBytes;
    uint8_t* counters = out.counters.data();
    while (covered < total && at < file.size()) {
        const uint8_t run = file[at++];
        int64_t length = std::min<int64_t>(run & 0x7F, total - covered);
        covered += length;
        const bool marked = (run & 0x80) != 0;
        while (length > 0) {
            const int64_t take = std::min(length, w - column);
            if (marked && row >= py1 && row < py2) {
                const int64_t my = (row * sy - py1 * sy) / 256;
                const int64_t from = std::max(column, px1), to = std::min(column + take, px2);
                if (my < mapHeight) {
                    uint8_t* line = counters + my * mapWidth;
                    for (int64_t c = from; c < to; ++c) {
                        const int64_t mx = (c - px1) * sx / 256;
                        if (mx < mapWidth && line[mx] < 255) {
                            ++line[mx];
                        }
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
    const uint8_t top = *std::max_element(out.counters.begin(), out.counters.end());
    out.maxCount = std::max<int32_t>(top, 1);
    return covered < total ? CourseDensityResult::Short : CourseDensityResult::Ok;
}

uint16_t CourseDensityColour(int32_t counter, int32_t maxCount) {
    const int32_t m = std::max(maxCount, 1);
    const int32_t c = std::clamp(counter, 1, m);
    const HueEntry& hue = GetHueEntry(kDensityHue - 1);
    return ToDisplayColour(hue.colours[31 * (m - c) / m]);
}
