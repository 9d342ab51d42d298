/*
 * Runs a movie as a window that ends its own life. The constructor links it, opens the movie and
 * mutes the music; each draw then goes through PlayFrame, which shows a picture or, once done is
 * set, deletes the window. Clicks, keys and the movie's end only set that flag, and the destructor
 * restores the music and starts what follows. The window must therefore be made with new.
 */
#include "audio/movie/movie_gump.h"

#include <algorithm>

#include "app/report/report.h"
#include "app/shell/main_loop.h"
#include "app/shell/main_window.h"
#include "audio/movie/intro_movie_gump.h"
#include "audio/movie/movie_player.h"
#include "audio/music.h"
#include "gfx/draw/back_buffer.h"
#include "gump/core/gump_system.h"
#include "net/login/login_flow.h"
#include "platform/file.h"

namespace {

// The intro's 320x160 pictures, doubled, below the top of a 640x480 screen.
constexpr int32_t kIntroX = 0;
constexpr int32_t kIntroY = 54;
constexpr int32_t kIntroWidth = 640;
constexpr int32_t kIntroHeight = 320;

// The movie in the data directory's "music" folder, whatever the case of its letters.
std::string MoviePath(std::string_view name) {
    const std::string relative = "music/" + std::string(name);
    if (auto found = platform::ResolveNoCase(MakeDataPath(""), relative)) {
        return found->string();
    }
    return MakeDataPath(relative);
}

void TakeKeyboardFocus(CGump* gump) {
    KillKeyboardFocus();
    SetKeyboardFocus(gump);
}

// A window that could not play goes at once, and what follows it comes now.
void DropIfDone(CMovieGump* gump) {
    if (gump->IsDone()) {
        delete gump;
    }
}

}  // namespace

CMovieGump::CMovieGump(std::string_view movieName, int32_t followingSequence, bool canSkip)
    : skippable(canSkip), sequence(followingSequence), name(movieName) {
    savedMusic = MusicEnabled() != 0;
    Link(nullptr);
    // A name that does not begin with "intro" opens nothing and keeps this answer, so its window
    // is done at once.
    int32_t result = kMovieRefused;
    if (name.starts_with("intro")) {
        movieX = kIntroX;
        movieY = kIntroY;
        movieWidth = kIntroWidth;
        movieHeight = kIntroHeight;
        // OpenMovie refuses until the sound is set up, so this comes first.
        InitMovieSound();
        result = OpenMovie(MoviePath(name), true);
    }
    if (result == kMovieOpened) {
        playing = true;
        EnableMusic(false);
    } else {
        done = true;
        ReportMessage("The movie \"%s\" cannot be played (%d): it is skipped.\n", name.c_str(),
                      result);
    }
    TakeKeyboardFocus(this);
}

CMovieGump::~CMovieGump() {
    if (IsTearingDown()) {
        return;
    }
    // Set only when this window opened the movie: one refused because another movie was open must
    // not close that one.
    if (playing) {
        CloseMovie();
    }
    EnableMusic(savedMusic);
    StopMusic();
    PlayMusic(1, 1, 0);
    KillKeyboardFocus();
    // Comes last, so the focus cleared above cannot be one the menu has taken.
    if (sequence == kMovieSequenceMainMenu) {
        ShowMainMenuGump();
    }
}

bool CMovieGump::PlayFrame() {
    BringToFront(true);
    if (GetKeyboardFocus() != this) {
        TakeKeyboardFocus(this);
    }
    // A screen smaller than the movie's area cannot show it; nor can a back buffer.
    if (movieX + movieWidth > std::min(GetScreenWidth(), GetBackBufferWidth()) ||
        movieY + movieHeight > std::min(GetScreenHeight(), GetBackBufferHeight())) {
        done = true;
    }
    // A movie that finished or was skipped since the last draw goes here, not inside its own input
    // handlers.
    if (!playing || done) {
        delete this;
        return false;
    }
    // The intro covers rows 54 to 373 only; the rest could keep old pixels.
    ClearBackBuffer();
    // The pitch is in bytes, two for each 16-bit pixel: a width of 640 gives 1280.
    if (DecodeMovieFrame(GetBackBufferStart(), GetBackBufferWidth() * 2, GetBackBufferHeight(),
                         movieX, movieY) == kMovieFinished) {
        // The answer is still true: the last picture stays up until the next draw deletes the
        // window.
        done = true;
    }
    return true;
}

void CMovieGump::Draw(const Rect&) {
    PlayFrame();
}

bool CMovieGump::HitTest(int32_t px, int32_t py) {
    return px >= 0 && py >= 0 && px < GetScreenWidth() && py < GetScreenHeight();
}

bool CMovieGump::OnClick() {
    if (skippable) {
        done = true;
    }
    return skippable;
}

void CMovieGump::OnLButtonDown(int32_t, int32_t) {
    OnClick();
}

void CMovieGump::OnRButtonDown(int32_t, int32_t) {
    OnClick();
}

void CMovieGump::OnKey(uint32_t) {
    OnClick();
}

void CreateMovieGump(std::string_view name, int32_t sequence, bool skippable) {
    // A refused movie is deleted here, once its constructor has returned, and the destructor then
    // brings up the main menu for sequence 3.
    DropIfDone(new CMovieGump(name, sequence, skippable));
}

void CreateIntroMovieGump(int32_t sequence, bool skippable) {
    DropIfDone(new CIntroMovieGump(sequence, skippable));
}
