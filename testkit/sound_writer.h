// Writes the sound index and sound file pair: each record is a 40-byte header holding the
// sound's name, then its 16-bit little-endian mono samples (22048 Hz).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "testkit/indexed_file_writer.h"

namespace testkit {

std::vector<uint8_t> SoundRecordBytes(std::string_view name, std::span<const int16_t> samples);

// Adds a sound to the pair being built.
void AddSound(IndexedFileWriter& writer, uint32_t id, std::string_view name,
              std::span<const int16_t> samples);

// A burst of noise, the same for the same seed.
std::vector<int16_t> NoiseBurst(size_t samples, int16_t amplitude, uint32_t seed);

}  // namespace testkit
