// Helpers of the MPEG decoder tests: decode a whole stream with our decoder and compare PCM
// with the reference decoder's.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "audio/mpeg/mpeg_audio_decoder.h"

namespace mpegtest {

// Reads whole frames until the decoder's bit position reaches the end of the data.
std::vector<int16_t> DecodeAll(CMpegAudioDecoder& decoder, size_t stream_size);
std::vector<int16_t> DecodeAll(std::span<const uint8_t> stream);

struct Comparison {
    double snr_db = 0;          // signal (reference) power over difference power
    double rms_difference = 0;  // in steps of 16-bit output
    int max_difference = 0;
    size_t samples = 0;
};

// The largest rms difference from an exact decoder that the compliance test allows, in steps
// of 16-bit output: full accuracy (2^-15 / sqrt(12) of full scale) for layers I and II, limited
// accuracy (2^-11 / sqrt(12)) for layer III with its 16-bit fixed-point synthesis.
double AllowedRmsDifference(int32_t layer);

// Compares ours[i] with reference[i + offset] over the overlap of both.
Comparison Compare(std::span<const int16_t> ours, std::span<const int16_t> reference,
                   size_t offset);

int32_t DelaySamples(int32_t layer);

}  // namespace mpegtest
