/*
 * Opens movies through the movie module's function table and plays them at the pace of the
 * platform clock. DoFrame decodes the next picture, CopyToBuffer draws it, and Wait stays true
 * until its time is over. While a picture is being decoded the module calls QueueSound, which puts
 * the sound into the ring that Wait and DoFrame also service. The caller therefore has to keep
 * calling them for the movie to advance.
 */
#include "platform/movie/movie_file.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"
#include "platform/movie/movie_module_loader.h"
#include "platform/movie/movie_picture.h"
#include "platform/movie/movie_sound.h"
#include "platform/sound_device.h"

namespace platform {
namespace {

// A movie of the movie module, paced on the platform clock, its sound on the sound device.
class ModuleMovie final : public Movie {
public:
    explicit ModuleMovie(const QmMovieModuleTable& module) : module_(module) {}
    ~ModuleMovie() override;

    // The module's opening of the movie, with the sound ring made first (its rate is the
    // decoder's), and dropped again when the movie has no sound.
    template <typename OpenFunction>
    MovieOpenResult Open(OpenFunction open, SoundDevice* sound, MovieSoundFeeding feeding);

    int32_t FrameCount() const override { return info_.frameCount; }
    int32_t FrameNumber() const override { return frameNumber_; }
    bool Wait() override;
    bool DoFrame() override;
    void CopyToBuffer(uint16_t* destination, int32_t pitch, int32_t height, int32_t x, int32_t y,
                      bool doubled, PixelFormat16 format) override;
    // Counts the caller's steps, not the decoded pictures.
    void NextFrame() override { ++frameNumber_; }

private:
    static void QueueSound(void* context, const int16_t* stereo, size_t count);
    bool TakePicture();
    void ServiceSound();

    // Held by reference, so the table has to outlive the movie.
    const QmMovieModuleTable& module_;
    QmMovie* movie_ = nullptr;
    QmMovieInfo info_{};
    std::unique_ptr<MovieSound> sound_;
    // Set by the first failed decode and never cleared.
    bool ended_ = false;

    int32_t frameNumber_ = 0;
    bool shown_ = false;  // a picture has been decoded
    uint32_t startTick_ = 0;
    int64_t currentMs_ = 0;  // presentation time of the current picture from the first
};

// The sound is torn down first, while the module's movie still exists. movie_ is null when the
// opening failed.
ModuleMovie::~ModuleMovie() {
    sound_.reset();
    if (movie_) {
        module_.close(movie_);
    }
}

template <typename OpenFunction>
MovieOpenResult ModuleMovie::Open(OpenFunction open, SoundDevice* sound,
                                  MovieSoundFeeding feeding) {
    if (sound) {
        sound_ = MovieSound::Create(*sound);
    }
    int32_t result = kMovieModuleBroken;
    // A rate of 0 tells the module to leave the sound undecoded. `this` becomes the sink's
    // context, so the object must not move afterwards; it lives on the heap and is handed around
    // by pointer.
    movie_ = open(sound_ ? sound_->SampleRate() : 0, &QueueSound, this, &info_, &result);
    if (!movie_) {
        switch (result) {
            case kMovieModuleNotFound:
                return MovieOpenResult::kNotFound;
            case kMovieModuleTooLarge:
                return MovieOpenResult::kTooLarge;
            default:
                return MovieOpenResult::kBroken;
        }
    }
    // The ring may be dropped here because the module calls the sink only for a movie that
    // reported sound. QueueSound relies on this and does not check sound_.
    if (!info_.hasSound) {
        sound_.reset();
    } else if (feeding == MovieSoundFeeding::kThread) {
        sound_->StartThread();
    }
    return MovieOpenResult::kOpened;
}

void ModuleMovie::QueueSound(void* context, const int16_t* stereo, size_t count) {
    static_cast<ModuleMovie*>(context)->sound_->Queue({stereo, count});
}

// True means the current picture is still due. Before the first picture it is false, so that
// DoFrame can decode one at once.
bool ModuleMovie::Wait() {
    ServiceSound();
    if (!shown_) {
        return false;
    }
    // The difference is cut to 32 bits before widening, so it survives the tick counter's wrap:
    // from 0xFFFFFF00 to 0x100 gives 512 ms.
    const int64_t elapsed = static_cast<uint32_t>(GetTickCount() - startTick_);
    // A picture at 132 ms with a frame time of 66 is held until 198 ms after the first.
    return elapsed < currentMs_ + info_.frameMs;
}

bool ModuleMovie::DoFrame() {
    // Once the movie has ended the module is not asked again, and later calls return false.
    const bool decoded = !ended_ && TakePicture();
    if (!decoded) {
        ended_ = true;
    }
    ServiceSound();
    return decoded;
}

bool ModuleMovie::TakePicture() {
    int64_t ms = 0;
    const int32_t answer = module_.decodePicture(movie_, &ms);
    if (answer == kMovieModuleNoPicture) {
        return false;
    }
    // The presentation time from the stream's clock where it has one, moving forward by at most
    // a second a picture; else one frame after the last.
    if (answer != kMovieModuleTimedPicture) {
        // After a picture at 132 ms, an untimed one with a frame time of 66 is placed at 198.
        ms = shown_ ? currentMs_ + info_.frameMs : 0;
    }
    // The clock starts when the first picture is ready, so the time spent opening and decoding it
    // does not count as playing time. Its own timestamp is ignored and taken as 0.
    if (!shown_) {
        startTick_ = GetTickCount();
        currentMs_ = 0;
        shown_ = true;
    } else {
        // With the current time at 200, a picture stamped 150 stays at 200, and one far ahead
        // moves on by kLongestMovieFrameMs at most, so a bad timestamp cannot freeze the movie for
        // long.
        currentMs_ = std::clamp(ms, currentMs_, currentMs_ + kLongestMovieFrameMs);
    }
    return true;
}

void ModuleMovie::ServiceSound() {
    if (sound_) {
        sound_->Service();
    }
}

// Until a picture has been decoded the destination is left untouched.
void ModuleMovie::CopyToBuffer(uint16_t* destination, int32_t pitch, int32_t height, int32_t x,
                               int32_t y, bool doubled, PixelFormat16 format) {
    QmMoviePicture picture{};
    module_.currentPicture(movie_, &picture);
    if (!shown_ || !picture.pixels) {
        return;
    }
    CopyMoviePicture({picture.pixels, picture.width, picture.height, picture.pitch},
                     {destination, pitch, height, x, y}, doubled, format);
}

// `result` may be null. When the opening fails, the half-opened movie is destroyed on return,
// which releases its sound ring.
template <typename OpenFunction>
std::unique_ptr<Movie> Open(const QmMovieModuleTable& module, OpenFunction open, SoundDevice* sound,
                            MovieOpenResult* result, MovieSoundFeeding feeding) {
    auto movie = std::make_unique<ModuleMovie>(module);
    const MovieOpenResult opened = movie->Open(open, sound, feeding);
    if (result) {
        *result = opened;
    }
    if (opened != MovieOpenResult::kOpened) {
        return nullptr;
    }
    return movie;
}

std::unique_ptr<Movie> Fail(MovieOpenResult why, MovieOpenResult* result) {
    if (result) {
        *result = why;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<Movie> OpenMovieFile(const std::string& path, SoundDevice* sound,
                                     MovieOpenResult* result, MovieSoundFeeding feeding) {
    // A missing file is known without the module.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return Fail(MovieOpenResult::kNotFound, result);
    }
    const QmMovieModuleTable* module = LoadMovieModule();
    if (!module) {
        // No movie has taken the file yet, so it is closed here; after openFile it belongs to the
        // module.
        std::fclose(file);
        return Fail(MovieOpenResult::kNoModule, result);
    }
    // The lambda captures by reference, which works because Open calls it before returning and
    // does not keep it.
    return Open(
        *module,
        [&](uint32_t rate, QmMovieSoundSink sink, void* context, QmMovieInfo* info,
            int32_t* answer) { return module->openFile(file, rate, sink, context, info, answer); },
        sound, result, feeding);
}

// The bytes are passed on without a copy and must outlive the returned movie.
std::unique_ptr<Movie> OpenMovieBytes(std::span<const uint8_t> bytes, SoundDevice* sound,
                                      MovieOpenResult* result, MovieSoundFeeding feeding) {
    const QmMovieModuleTable* module = LoadMovieModule();
    if (!module) {
        return Fail(MovieOpenResult::kNoModule, result);
    }
    return Open(
        *module,
        [&](uint32_t rate, QmMovieSoundSink sink, void* context, QmMovieInfo* info,
            int32_t* answer) {
            return module->openBytes(bytes.data(), bytes.size(), rate, sink, context, info, answer);
        },
        sound, result, feeding);
}

}  // namespace platform
