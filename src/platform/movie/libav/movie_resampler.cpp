/*
 * Converts decoded sound frames to interleaved 16-bit stereo with libswresample. Convert checks
 * the frame and has Prepare build or reuse a context for its format, rate and layout, then
 * converts into a buffer that grows as needed. The output rate must be set before the first
 * conversion, because a change does not rebuild an existing context.
 */
#include "platform/movie/libav/movie_resampler.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswresample/swresample.h>
}

namespace platform {
namespace {

constexpr int kMostChannels = 64;
constexpr int kMostSampleRate = 384000;

}  // namespace

MovieResampler::~MovieResampler() {
    Reset();
}

void MovieResampler::Reset() {
    swr_free(&context_);
    av_channel_layout_uninit(&layout_);
    format_ = -1;
    rate_ = 0;
}

// A change of input drops the old context together with any samples it still held.
bool MovieResampler::Prepare(const AVFrame& frame) {
    if (context_ && frame.format == format_ && frame.sample_rate == rate_ &&
        av_channel_layout_compare(&frame.ch_layout, &layout_) == 0) {
        return true;
    }
    Reset();
    // This release's resampler takes the layouts by pointers to non-const.
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // A shallow copy that may share memory with the frame's layout, so it is not uninitialised
    // here.
    AVChannelLayout input = frame.ch_layout;
    if (swr_alloc_set_opts2(&context_, &stereo, AV_SAMPLE_FMT_S16, static_cast<int>(outputRate_),
                            &input, static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0,
                            nullptr) < 0 ||
        swr_init(context_) < 0 || av_channel_layout_copy(&layout_, &frame.ch_layout) < 0) {
        // Frees a context that was allocated but not fully set up.
        Reset();
        return false;
    }
    format_ = frame.format;
    rate_ = frame.sample_rate;
    return true;
}

std::span<const int16_t> MovieResampler::Convert(const AVFrame& frame) {
    const int channels = frame.ch_layout.nb_channels;
    if (channels <= 0 || channels > kMostChannels || frame.sample_rate <= 0 ||
        frame.sample_rate > kMostSampleRate || frame.nb_samples <= 0 || !Prepare(frame)) {
        return {};
    }
    const int most = swr_get_out_samples(context_, frame.nb_samples);
    // The limit counts samples per channel: at 44100 it is 88200, and the buffer then needs twice
    // that many values.
    if (most <= 0 || most > static_cast<int>(outputRate_) * 2) {
        return {};
    }
    out_.resize(static_cast<size_t>(most) * 2);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(out_.data())};
    const int got = swr_convert(context_, out, most,
                                const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    // Zero can be normal, as the resampler may hold samples back for the next frame.
    if (got <= 0) {
        return {};
    }
    return {out_.data(), static_cast<size_t>(got) * 2};
}

}  // namespace platform
