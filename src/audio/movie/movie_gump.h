// CMovieGump: the window that plays a movie of the "music" folder over the whole screen, with
// the music switched off meanwhile. A click or a key ends a skippable movie; at its end the
// window destroys itself, the music comes back and, for sequence 3, the main menu follows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gump/core/gump.h"

// What follows the movie.
inline constexpr int32_t kMovieSequenceNone = 0;
inline constexpr int32_t kMovieSequenceMainMenu = 3;

class CMovieGump : public CGump {
public:
    // Links itself at the top of the gump tree and takes the keyboard focus. A movie that
    // cannot be played leaves the window done: it goes at its first draw.
    CMovieGump(std::string_view name, int32_t sequence, bool skippable);
    ~CMovieGump() override;

    void Draw(const Rect& clip) override;
    // The whole screen: a click anywhere reaches the movie.
    bool HitTest(int32_t px, int32_t py) override;
    void OnLButtonDown(int32_t px, int32_t py) override;
    void OnRButtonDown(int32_t px, int32_t py) override;
    void OnKey(uint32_t key) override;

    bool IsPlaying() const { return playing; }
    bool IsDone() const { return done; }

protected:
    // Shows the next picture; false when the window has destroyed itself instead.
    bool PlayFrame();

private:
    bool OnClick();

    bool playing = false;
    bool done = false;
    bool savedMusic = false;
    bool skippable = false;
    int32_t sequence = kMovieSequenceNone;
    int32_t movieX = 0;
    int32_t movieY = 0;
    int32_t movieWidth = 0;
    int32_t movieHeight = 0;
    std::string name;
};

// Plays the movie in a window of its own; a movie that cannot be played goes on to what
// follows it at once.
void CreateMovieGump(std::string_view name, int32_t sequence, bool skippable);
// The intro with its subtitles, the same way.
void CreateIntroMovieGump(int32_t sequence, bool skippable);
