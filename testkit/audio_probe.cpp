/*
 * Generates sine tones and measures sample buffers without any sound device. The measures treat
 * their input as a single channel, so interleaved sound goes through Channel first. ToneFrequency
 * takes its noise threshold from Peak, which makes the pitch independent of the volume.
 */
#include "testkit/audio_probe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace testkit {

std::vector<int16_t> SineTone(double frequency, uint32_t sampleRate, size_t frames,
                              int16_t amplitude, int channels) {
    std::vector<int16_t> out(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        // The phase is computed from the frame index each time, so rounding errors do not build up
        // over a long tone.
        const double phase =
            2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
        const auto v = static_cast<int16_t>(std::lround(amplitude * std::sin(phase)));
        for (int c = 0; c < channels; ++c) {
            out[i * channels + c] = v;
        }
    }
    return out;
}

std::vector<int16_t> Channel(std::span<const int16_t> interleaved, int channels, int channel) {
    std::vector<int16_t> out;
    out.reserve(interleaved.size() / channels);
    // Starting at the channel number and stepping by the channel count takes samples 1, 3, 5 for
    // channel 1 of stereo. The count must be at least 1.
    for (size_t i = channel; i < interleaved.size(); i += channels) {
        out.push_back(interleaved[i]);
    }
    return out;
}

double Rms(std::span<const int16_t> samples) {
    if (samples.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

int Peak(std::span<const int16_t> samples) {
    int peak = 0;
    for (int16_t s : samples) {
        // Widening to int first lets -32768 count as 32768.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    return peak;
}

double ToneFrequency(std::span<const int16_t> samples, uint32_t sampleRate) {
    // A quarter of the peak; silence gives 0 and ends here.
    const double threshold = Peak(samples) / 4.0;
    if (threshold <= 0.0) {
        return 0.0;
    }
    bool armed = false;
    double first = -1.0;
    double last = -1.0;
    int crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        const double a = samples[i - 1];
        const double b = samples[i];
        if (b < -threshold) {
            armed = true;
        }
        // A crossing counts only after a dip below the negative threshold, so small wobbles around
        // zero are ignored.
        if (armed && a < 0.0 && b >= 0.0) {
            // The crossing is placed between the two samples by a straight line: from -100 to 300
            // it lies 0.25 after the first.
            const double at = static_cast<double>(i - 1) + (-a) / (b - a);
            if (first < 0.0) {
                first = at;
            }
            last = at;
            ++crossings;
            armed = false;
        }
    }
    if (crossings < 2) {
        return 0.0;
    }
    // The crossings enclose one period fewer than their number. Three spread over 200 samples at
    // 44100 Hz give 2 * 44100 / 200 = 441 Hz.
    return (crossings - 1) * static_cast<double>(sampleRate) / (last - first);
}

}  // namespace testkit
