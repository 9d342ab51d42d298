// A movie as the movie module reads it: its container opened over a byte source, its pictures
// decoded one at a time and converted to 0x00RRGGBB, and its sound decoded and resampled to
// 16-bit stereo for the program's sink. Pacing and playing are the program's.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/movie/libav/movie_byte_source.h"
#include "platform/movie/libav/movie_resampler.h"
#include "platform/movie/movie_module.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

class LibavMovie {
public:
    LibavMovie() = default;
    ~LibavMovie();
    LibavMovie(const LibavMovie&) = delete;
    LibavMovie& operator=(const LibavMovie&) = delete;

    // One of the module's opening answers; `info` is filled when it is kMovieModuleOpened.
    int32_t Open(std::unique_ptr<MovieByteSource> source, uint32_t soundRate, QmMovieSoundSink sink,
                 void* sinkContext, QmMovieInfo& info);
    // The next picture: one of decodePicture's answers, with `ms` as it says.
    int32_t DecodePicture(int64_t& ms);
    QmMoviePicture Picture() const;

private:
    int32_t OpenVideo(QmMovieInfo& info);
    bool OpenAudio(uint32_t rate);
    int32_t TakePicture(int64_t& ms);
    void DecodeSound(const AVPacket& packet);

    struct AvFree {
        void operator()(uint32_t* p) const;
    };

    std::unique_ptr<MovieByteSource> source_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    SwsContext* scaler_ = nullptr;
    MovieResampler resampler_;
    QmMovieSoundSink sink_ = nullptr;
    void* sinkContext_ = nullptr;
    int videoIndex_ = -1;
    int audioIndex_ = -1;
    bool draining_ = false;

    std::unique_ptr<uint32_t, AvFree> picture_;
    int32_t pictureWidth_ = 0;
    int32_t pictureHeight_ = 0;
    int32_t picturePitch_ = 0;  // pixels
    int64_t firstPts_ = 0;
    bool hasFirstPts_ = false;
};

}  // namespace platform
