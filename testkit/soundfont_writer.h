// Writes a tiny SoundFont 2 file: one preset (bank 0, program 0) whose every key plays a looped
// sine wave, so that a synthesizer's output has a known pitch: key 69 sounds at 440 Hz.
#pragma once

#include <cstdint>
#include <vector>

namespace testkit {

std::vector<uint8_t> WriteSineSoundFont();

}  // namespace testkit
