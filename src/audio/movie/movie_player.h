// The movie player: one movie at a time, its pictures decoded one per call into a 16-bit buffer
// in the display's pixel format, paced by the movie's own clock, and its sound played on the
// sound module's device. Module state; main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/movie/movie_file.h"

// OpenMovie's answers.
inline constexpr int32_t kMovieOpened = 0;
inline constexpr int32_t kMovieRefused = -1;     // no sound set up yet, or a movie is open
inline constexpr int32_t kMovieNotFound = -2;    // the file cannot be opened
inline constexpr int32_t kMovieNoPicture = -3;   // its pictures cannot be converted
inline constexpr int32_t kMovieOpenFailed = -4;  // opening failed inside the movie

// DecodeMovieFrame's answers.
inline constexpr int32_t kMovieNone = 0;
inline constexpr int32_t kMovieFramesLeft = 1;
inline constexpr int32_t kMovieFinished = 3;

// Movies play their sound on the sound module's device (none: silent).
void InitMovieSound();
// Closes any movie and forgets the sound set-up.
void ShutdownMovieSound();

// Opens the movie at `path`; with `doubled` every picture is copied at twice its size.
int32_t OpenMovie(std::string_view path, bool doubled);
// Decodes the next frame when it is due and copies the current picture into the buffer of
// `height` rows of `pitch` bytes at (x, y). The frame before the movie's last counts as the end.
int32_t DecodeMovieFrame(uint16_t* destination, int32_t pitch, int32_t height, int32_t x,
                         int32_t y);
// The frames decoded so far; 0 without a movie.
int32_t GetMovieFrame();
bool IsMoviePlaying();
void CloseMovie();

// Where OpenMovie's movies come from; an empty function restores the movie files.
using MovieOpener = std::function<std::unique_ptr<platform::Movie>(
    const std::string& path, platform::SoundDevice* sound, platform::MovieOpenResult* result)>;
void SetMovieOpener(MovieOpener opener);
