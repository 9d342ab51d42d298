// World directions 0..7 from north clockwise and their cell offsets; screen directions (0 is
// straight up) turn into world directions as (screen - 1) & 7.
#pragma once

#include <array>
#include <cstdint>

struct DirectionOffset {
    int32_t dx;
    int32_t dy;
};

// Row 8 repeats row 0, so the side after direction 7 needs no wrap.
inline constexpr std::array<DirectionOffset, 9> kDirectionOffsets = {{
    {0, -1},
    {1, -1},
    {1, 0},
    {1, 1},
    {0, 1},
    {-1, 1},
    {-1, 0},
    {-1, -1},
    {0, -1},
}};

inline constexpr DirectionOffset DirectionStep(int32_t direction) {
    return kDirectionOffsets[static_cast<size_t>(direction & 7)];
}

inline constexpr int32_t ScreenToWorldDirection(int32_t screenDirection) {
    return (screenDirection - 1) & 7;
}

// The world direction of an offset of one cell, -1 when the offset is no step.
inline constexpr int32_t DirectionOfOffset(int32_t dx, int32_t dy) {
    for (int32_t d = 0; d < 8; ++d) {
        if (kDirectionOffsets[static_cast<size_t>(d)].dx == dx &&
            kDirectionOffsets[static_cast<size_t>(d)].dy == dy)
            return d;
    }
    return -1;
}
