#include "app/shell/game_icon.h"

#include <cmath>

namespace {

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kMoorGreen = 0x2E5E3A;
constexpr uint32_t kMoorEdge = 0x1A3822;
constexpr uint32_t kFeather = 0xF0E6C8;
constexpr uint32_t kShaft = 0x6B4A2A;

// The quill runs from its nib at the lower left to its tip at the upper right.
constexpr double kNibX = 7.0, kNibY = 26.0;
constexpr double kTipX = 25.0, kTipY = 5.0;

uint32_t PixelAt(double x, double y) {
    const double centre = (kGameIconSize - 1) / 2.0;
    const double fromCentre = std::hypot(x - centre, y - centre);
    if (fromCentre > centre + 0.5) {
        return 0;
    }
    const double ax = kTipX - kNibX, ay = kTipY - kNibY;
    const double length = std::hypot(ax, ay);
    // Along the quill (0 at the nib, 1 at the tip) and across it.
    const double along = ((x - kNibX) * ax + (y - kNibY) * ay) / (length * length);
    const double across = ((x - kNibX) * ay - (y - kNibY) * ax) / length;
    if (along >= 0.0 && along <= 1.0) {
        if (std::fabs(across) < 0.8) {
            return kOpaque | kShaft;
        }
        // The vane widens from a third of the way up and narrows again to the tip.
        if (along > 0.3) {
            const double vane = 4.5 * std::sin((along - 0.3) / 0.7 * 3.14159265358979);
            if (std::fabs(across) < vane) {
                return kOpaque | kFeather;
            }
        }
    }
    return kOpaque | (fromCentre > centre - 1.5 ? kMoorEdge : kMoorGreen);
}

}  // namespace

std::vector<uint32_t> DrawGameIcon() {
    std::vector<uint32_t> pixels(size_t{kGameIconSize} * kGameIconSize);
    for (int32_t y = 0; y < kGameIconSize; ++y) {
        for (int32_t x = 0; x < kGameIconSize; ++x) {
            pixels[size_t(y) * kGameIconSize + x] = PixelAt(x, y);
        }
    }
    return pixels;
}
