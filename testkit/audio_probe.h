// Measures for sound tests: tones to feed a mixer or a file, and the level and pitch of what
// comes out, read from 16-bit samples in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace testkit {

// `frames` frames of a sine tone, the same in every channel.
std::vector<int16_t> SineTone(double frequency, uint32_t sampleRate, size_t frames,
                              int16_t amplitude, int channels = 1);

// One channel of interleaved samples.
std::vector<int16_t> Channel(std::span<const int16_t> interleaved, int channels, int channel);

double Rms(std::span<const int16_t> samples);
int Peak(std::span<const int16_t> samples);

// The pitch of a steady tone, from the spacing of its rising zero crossings (with hysteresis
// so that noise near zero does not count); 0 when fewer than two crossings are found.
double ToneFrequency(std::span<const int16_t> samples, uint32_t sampleRate);

}  // namespace testkit
