/*
 * Pure geometry over a span of pins, in whole pixels and without stored state. The mouse code uses
 * it to find the pin under the pointer and the segment a new pin would split.
 */
#include "windows/world/maps/course_pins.h"

#include <cmath>
#include <cstdlib>
#include <string>

PinSegmentHit FindPinSegment(std::span<const MapPin> pins, int32_t x, int32_t y,
                             int32_t boxMargin) {
    PinSegmentHit best;
    int64_t bestDistance = kPinInsertDistance;
    // Written as i + 1 < size so that an empty list or a single pin gives no segment.
    for (size_t i = 0; i + 1 < pins.size(); ++i) {
        const int64_t pxi = pins[i].x, pyi = pins[i].y;
        int64_t qx = pins[i + 1].x, qy = pins[i + 1].y;
        if (qx == pxi && qy == pyi) {
            ++qx;
            ++qy;
        }
        if (boxMargin >= 0 &&
            (x < std::min(pxi, qx) - boxMargin || x > std::max(pxi, qx) + boxMargin ||
             y < std::min(pyi, qy) - boxMargin || y > std::max(pyi, qy) + boxMargin)) {
            continue;
        }
        const int64_t dx = qx - pxi, dy = qy - pyi;
        const auto length = static_cast<int64_t>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        if (length == 0) {
            continue;
        }
        // Both projections must be shorter than the segment. For (0, 0)-(100, 0) and the point
        // (30, 6) they are 30 and 70 and the distance is 6, giving index 1 and midpoint (50, 0).
        const int64_t fromP = std::llabs((x - pxi) * dx + (y - pyi) * dy) / length;
        const int64_t fromQ = std::llabs((qx - x) * dx + (qy - y) * dy) / length;
        const int64_t distance = std::llabs((pxi - x) * dy - (pyi - y) * dx) / length;
        // The strict comparison lets the earlier of two equally near segments win.
        if (fromP < length && fromQ < length && distance < bestDistance) {
            bestDistance = distance;
            best.index = static_cast<int32_t>(i + 1);
            best.x = static_cast<int32_t>((pxi + pins[i + 1].x) / 2);
            best.y = static_cast<int32_t>((pyi + pins[i + 1].y) / 2);
        }
    }
    return best;
}

int32_t FindPinAt(std::span<const MapPin> pins, int32_t x, int32_t y, int32_t w, int32_t h) {
    int32_t found = -1;
    for (size_t i = 0; i < pins.size(); ++i) {
        if (std::abs(x - pins[i].x) <= w / 2 && std::abs(y - pins[i].y) <= h / 2) {
            found = static_cast<int32_t>(i);
        }
    }
    return found;
}

int32_t PinNumberX(int32_t pinX, int32_t number) {
    // Each digit takes 16 pixels. For number 12, a pin at 47 prints at 15, but one at 46 prints at
    // 51.
    const auto digits = static_cast<int32_t>(std::to_string(number).size());
    return pinX < 16 * digits + 15 ? pinX + 5 : pinX - 16 * digits;
}
