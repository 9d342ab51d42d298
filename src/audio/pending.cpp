// Least forms of the audio and video services that are not built yet.
#include "app/shell/main_loop.h"
#include "audio/movie.h"

// No movie player yet: the intro sequence goes straight on to the main menu.
void CreateMovieGump(std::string_view, int32_t, int32_t) {
    ShowMainMenuGump();
}
bool IsMoviePlaying() {
    return false;
}
void CloseMovie() {}
