// Writers for "hues.mul" (groups of a 4-byte header and eight 88-byte records) and
// "palette.mul" (256 RGB triples).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace testkit {

struct HueRecord {
    std::array<uint16_t, 32> colours{};
    uint16_t tableStart = 0;
    uint16_t tableEnd = 0;
    std::string name;
};

// A hue whose colour for brightness i is a ramp from black to the 5-5-5 colour.
HueRecord RampHue(uint16_t top, std::string name = "ramp");

// The records in file order, a group header before every eighth; no padding after the last.
std::vector<uint8_t> WriteHues(std::span<const HueRecord> records);

// 256 entries, each (index, 255 - index, index / 2) unless given.
std::vector<uint8_t> WritePalette(std::span<const std::array<uint8_t, 3>> entries = {});

}  // namespace testkit
