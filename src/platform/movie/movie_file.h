// A movie file in place of the Bink video library: its container opened from a file or from
// memory, its pictures decoded one at a time and paced by their presentation times on the
// platform clock, copied into a 16-bit buffer at their own size or doubled, and its sound
// decoded, resampled and played on the sound device. A stream that breaks off ends the movie.
// The decoding is the movie module's, loaded by the first opening of a movie that exists.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/display.h"

namespace platform {

class SoundDevice;

// What the movie player asks of an open movie (a fake stands in for tests).
class Movie {
public:
    virtual ~Movie() = default;
    // The frames the container says it holds; 0 when it does not say.
    virtual int32_t FrameCount() const = 0;
    // The frames advanced past so far: the frame that the next decode gives.
    virtual int32_t FrameNumber() const = 0;
    // True while the current picture should stay on screen.
    virtual bool Wait() = 0;
    // Decodes the current frame; false when there is none (the stream ended or broke).
    virtual bool DoFrame() = 0;
    // The current picture into the buffer; nothing before the first decode.
    virtual void CopyToBuffer(uint16_t* destination, int32_t pitch, int32_t height, int32_t x,
                              int32_t y, bool doubled, PixelFormat16 format) = 0;
    virtual void NextFrame() = 0;
};

enum class MovieOpenResult {
    kOpened,
    kNotFound,  // no such file, or nothing a known container holds
    kTooLarge,  // pictures too large (or empty) to convert
    kBroken,    // no video, or no decoder for it
    kNoModule,  // the movie module cannot be loaded (MovieModuleError says why)
};

// Who keeps the sound's ring filled: a thread of the movie's own, or the movie's calls alone
// (tests that pull the mixer themselves).
enum class MovieSoundFeeding { kThread, kCaller };

// Opens a movie whose sound (if any) plays on `sound`; a null device makes it silent. Null with
// the reason in `result` on failure.
std::unique_ptr<Movie> OpenMovieFile(const std::string& path, SoundDevice* sound,
                                     MovieOpenResult* result,
                                     MovieSoundFeeding feeding = MovieSoundFeeding::kThread);
// The same over bytes in memory, which must outlive the movie.
std::unique_ptr<Movie> OpenMovieBytes(std::span<const uint8_t> bytes, SoundDevice* sound,
                                      MovieOpenResult* result,
                                      MovieSoundFeeding feeding = MovieSoundFeeding::kThread);

}  // namespace platform
