/*
 * Decodes a whole stream into 16-bit samples and measures how far they lie from a reference
 * decoder's. Callers pass Compare an offset, since the decoder's output starts later in the signal
 * than the reference.
 */
#include "tests/audio/mpeg_compare.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mpegtest {

std::vector<int16_t> DecodeAll(CMpegAudioDecoder& decoder, size_t stream_size) {
    std::vector<int16_t> out;
    std::vector<uint8_t> frame(static_cast<size_t>(decoder.PcmBytesPerFrame()));
    // Each read appends one full frame, so the loop ends only because reading moves the bit
    // position on. The size is widened before the multiplication so that it cannot overflow 32
    // bits.
    while (decoder.BitPosition() < uint64_t{stream_size} * 8) {
        decoder.Read(frame);
        size_t at = out.size();
        out.resize(at + frame.size() / 2);
        std::memcpy(out.data() + at, frame.data(), frame.size());
    }
    return out;
}

std::vector<int16_t> DecodeAll(std::span<const uint8_t> stream) {
    CMpegAudioDecoder decoder;
    if (decoder.Open(stream.data(), stream.size()) != 0) {
        return {};
    }
    return DecodeAll(decoder, stream.size());
}

Comparison Compare(std::span<const int16_t> ours, std::span<const int16_t> reference,
                   size_t offset) {
    Comparison c;
    double signal = 0, noise = 0;
    for (size_t i = 0; i < ours.size() && i + offset < reference.size(); ++i) {
        double r = reference[i + offset];
        double d = r - ours[i];
        signal += r * r;
        noise += d * d;
        c.max_difference = std::max(c.max_difference, static_cast<int>(std::abs(d)));
        ++c.samples;
    }
    // Identical or empty input has no noise and would divide by zero, so it gets a fixed 200 dB.
    c.snr_db = noise == 0 ? 200.0 : 10.0 * std::log10(signal / noise);
    c.rms_difference = c.samples ? std::sqrt(noise / static_cast<double>(c.samples)) : 0.0;
    return c;
}

double AllowedRmsDifference(int32_t layer) {
    return (layer == 3 ? 16.0 : 1.0) / std::sqrt(12.0);
}

int32_t DelaySamples(int32_t layer) {
    // Counted per channel; callers multiply by the channel count for interleaved samples.
    return layer == 1 ? 545 : layer == 2 ? 481 : 1105;
}

}  // namespace mpegtest
