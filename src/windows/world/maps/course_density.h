// The density picture of a course map: the world's marked pixels of "mdezerap.rle" counted into
// the map area's pixels and coloured from the hue-349 ramp, denser pixels darker.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The file spans the world from (0, 0) to (5120, 4096).
inline constexpr int32_t kCourseWorldWidth = 5120;
inline constexpr int32_t kCourseWorldHeight = 4096;
// The largest side of the density picture a file may name.
inline constexpr int64_t kMaxCoursePictureSide = 65535;
// The largest map area side a server may ask for.
inline constexpr int32_t kMaxCourseMapSide = 2048;

struct CourseDensity {
    // mapWidth x mapHeight counters, row by row; 0 where no marked pixel falls.
    std::vector<uint8_t> counters;
    int32_t width = 0;
    int32_t height = 0;
    // The largest counter, at least 1.
    int32_t maxCount = 1;
};

enum class CourseDensityResult { Ok, BadBounds, NoHeader, Short };

// Counts the marked pixels of the world rectangle (x1, y1)-(x2, y2) into a map area of
// mapWidth x mapHeight. The file is u32 width, u32 height (little-endian) and run bytes: bit 7
// marks a run of (byte & 0x7F) pixels, runs cross row ends. Reading stays inside the bytes;
// runs past width x height pixels are not read. Bounds whose second corner is not beyond the
// first, and map sides of 0 or above kMaxCourseMapSide, are refused, as is a picture side of 0
// or above kMaxCoursePictureSide (NoHeader); a file whose runs stop
// short of its picture is Short (the counters then hold what was read).
CourseDensityResult ComputeCourseDensity(std::span<const uint8_t> file, int32_t x1, int32_t y1,
                                         int32_t x2, int32_t y2, int32_t mapWidth,
                                         int32_t mapHeight, CourseDensity& out);

// Whether the server's rectangle and map size can be drawn at all.
bool CourseBoundsValid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t mapWidth,
                       int32_t mapHeight);

// Colour 31 x (M - c) / M of hue 349's ramp for a counter c of 1..M, in the display's format.
uint16_t CourseDensityColour(int32_t counter, int32_t maxCount);
