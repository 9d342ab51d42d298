// Writes "radarcol.mul": the radar's colour table as little-endian u16 values, land ids first
// and item graphic n at 16384 + n. A shorter list writes a short file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace testkit {

inline constexpr size_t kRadarColourEntries = 65536;

std::vector<uint8_t> WriteRadarColours(std::span<const uint16_t> colours);

}  // namespace testkit
