#include "platform/movie/movie_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "platform/clock.h"
#include "platform/movie/movie_byte_source.h"
#include "platform/movie/movie_picture.h"
#include "platform/movie/movie_resampler.h"
#include "platform/movie/movie_sound.h"
#include "platform/sound_device.h"

namespace platform {
namespace {

// Without a frame rate from the container, the pictures come at this pace.
constexpr int64_t kDefaultFrameMs = 66;
// A presentation time never holds a picture longer than this, whatever the stream says.
constexpr int64_t kLongestFrameMs = 1000;
// Packets read for one picture before the stream counts as broken.
constexpr int kMostPacketsPerFrame = 4096;

struct AvFree {
    void operator()(uint32_t* p) const { av_free(p); }
};

class LibavMovie final : public Movie {
public:
    ~LibavMovie() override;

    MovieOpenResult Open(std::unique_ptr<MovieByteSource> source, SoundDevice* sound,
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

    std::unique_ptr<MovieByteSource> source_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    std::unique_ptr<MovieSound> sound_;
    MovieResampler resampler_;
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
    sws_freeContext(scaler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&audio_);
    avcodec_free_context(&video_);
    avformat_close_input(&format_);
}

MovieOpenResult LibavMovie::Open(std::unique_ptr<MovieByteSource> source, SoundDevice* sound,
                                 MovieSoundFeeding feeding) {
    // Damaged movies are expected input: the library's complaints about them stay quiet.
    av_log_set_level(AV_LOG_FATAL);
    source_ = std::move(source);
    format_ = avformat_alloc_context();
    if (!format_ || !source_->Attach(format_)) {
        return MovieOpenResult::kBroken;
    }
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
    resampler_.SetOutputRate(sound_->SampleRate());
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
    if (const std::span<const int16_t> stereo = resampler_.Convert(frame); !stereo.empty()) {
        sound_->Queue(stereo);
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

std::unique_ptr<Movie> Open(std::unique_ptr<MovieByteSource> source, SoundDevice* sound,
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
    auto source = MovieByteSource::FromFile(path);
    if (!source) {
        if (result) {
            *result = MovieOpenResult::kNotFound;
        }
        return nullptr;
    }
    return Open(std::move(source), sound, result, feeding);
}

std::unique_ptr<Movie> OpenMovieBytes(std::span<const uint8_t> bytes, SoundDevice* sound,
                                      MovieOpenResult* result, MovieSoundFeeding feeding) {
    return Open(MovieByteSource::FromBytes(bytes), sound, result, feeding);
}

}  // namespace platform
