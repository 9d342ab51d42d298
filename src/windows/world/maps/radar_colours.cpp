/*
 * Colour arithmetic for the radar, working on 5-5-5 values without changing shared state. A table
 * colour can be fixed up, scaled by a per-mille factor for slope, and finally lit into the
 * display's pixel format. Lighting comes last, because its result may be 5-6-5, which the other
 * steps would misread.
 */
#include "windows/world/maps/radar_colours.h"

#include <algorithm>

#include "gfx/world/lighting.h"

namespace {

// Each shape starts with its centre cell and stays within two cells of it in both directions.
constexpr std::array<std::array<CanopyCell, 17>, 3> kCanopies = {{
    {{{0, 0},
      {0, -2},
      {1, -2},
      {-2, -1},
      {-1, -1},
      {0, -1},
      {1, -1},
      {2, -1},
      {-1, 0},
      {1, 0},
      {2, 0},
      {-2, 1},
      {-1, 1},
      {0, 1},
      {1, 1},
      {-1, 2},
      {0, 2}}},
    {{{0, 0},
      {-1, -2},
      {0, -2},
      {-1, -1},
      {0, -1},
      {1, -1},
      {2, -1},
      {-2, 0},
      {-1, 0},
      {1, 0},
      {2, 0},
      {-2, 1},
      {-1, 1},
      {0, 1},
      {1, 1},
      {0, 2},
      {1, 2}}},
    {{{0, 0},
      {-1, -2},
      {1, -2},
      {-2, -1},
      {-1, -1},
      {0, -1},
      {1, -1},
      {2, -1},
      {-1, 0},
      {1, 0},
      {-2, 1},
      {-1, 1},
      {0, 1},
      {1, 1},
      {2, 1},
      {-1, 2},
      {1, 2}}},
}};

struct GraphicRange {
    uint16_t first;
    uint16_t last;
};
// Both ends are inclusive, so a single graphic is a range with equal ends.
constexpr GraphicRange kBrightened[] = {
    {4846, 4892},   {4974, 4974},   {4990, 4994},   {5465, 5465},   {6039, 6044},
    {8710, 8748},   {8762, 8777},   {11070, 11109}, {12950, 12953}, {13371, 13420},
    {13422, 13445}, {13456, 13483}, {13493, 13525}, {13549, 13616},
};

}  // namespace

uint16_t FixRadarColour(uint16_t colour) {
    // Bit 15 goes first, so that 0xFFFF is recognised as white too.
    colour &= 0x7FFF;
    return colour == 0x7FFF ? kRadarGrey : colour;
}

uint16_t ScaleRadarColour(uint16_t colour, int32_t factor) {
    if (factor == 1000) {
        return colour & 0x7FFF;
    }
    const int32_t r = (colour >> 10) & 31, g = (colour >> 5) & 31, b = colour & 31;
    const int32_t top = std::max({r, g, b});
    // One lowered factor serves all three channels, which keeps their proportions. With a top
    // channel of 25, a factor of 1400 becomes 31000 / 25 = 1240, and 25 scales to 31. Black is
    // skipped to avoid dividing by zero.
    if (factor > 100 && top != 0) {
        factor = std::min(factor, 31000 / top);
    }
    factor = std::max(factor, 0);
    return static_cast<uint16_t>(((r * factor / 1000) << 10) | ((g * factor / 1000) << 5) |
                                 (b * factor / 1000));
}

int32_t RadarLightLevel(int32_t overall, int32_t personal, bool dead) {
    const int32_t level = overall - personal;
    // Overall 20 less personal 6 gives 14. The cap of 31 is the last column of the light tables.
    return dead || level < 0 ? 0 : std::min(level, 31);
}

RadarLighting::RadarLighting(int32_t level, bool use565) : use565_(use565) {
    const size_t d = static_cast<size_t>(std::clamp(level, 0, 31));
    for (int k = 0; k < 3; ++k) {
        // The table is [channel value][darkness]: keep the darkness's column as a stride-32 walk.
        channel_[k] = &GetRadarLightTable(k)[0][d];
    }
}

uint16_t RadarLighting::Apply(uint16_t colour) const {
    // The three entries add up to one 5-5-5 pixel; table 0 belongs to the low five bits, table 2
    // to the high ones.
    const int32_t lit = channel_[0][(colour & 31) * 32] + channel_[1][((colour >> 5) & 31) * 32] +
                        channel_[2][((colour >> 10) & 31) * 32];
    if (use565_) {
        // Moves the upper two channels up one bit and leaves the low one: 0x7FFF becomes 0xFFDF.
        return static_cast<uint16_t>(((lit >> 5) << 6) | (lit & 0x1F));
    }
    return static_cast<uint16_t>(lit | 0x8000);
}

// For single colours; a loop should keep one RadarLighting instead of repeating the table lookup.
uint16_t LightRadarColour(uint16_t colour, int32_t level, bool use565) {
    return RadarLighting(level, use565).Apply(colour);
}

int32_t SlopeShadeFactor(int32_t slopeClass, int32_t steepness) {
    // Each step of steepness is worth 2 percent, capped at 20 steps: steepness 10 gives 800 or
    // 1200, and the extremes are 600 and 1400.
    const int32_t s = std::min(steepness, 20);
    if (slopeClass >= 1 && slopeClass <= 4) {
        return 1000 - 20 * s;
    }
    if (slopeClass >= 5 && slopeClass <= 8) {
        return 1000 + 20 * s;
    }
    return 1000;
}

bool IsBrightenedRadarGraphic(uint32_t graphic) {
    return std::any_of(
        std::begin(kBrightened), std::end(kBrightened),
        [graphic](const GraphicRange& r) { return graphic >= r.first && graphic <= r.last; });
}

std::span<const CanopyCell, 17> CanopyShape(int32_t shape) {
    // A shape outside 0..2 takes the nearest valid one.
    return kCanopies[static_cast<size_t>(std::clamp(shape, 0, 2))];
}

void ReadRadarColours(std::span<const uint8_t> bytes, std::span<uint16_t, kRadarColourCount> out) {
    std::fill(out.begin(), out.end(), uint16_t{0});
    // Bytes beyond the table and an odd last byte are ignored.
    const size_t n = std::min(out.size(), bytes.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        out[i] = static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
}
