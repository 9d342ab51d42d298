// The movie module's interface. The container reader and the decoders live in a shared library
// of their own, built beside the program and loaded when a movie is first played, so that a
// start pays nothing for them. Plain C types only: the module and the program are linked apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" {

// The module's file, beside the program.
inline constexpr const char kMovieModuleFile[] = "libqmmovie.so";
// The one symbol the module exports: a function that returns its table.
inline constexpr const char kMovieModuleEntry[] = "QmMovieModule";
// Raised with every change of the table or of what its functions mean.
inline constexpr uint32_t kMovieModuleVersion = 1;

// A presentation time never holds a picture longer than this, whatever the stream says.
inline constexpr int64_t kLongestMovieFrameMs = 1000;

// openFile's and openBytes's answers.
inline constexpr int32_t kMovieModuleOpened = 0;
inline constexpr int32_t kMovieModuleNotFound = 1;  // nothing a known container holds
inline constexpr int32_t kMovieModuleTooLarge = 2;  // pictures too large (or empty) to convert
inline constexpr int32_t kMovieModuleBroken = 3;    // no video, or no decoder for it

// decodePicture's answers.
inline constexpr int32_t kMovieModuleNoPicture = 0;  // the stream ended or broke
inline constexpr int32_t kMovieModulePicture = 1;    // one without a time of its own
inline constexpr int32_t kMovieModuleTimedPicture = 2;

struct QmMovie;

// Receives the movie's sound while pictures are decoded: `count` interleaved left and right
// 16-bit samples at the rate asked for at the opening.
using QmMovieSoundSink = void (*)(void* context, const int16_t* stereo, size_t count);

struct QmMovieInfo {
    int32_t frameCount;  // 0 when the container does not say
    int64_t frameMs;     // the pace of the pictures, 1 to kLongestMovieFrameMs
    int32_t hasSound;    // the sink will be called
};

// One picture of 0x00RRGGBB pixels, rows `pitch` pixels apart; null pixels when there is none.
// Valid until the next decode or the close.
struct QmMoviePicture {
    const uint32_t* pixels;
    int32_t width;
    int32_t height;
    int32_t pitch;
};

struct QmMovieModuleTable {
    uint32_t version;
    // Opens a movie over the file, which the module owns (and closes) from here on. A sound rate
    // of 0 leaves the sound out. Null with the reason in `result` on failure.
    QmMovie* (*openFile)(std::FILE* file, uint32_t soundRate, QmMovieSoundSink sink,
                         void* sinkContext, QmMovieInfo* info, int32_t* result);
    // The same over bytes in memory, which must outlive the movie.
    QmMovie* (*openBytes)(const uint8_t* bytes, size_t size, uint32_t soundRate,
                          QmMovieSoundSink sink, void* sinkContext, QmMovieInfo* info,
                          int32_t* result);
    // Decodes the next picture (and the sound read on the way to it): one of the answers
    // below, with the presentation time in ms from the first picture where the stream gives it.
    int32_t (*decodePicture)(QmMovie* movie, int64_t* ms);
    void (*currentPicture)(const QmMovie* movie, QmMoviePicture* picture);
    void (*close)(QmMovie* movie);
};

using QmMovieModuleEntry = const QmMovieModuleTable* (*)();
}
