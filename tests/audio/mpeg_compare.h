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
    double snr_db = 0;  // signal (reference) power over difference power
    int max_difference = 0;
    size_t samples = 0;
};

// Compares ours[i] with reference[i + offset] over the overlap of both.
Comparison Compare(std::span<const int16_t> ours, std::span<const int16_t> reference,
                   size_t offset);

int32_t DelaySamples(int32_t layer);

}  // namespace mpegtest
