// A movie's decoded sound made fit for the sound device: any sample format, layout and rate in,
// interleaved 16-bit stereo at the device's rate out. The conversion follows the stream when its
// format changes on the way.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
}

struct AVFrame;
struct SwrContext;

namespace platform {

class MovieResampler {
public:
    MovieResampler() = default;
    ~MovieResampler();
    MovieResampler(const MovieResampler&) = delete;
    MovieResampler& operator=(const MovieResampler&) = delete;

    void SetOutputRate(uint32_t rate) { outputRate_ = rate; }
    // The frame's samples, valid until the next call; empty for a frame that cannot be
    // converted (no channels, a rate out of range, more than two seconds of samples).
    std::span<const int16_t> Convert(const AVFrame& frame);

private:
    bool Prepare(const AVFrame& frame);
    void Reset();

    uint32_t outputRate_ = 44100;
    SwrContext* context_ = nullptr;
    // The input the context was set up for.
    AVChannelLayout layout_{};
    int format_ = -1;
    int rate_ = 0;
    std::vector<int16_t> out_;
};

}  // namespace platform
