// The row table of a drawn land diamond (44x44, 1012 stored pixels): for each screen row its
// start column, width, end column and the offset of its first drawn pixel in the image.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kLandArtSize = 44;
inline constexpr int kLandArtPixels = 1012;

// Screen row y (0..43) of a drawn land diamond: the lower rows are drawn from the second stored
// pixel of their row, without the first and last, and row 43 is empty.
struct LandArtRow {
    int16_t start;
    int16_t width;
    int16_t end;
    int16_t sourceOffset;
};

namespace art_detail {

constexpr std::array<LandArtRow, kLandArtSize> BuildLandRows() {
    std::array<LandArtRow, kLandArtSize> rows{};
    int lowerOffset = 507;
    for (int y = 0; y < kLandArtSize; ++y) {
        int start, width, offset;
        if (y <= 21) {
            start = 21 - y;
            width = 2 * (y + 1);
            offset = y * (y + 1);
        } else {
            start = y - 21;
            width = 2 * (43 - y);
            offset = lowerOffset;
            lowerOffset += 2 * (44 - y);
        }
        rows[y] = {static_cast<int16_t>(start), static_cast<int16_t>(width),
                   static_cast<int16_t>(start + width), static_cast<int16_t>(offset)};
    }
    return rows;
}

inline constexpr std::array<LandArtRow, kLandArtSize> kLandRows = BuildLandRows();

}  // namespace art_detail
