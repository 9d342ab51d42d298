// The intro and logo movies, each played in a gump of its own.
#pragma once

#include <cstdint>
#include <string_view>

// Plays the movie in a movie gump; at its end the intro sequence goes on from `sequence`.
void CreateMovieGump(std::string_view movie, int32_t sequence, int32_t flag);
bool IsMoviePlaying();
// Closes the movie and frees its frame buffer.
void CloseMovie();
