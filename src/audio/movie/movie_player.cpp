/*
 * Keeps one movie at a time in module state and shows it at the pace of the movie's own clock.
 * InitMovieSound must come before OpenMovie; DecodeMovieFrame is then called once per draw until
 * it answers kMovieFinished. The movie stays open after that, and blocks another, until
 * CloseMovie.
 */
#include "audio/movie/movie_player.h"

#include "app/report/report.h"
#include "app/settings/settings.h"
#include "audio/sound.h"
#include "platform/movie/movie_module_loader.h"

namespace {

struct MoviePlayerState {
    // Kept apart from device, since a null device is a valid, silent set-up.
    bool soundReady = false;
    platform::SoundDevice* device = nullptr;
    std::unique_ptr<platform::Movie> movie;  // set while a movie is open
    bool doubled = false;
    bool needFrame = false;
    bool finished = false;
    MovieOpener opener;
};

MoviePlayerState g;

}  // namespace

void InitMovieSound() {
    g.device = GetSoundDevice();
    g.soundReady = true;
}

void ShutdownMovieSound() {
    // The movie was opened with the device, so it goes before the pointer is dropped.
    CloseMovie();
    g.device = nullptr;
    g.soundReady = false;
    g.finished = false;
}

int32_t OpenMovie(std::string_view path, bool doubled) {
    if (!g.soundReady || g.movie) {
        return kMovieRefused;
    }
    // An opener that returns null without setting a result thus counts as not found.
    platform::MovieOpenResult result = platform::MovieOpenResult::kNotFound;
    const std::string file(path);
    g.movie = g.opener ? g.opener(file, g.device, &result)
                       : platform::OpenMovieFile(file, g.device, &result);
    if (!g.movie) {
        switch (result) {
            case platform::MovieOpenResult::kTooLarge:
                return kMovieNoPicture;
            case platform::MovieOpenResult::kBroken:
                g.finished = true;
                return kMovieOpenFailed;
            case platform::MovieOpenResult::kNoModule:
                // Played as a missing movie: a program built or installed without its movie
                // module (or without the libraries the module needs) still starts.
                ReportMessage("Movies cannot be played: the movie module %s is not loaded (%s).\n",
                              kMovieModuleFile, platform::MovieModuleError().c_str());
                return kMovieNotFound;
            default:
                return kMovieNotFound;
        }
    }
    // The first frame is due at once, without asking the clock.
    g.needFrame = true;
    g.finished = false;
    g.doubled = doubled;
    return kMovieOpened;
}

int32_t DecodeMovieFrame(uint16_t* destination, int32_t pitch, int32_t height, int32_t x,
                         int32_t y) {
    if (!g.movie) {
        return kMovieNone;
    }
    if (g.finished) {
        return kMovieFinished;
    }
    platform::Movie& movie = *g.movie;
    if (!g.needFrame && !movie.Wait()) {
        g.needFrame = true;
    }
    // A stream that ends or breaks before its last frame ends the movie on the picture it has.
    const bool decoded = !g.needFrame || movie.DoFrame();
    // Copied even when no new frame is due, because the caller may have cleared the buffer, as
    // PlayFrame does before each call.
    movie.CopyToBuffer(
        destination, pitch, height, x, y, g.doubled,
        g_Use565 ? platform::PixelFormat16::Rgb565 : platform::PixelFormat16::Rgb555);
    if (!decoded) {
        g.finished = true;
        return kMovieFinished;
    }
    if (g.needFrame) {
        // Moves on only after the copy; from here the clock decides when the next frame is due.
        movie.NextFrame();
        g.needFrame = false;
    }
    // A 100-frame movie ends at frame number 99; later calls answer kMovieFinished without
    // copying.
    if (movie.FrameNumber() == movie.FrameCount() - 1) {
        g.finished = true;
        return kMovieFinished;
    }
    return kMovieFramesLeft;
}

int32_t GetMovieFrame() {
    return g.movie ? g.movie->FrameNumber() : 0;
}

bool IsMoviePlaying() {
    // Stays true after the last frame, until CloseMovie.
    return g.movie != nullptr;
}

void CloseMovie() {
    g.movie.reset();
}

void SetMovieOpener(MovieOpener opener) {
    g.opener = std::move(opener);
}
