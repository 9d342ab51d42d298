/*
 * Demuxes a movie, decodes its pictures one at a time and turns them into 32-bit pixels, and
 * passes its sound to a sink along the way. Open must succeed before DecodePicture is called.
 * DecodePicture then pulls packets until the video decoder yields a picture, which TakePicture
 * converts into the buffer that Picture describes. Sound packets met on the way go through
 * DecodeSound and the resampler to the sink within the same call. Pictures and sound share one
 * AVFrame and one AVPacket, so each use releases its contents before the next.
 */
#include "platform/movie/libav/libav_movie.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <span>

namespace platform {
namespace {

// Without a frame rate from the container, the pictures come at this pace.
constexpr int64_t kDefaultFrameMs = 66;
// Packets read for one picture before the stream counts as broken.
constexpr int kMostPacketsPerFrame = 4096;
// Pictures larger than this are refused.
constexpr int32_t kMovieMaxSide = 4096;

}  // namespace

// The picture buffer comes from av_malloc, so it has to go back through av_free rather than
// delete.
void LibavMovie::AvFree::operator()(uint32_t* p) const {
    av_free(p);
}

// The libav free functions accept null, so this also cleans up after an Open that stopped halfway.
// The container is closed in the body, while source_ still exists: its reading context calls back
// into the source, and members are destroyed only after the body.
LibavMovie::~LibavMovie() {
    sws_freeContext(scaler_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&audio_);
    avcodec_free_context(&video_);
    avformat_close_input(&format_);
}

// A failed step returns at once and leaves what was already made to the destructor. Only the
// container and the pictures can fail the opening; a movie whose sound cannot be decoded still
// opens, without sound.
int32_t LibavMovie::Open(std::unique_ptr<MovieByteSource> source, uint32_t soundRate,
                         QmMovieSoundSink sink, void* sinkContext, QmMovieInfo& info) {
    // Damaged movies are expected input: the library's complaints about them stay quiet.
    av_log_set_level(AV_LOG_FATAL);
    source_ = std::move(source);
    format_ = avformat_alloc_context();
    if (!format_ || !source_->Attach(format_)) {
        return kMovieModuleBroken;
    }
    // No name and no format are given: the input is the context that Attach installed, and
    // libavformat recognises the container from its bytes.
    if (avformat_open_input(&format_, nullptr, nullptr, nullptr) < 0) {
        // The context is freed by the failed open.
        return kMovieModuleNotFound;
    }
    if (avformat_find_stream_info(format_, nullptr) < 0) {
        return kMovieModuleBroken;
    }
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    if (!packet_ || !frame_) {
        return kMovieModuleBroken;
    }
    // The video stream is chosen first because OpenAudio passes its index on, to prefer the sound
    // that belongs to it.
    if (const int32_t video = OpenVideo(info); video != kMovieModuleOpened) {
        return video;
    }
    sink_ = sink;
    sinkContext_ = sinkContext;
    // With a rate of 0 or no sink the sound decoder is never opened and audioIndex_ stays -1, so
    // sound packets are dropped and DecodeSound cannot reach a null sink.
    info.hasSound = soundRate > 0 && sink && OpenAudio(soundRate);
    return kMovieModuleOpened;
}

int32_t LibavMovie::OpenVideo(QmMovieInfo& info) {
    const AVCodec* codec = nullptr;
    videoIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (videoIndex_ < 0 || !codec) {
        return kMovieModuleBroken;
    }
    AVStream* stream = format_->streams[videoIndex_];
    const AVCodecParameters* parameters = stream->codecpar;
    // Checked before a decoder is made for the size. A side of exactly 4096 passes, 4097 is
    // refused. TakePicture checks each decoded frame again, since its size may differ from the
    // container's.
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > kMovieMaxSide ||
        parameters->height > kMovieMaxSide) {
        return kMovieModuleTooLarge;
    }
    video_ = avcodec_alloc_context3(codec);
    if (!video_ || avcodec_parameters_to_context(video_, parameters) < 0) {
        return kMovieModuleBroken;
    }
    video_->thread_count = 1;
    if (avcodec_open2(video_, codec, nullptr) < 0) {
        return kMovieModuleBroken;
    }
    const AVRational rate = av_guess_frame_rate(format_, stream, nullptr);
    const bool hasRate = rate.num > 0 && rate.den > 0;
    info.frameMs = kDefaultFrameMs;
    if (hasRate) {
        // The rate is inverted into whole milliseconds, rounded to nearest: 30000/1001 pictures a
        // second give 1000 * 1001 / 30000 = 33. The lower bound of 1 keeps a very high rate from
        // rounding to a duration of 0.
        info.frameMs =
            std::clamp<int64_t>(av_rescale(1000, rate.den, rate.num), 1, kLongestMovieFrameMs);
    }
    // Some containers (Bink among them) give the count only as the stream's duration.
    int64_t frames = stream->nb_frames;
    if (frames <= 0 && hasRate && stream->duration > 0 && stream->time_base.num > 0 &&
        stream->time_base.den > 0) {
        // Duration times rate: 5000 units of 1/1000 s at 15 pictures a second make 75 frames.
        // Without a rate this is skipped, and the count stays 0 when the container gives none.
        frames = av_rescale_q(stream->duration, stream->time_base, av_inv_q(rate));
    }
    info.frameCount = static_cast<int32_t>(std::clamp<int64_t>(frames, 0, INT32_MAX));
    return kMovieModuleOpened;
}

bool LibavMovie::OpenAudio(uint32_t rate) {
    const AVCodec* codec = nullptr;
    const int index = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, &codec, 0);
    if (index < 0 || !codec) {
        return false;
    }
    audio_ = avcodec_alloc_context3(codec);
    if (!audio_ || avcodec_parameters_to_context(audio_, format_->streams[index]->codecpar) < 0) {
        avcodec_free_context(&audio_);
        return false;
    }
    audio_->thread_count = 1;
    if (avcodec_open2(audio_, codec, nullptr) < 0) {
        avcodec_free_context(&audio_);
        return false;
    }
    resampler_.SetOutputRate(rate);
    // Set last, so DecodePicture sends packets to DecodeSound only once the decoder is open and
    // the output rate is known.
    audioIndex_ = index;
    return true;
}

// The decoder is asked for a picture before it is fed, since it may still hold some from earlier
// packets. EAGAIN means it needs more input; any other failure ends the search. draining_ outlasts
// the call, so later calls collect the remaining pictures one by one without reading the container
// again.
int32_t LibavMovie::DecodePicture(int64_t& ms) {
    for (int packets = 0; packets < kMostPacketsPerFrame; ++packets) {
        const int received = avcodec_receive_frame(video_, frame_);
        if (received == 0) {
            return TakePicture(ms);
        }
        if (received != AVERROR(EAGAIN) || draining_) {
            return kMovieModuleNoPicture;  // the end, or a decoder that failed
        }
        if (av_read_frame(format_, packet_) < 0) {
            // The end of the container (or of what could be read of it): what the decoder still
            // holds comes out next.
            draining_ = true;
            // A null packet tells the decoder that no more input follows, which makes it release
            // the pictures it was holding back.
            avcodec_send_packet(video_, nullptr);
            continue;
        }
        int sent = 0;
        if (packet_->stream_index == videoIndex_) {
            sent = avcodec_send_packet(video_, packet_);
        } else if (packet_->stream_index == audioIndex_) {
            DecodeSound(*packet_);
        }
        // Released before the error check, so that no path leaves the packet's data behind;
        // packets of other streams are simply dropped here.
        av_packet_unref(packet_);
        if (sent < 0 && sent != AVERROR(EAGAIN)) {
            return kMovieModuleNoPicture;  // a damaged picture ends the movie
        }
    }
    return kMovieModuleNoPicture;
}

int32_t LibavMovie::TakePicture(int64_t& ms) {
    const int width = frame_->width, height = frame_->height;
    if (width <= 0 || height <= 0 || width > kMovieMaxSide || height > kMovieMaxSide ||
        frame_->format < 0) {
        av_frame_unref(frame_);
        return kMovieModuleNoPicture;
    }
    // The converter is reused while size and pixel format stay the same and rebuilt when either
    // changes. Source and destination sizes are equal, so only the pixel format is converted.
    scaler_ = sws_getCachedContext(scaler_, width, height,
                                   static_cast<AVPixelFormat>(frame_->format), width, height,
                                   AV_PIX_FMT_0RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler_) {
        av_frame_unref(frame_);
        return kMovieModuleNoPicture;
    }
    if (width != pictureWidth_ || height != pictureHeight_) {
        // Rows on 64-byte boundaries, as the converter's vector code prefers.
        const int32_t pitch = (width + 15) & ~15;
        // The pitch is in pixels, rounded up to 16: a width of 641 gives 656, or 2624 bytes a row,
        // which is 41 * 64. The buffer is replaced only when the size changes; otherwise the next
        // picture overwrites the last one in place.
        picture_.reset(static_cast<uint32_t*>(av_malloc(size_t{4} * pitch * height)));
        if (!picture_) {
            // A size of zero matches no valid frame, so the next picture tries the allocation
            // again.
            pictureWidth_ = pictureHeight_ = 0;
            av_frame_unref(frame_);
            return kMovieModuleNoPicture;
        }
        pictureWidth_ = width;
        pictureHeight_ = height;
        picturePitch_ = pitch;
    }
    uint8_t* planes[4] = {reinterpret_cast<uint8_t*>(picture_.get()), nullptr, nullptr, nullptr};
    const int strides[4] = {picturePitch_ * 4, 0, 0, 0};
    const int rows = sws_scale(scaler_, frame_->data, frame_->linesize, 0, height, planes, strides);
    // Read before the frame is released, which resets its timestamp.
    const int64_t pts = frame_->best_effort_timestamp;
    av_frame_unref(frame_);
    if (rows <= 0) {
        return kMovieModuleNoPicture;
    }

    // The stream's clock, where it has one, from its first picture.
    const AVRational base = format_->streams[videoIndex_]->time_base;
    if (pts == AV_NOPTS_VALUE || base.num <= 0 || base.den <= 0) {
        return kMovieModulePicture;
    }
    // The first picture with a timestamp sets the origin. Pictures without one, or from before the
    // origin, are returned untimed with `ms` unchanged.
    if (!hasFirstPts_) {
        firstPts_ = pts;
        hasFirstPts_ = true;
    }
    if (pts < firstPts_) {
        return kMovieModulePicture;
    }
    // With a time base of 1/90000 and a first timestamp of 9000, a timestamp of 18000 gives 100
    // ms.
    ms = av_rescale_q(pts - firstPts_, base, AVRational{1, 1000});
    return kMovieModuleTimedPicture;
}

// Borrows frame_, which is free here because the video decoder has just answered that it has no
// picture. One packet may hold several frames of sound, so the decoder is emptied before
// returning.
void LibavMovie::DecodeSound(const AVPacket& packet) {
    if (avcodec_send_packet(audio_, &packet) < 0) {
        return;  // a damaged piece of sound is left out
    }
    while (avcodec_receive_frame(audio_, frame_) == 0) {
        if (const std::span<const int16_t> stereo = resampler_.Convert(*frame_); !stereo.empty()) {
            // The count is of single 16-bit samples, two to each stereo pair. The span lasts only
            // until the next Convert, so the sink has to take the samples during the call.
            sink_(sinkContext_, stereo.data(), stereo.size());
        }
        av_frame_unref(frame_);
    }
}

// The pixels stay owned by the movie and change with the next decoded picture. Before the first
// one the pointer is null and the sizes are 0.
QmMoviePicture LibavMovie::Picture() const {
    return {picture_.get(), pictureWidth_, pictureHeight_, picturePitch_};
}

}  // namespace platform
