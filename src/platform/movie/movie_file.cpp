#include "platform/movie/movie_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/movie/movie_picture.h"
#include "platform/movie/movie_sound.h"
#include "platform/sound_device.h"

namespace platform {
namespace {

constexpr int kIoBufferBytes = 32768;
// Without a frame rate from the container, the pictures come at this pace.
constexpr int64_t kDefaultFrameMs = 66;
// A presentation time never holds a picture longer than this, whatever the stream says.
constexpr int64_t kLongestFrameMs = 1000;
// Packets read for one picture before the stream counts as broken.
constexpr int kMostPacketsPerFrame = 4096;
constexpr int kMostChannels = 64;
constexpr int kMostSampleRate = 384000;

// Where the container's bytes come from: a file we opened, or a span in memory.
struct ByteSource {
    std::FILE* file = nullptr;
    std::span<const uint8_t> bytes;
    int64_t position = 0;

    ~ByteSource() {
        if (file) {
            std::fclose(file);
        }
    }

    int Read(uint8_t* to, int size) {
        if (file) {
            const size_t n = std::fread(to, 1, static_cast<size_t>(size), file);
            return n == 0 ? AVERROR_EOF : static_cast<int>(n);
        }
        const int64_t left = static_cast<int64_t>(bytes.size()) - position;
        if (left <= 0) {
            return AVERROR_EOF;
        }
        const auto n = static_cast<int>(std::min<int64_t>(left, size));
        std::memcpy(to, bytes.data() + position, static_cast<size_t>(n));
        position += n;
        return n;
    }

    int64_t Size() {
        if (!file) {
            return static_cast<int64_t>(bytes.size());
        }
        const long here = std::ftell(file);
        if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) {
            return -1;
        }
        const long size = std::ftell(file);
        std::fseek(file, here, SEEK_SET);
        return size;
    }

    int64_t Seek(int64_t offset, int whence) {
        if (whence == AVSEEK_SIZE) {
            return Size();
        }
        whence &= ~AVSEEK_FORCE;
        if (file) {
            if (std::fseek(file, static_cast<long>(offset), whence) != 0) {
                return -1;
            }
            return std::ftell(file);
        }
        int64_t base = 0;
        if (whence == SEEK_CUR) {
            base = position;
        } else if (whence == SEEK_END) {
            base = static_cast<int64_t>(bytes.size());
        } else if (whence != SEEK_SET) {
            return -1;
        }
        if (offset > INT64_MAX - base || base + offset < 0) {
            return -1;
        }
        position = base + offset;
        return position;
    }

    static int ReadPacket(void* opaque, uint8_t* to, int size) {
        return static_cast<ByteSource*>(opaque)->Read(to, size);
    }
    static int64_t SeekTo(void* opaque, int64_t offset, int whence) {
        return static_cast<ByteSource*>(opaque)->Seek(offset, whence);
    }
};

// A container may name other files or addresses (playlists, concatenations); a movie reads only
// its own bytes.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) {
    return AVERROR(EPERM);
}

struct AvFree {
    void operator()(uint32_t* p) const { av_free(p); }
};

class LibavMovie final : public Movie {
public:
    ~LibavMovie() override;

    MovieOpenResult Open(std::unique_ptr<ByteSource> source, SoundDevice* sound,
                         MovieSoundFeeding feeding);

    int32_t FrameCount() const override { return frameCount_; }
    int32_t FrameNumber() const override { return frameNumber_; }
    bool Wait() override;
    bool DoFrame() override;
    void CopyToBuffer(uint16_t* destination, int32_t pitch, int32_t height, int32_t x, int32_t y,
                      bool doubled, PixelFormat16 format) override;
    void NextFrame() override { ++frameNumber_; }

private:
    MovieOpenResult OpenVideo();
    void OpenAudio(SoundDevice& device, MovieSoundFeeding feeding);
    // Receives the next picture from the video decoder, feeding it packets as it asks.
    bool DecodePicture();
    bool TakePicture();
    void DecodeSound(const AVPacket& packet);
    void QueueSound(const AVFrame& frame);
    void ServiceSound();

    std::unique_ptr<ByteSource> source_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    SwrContext* resampler_ = nullptr;
    // The input the resampler was set up for.
    AVChannelLayout resampledLayout_{};
    int resampledFormat_ = -1;
    int resampledRate_ = 0;
    std::unique_ptr<MovieSound> sound_;
    std::vector<int16_t> soundScratch_;
    int videoIndex_ = -1;
    int audioIndex_ = -1;
    bool draining_ = false;
    bool ended_ = false;

    std::unique_ptr<uint32_t, AvFree> picture_;
    int32_t pictureWidth_ = 0;
    int32_t pictureHeight_ = 0;
    int32_t picturePitch_ = 0;  // pixels

    int32_t frameCount_ = 0;
    int32_t frameNumber_ = 0;
    int64_t frameMs_ = kDefaultFrameMs;
    bool shown_ = false;  // a picture has been decoded
    uint32_t startTick_ = 0;
    int64_t firstPts_ = AV_NOPTS_VALUE;
    int64_t currentMs_ = 0;  // presentation time of the current picture from the first
};

LibavMovie::~LibavMovie() {
    sound_.reset();
    swr_free(&resampler_);
    av_channel_layout_uninit(&resampledLayout_);
    sws_freeContext(scaler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&audio_);
    avcodec_free_context(&video_);
    avformat_close_input(&format_);
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

MovieOpenResult LibavMovie::Open(std::unique_ptr<ByteSource> source, SoundDevice* sound,
                                 MovieSoundFeeding feeding) {
    // Damaged movies are expected input: the library's complaints about them stay quiet.
    av_log_set_level(AV_LOG_FATAL);
    source_ = std::move(source);
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferBytes));
    if (!buffer) {
        return MovieOpenResult::kBroken;
    }
    io_ = avio_alloc_context(buffer, kIoBufferBytes, 0, source_.get(), &ByteSource::ReadPacket,
                             nullptr, &ByteSource::SeekTo);
    if (!io_) {
        av_free(buffer);
        return MovieOpenResult::kBroken;
    }
    format_ = avformat_alloc_context();
    if (!format_) {
        return MovieOpenResult::kBroken;
    }
    format_->pb = io_;
    format_->flags |= AVFMT_FLAG_CUSTOM_IO;
    format_->io_open = &RefuseNestedOpen;
    if (avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0) {
        // The context is freed by the failed open.
        return MovieOpenResult::kNotFound;
    }
    if (avformat_find_stream_info(format_, nullptr) < 0) {
        return MovieOpenResult::kBroken;
    }
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!packet_ || !frame_) {
        return MovieOpenResult::kBroken;
    }
    if (const MovieOpenResult video = OpenVideo(); video != MovieOpenResult::kOpened) {
        return video;
    }
    if (sound) {
        OpenAudio(*sound, feeding);
    }
    return MovieOpenResult::kOpened;
}

MovieOpenResult LibavMovie::OpenVideo() {
    const AVCodec* codec = nullptr;
    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (videoIndex_ < 0 || !codec) {
        return MovieOpenResult::kBroken;
    }
    AVStream* stream = format_->streams[videoIndex_];
    const AVCodecParameters* parameters = stream->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMovieMaxSide ||
        parameters->height > kMovieMaxSide) {
        return MovieOpenResult::kTooLarge;
    }
    video_ = avcodec_alloc_context3(codec);
    if (!video_ || avcodec_parameters_to_context(video_, parameters) < 0) {
        return MovieOpenResult::kBroken;
    }
    video_->thread_count = 1;
    if (avcodec_open2(video_, codec, nullptr) < 0) {
        return MovieOpenResult::kBroken;
    }
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    const bool hasRate = rate.num > 0 && rate.den > 0;
    if (hasRate) {
        frameMs_ = std::clamp<int64_t>(av_rescale(1000, rate.den, rate.num), 1, kLongestFrameMs);
    }
    // Some containers (Bink among them) give the count only as the stream's duration.
    int64_t frames = stream->nb_frames;
    if (frames <= 0 && hasRate && stream->duration > 0 && stream->time_base.num > 0 &&
        stream->time_base.den > 0) {
        frames = av_rescale_q(stream->duration, stream->time_base, av_inv_q(rate));
    }
    frameCount_ = static_cast<int32_t>(std::clamp<int64_t>(frames, 0, INT32_MAX));
    return MovieOpenResult::kOpened;
}

void LibavMovie::OpenAudio(SoundDevice& device, MovieSoundFeeding feeding) {
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, &codec, 0);
    if (index < 0 || !codec) {
        return;
    }
    audio_ = avcodec_alloc_context3(codec);
    if (!audio_ || avcodec_parameters_to_context(audio_, format_->streams[index]->codecpar) < 0) {
        avcodec_free_context(&audio_);
        return;
    }
    audio_->thread_count = 1;
    if (avcodec_open2(audio_, codec, nullptr) < 0 || !(sound_ = MovieSound::Create(device))) {
        avcodec_free_context(&audio_);
        return;
    }
    audioIndex_ = index;
    if (feeding == MovieSoundFeeding::kThread) {
        sound_->StartThread();
    }
}

bool LibavMovie::Wait() {
    ServiceSound();
    if (!shown_) {
        return false;
    }
    const int64_t elapsed = static_cast<uint32_t>(GetTickCount() - startTick_);
    return elapsed < currentMs_ + frameMs_;
}

bool LibavMovie::DoFrame() {
    const bool decoded = !ended_ && DecodePicture();
    if (!decoded) {
        ended_ = true;
    }
    ServiceSound();
    return decoded;
}

bool LibavMovie::DecodePicture() {
    for (int packets = 0; packets < kMostPacketsPerFrame; ++packets) {
        const int received = avcodec_receive_frame(video_, frame_);
        if (received == 0) {
            return TakePicture();
        }
        if (received != AVERROR(EAGAIN) || draining_) {
            return false;  // the end, or a decoder that failed
        }
        if (av_read_frame(format_, packet_) < 0) {
            // The end of the container (or of what could be read of it): what the decoder still
            // holds comes out next.
            draining_ = true;
            avcodec_send_packet(video_, nullptr);
            continue;
        }
        int sent = 0;
        if (packet_->stream_index == videoIndex_) {
            sent = avcodec_send_packet(video_, packet_);
        } else if (packet_->stream_index == audioIndex_) {
            DecodeSound(*packet_);
        }
        av_packet_unref(packet_);
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            return false;  // a damaged picture ends the movie
        }
    }
    return false;
}

bool LibavMovie::TakePicture() {
    const int width = frame_->width, height = frame_->height;
    if (width <= 0 || height <= 0 || width > kMovieMaxSide || height > kMovieMaxSide ||
        frame_->format < 0) {
        av_frame_unref(frame_);
        return false;
    }
    scaler_ = sws_getCachedContext(scaler_, width, height,
                                   static_cast<AVPixelFormat>(frame_->format), width, height,
                                   AV_PIX_FMT_0RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
        av_frame_unref(frame_);
        return false;
    }
    if (width != pictureWidth_ || height != pictureHeight_) {
        // Rows on 64-byte boundaries, as the converter's vector code prefers.
        const int32_t pitch = (width + 15) & ~15;
        picture_.reset(static_cast<uint32_t*>(av_malloc(size_t{4} * pitch * height)));
        if (!picture_) {
            pictureWidth_ = pictureHeight_ = 0;
            av_frame_unref(frame_);
            return false;
        }
        pictureWidth_ = width;
        pictureHeight_ = height;
        picturePitch_ = pitch;
    }
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(picture_.get()), nullptr, nullptr, nullptr};
    const int strides[4] = {picturePitch_ * 4, 0, 0, 0};
    const int rows = sws_scale(scaler_, frame_->data, frame_->linesize, 0, height, planes, strides);
    const int64_t pts = frame_->best_effort_timestamp;
    av_frame_unref(frame_);
    if (rows <= 0) {
        return false;
    }

    // The presentation time, from the stream's clock where it has one and moves forward by at
    // most a second a picture; else one frame after the last.
    int64_t ms = shown_ ? currentMs_ + frameMs_ : 0;
    const AVRational base = format_->streams[videoIndex_]->time_base;
    if (pts != AV_NOPTS_VALUE && base.num > 0 && base.den > 0) {
        if (firstPts_ == AV_NOPTS_VALUE) {
            firstPts_ = pts;
        }
        if (pts >= firstPts_) {
            ms = av_rescale_q(pts - firstPts_, base, AVRational{1, 1000});
        }
    }
    if (!shown_) {
        startTick_ = GetTickCount();
        currentMs_ = 0;
        shown_ = true;
    } else {
        currentMs_ = std::clamp(ms, currentMs_, currentMs_ + kLongestFrameMs);
    }
    return true;
}

void LibavMovie::DecodeSound(const AVPacket& packet) {
    if (avcodec_send_packet(audio_, &packet) < 0) {
        return;  // a damaged piece of sound is left out
    }
    while (avcodec_receive_frame(audio_, frame_) == 0) {
        QueueSound(*frame_);
        av_frame_unref(frame_);
    }
}

void LibavMovie::QueueSound(const AVFrame& frame) {
    const int channels = frame.ch_layout.nb_channels;
    if (channels <= 0 || channels > kMostChannels || frame.sample_rate <= 0 ||
        frame.sample_rate > kMostSampleRate || frame.nb_samples <= 0) {
        return;
    }
    if (!resampler_ || frame.format != resampledFormat_ || frame.sample_rate != resampledRate_ ||
        av_channel_layout_compare(&frame.ch_layout, &resampledLayout_) != 0) {
        swr_free(&resampler_);
        av_channel_layout_uninit(&resampledLayout_);
        resampledFormat_ = -1;
        // This release's resampler takes the layouts by pointers to non-const.
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        AVChannelLayout input = frame.ch_layout;
        if (swr_alloc_set_opts2(&resampler_, &stereo, AV_SAMPLE_FMT_S16,
                                static_cast<int>(sound_->SampleRate()), &input,
                                static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0,
                                nullptr) < 0 ||
            swr_init(resampler_) < 0 ||
            av_channel_layout_copy(&resampledLayout_, &frame.ch_layout) < 0) {
            swr_free(&resampler_);
            return;
        }
        resampledFormat_ = frame.format;
        resampledRate_ = frame.sample_rate;
    }
    const int most = swr_get_out_samples(resampler_, frame.nb_samples);
    if (most <= 0 || most > static_cast<int>(sound_->SampleRate()) * 2) {
        return;
    }
    soundScratch_.resize(static_cast<size_t>(most) * 2);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(soundScratch_.data())};
    const int got = swr_convert(resampler_, out, most,
                                const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    if (got > 0) {
        sound_->Queue(std::span<const int16_t>(soundScratch_.data(), static_cast<size_t>(got) * 2));
    }
}

void LibavMovie::ServiceSound() {
    if (sound_) {
        sound_->Service();
    }
}

void LibavMovie::CopyToBuffer(uint16_t* destination, int32_t pitch, int32_t height, int32_t x,
                              int32_t y, bool doubled, PixelFormat16 format) {
    if (!shown_ || !picture_) {
        return;
    }
    CopyMoviePicture({picture_.get(), pictureWidth_, pictureHeight_, picturePitch_},
                     {destination, pitch, height, x, y}, doubled, format);
}

std::unique_ptr<Movie> Open(std::unique_ptr<ByteSource> source, SoundDevice* sound,
                            MovieOpenResult* result, MovieSoundFeeding feeding) {
    auto movie = std::make_unique<LibavMovie>();
    const MovieOpenResult opened = movie->Open(std::move(source), sound, feeding);
    if (result) {
        *result = opened;
    }
    if (opened != MovieOpenResult::kOpened) {
        return nullptr;
    }
    return movie;
}

}  // namespace

std::unique_ptr<Movie> OpenMovieFile(const std::string& path, SoundDevice* sound,
                                     MovieOpenResult* result, MovieSoundFeeding feeding) {
    auto source = std::make_unique<ByteSource>();
    source->file = std::fopen(path.c_str(), "rb");
    if (!source->file) {
        if (result) {
            *result = MovieOpenResult::kNotFound;
        }
        return nullptr;
    }
    return Open(std::move(source), sound, result, feeding);
}

std::unique_ptr<Movie> OpenMovieBytes(std::span<const uint8_t> bytes, SoundDevice* sound,
                                      MovieOpenResult* result, MovieSoundFeeding feeding) {
    auto source = std::make_unique<ByteSource>();
    source->bytes = bytes;
    return Open(std::move(source), sound, result, feeding);
}

}  // namespace platform
