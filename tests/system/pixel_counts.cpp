/*
 * Scans a clipped rectangle of a shot pixel by pixel and counts those near one colour in all three
 * channels.
 */
#include "tests/system/pixel_counts.h"

#include <algorithm>
#include <cstdlib>

namespace systemtest {

int CountPixelsNear(const testkit::RgbImage& shot, int left, int top, int right, int bottom,
                    Rgb8 colour, int tolerance) {
    int near = 0;
    // Clipping keeps At inside the shot; a rectangle wholly outside it counts 0.
    for (int y = std::max(top, 0); y < std::min(bottom, shot.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, shot.width); ++x) {
            const uint8_t* p = shot.At(x, y);
            bool close = true;
            for (int c = 0; c < 3; ++c)
                close = close && std::abs(int{p[c]} - int{colour[c]}) <= tolerance;
            near += close;
        }
    }
    return near;
}

}  // namespace systemtest
