// CIntroMovieGump: the intro movie with subtitles in the user's language, from the "intro"
// string table, each shown while the movie's time lies in its range.
#pragma once

#include "audio/movie/movie_gump.h"

class CStringTable;

// Subtitles start after this frame; a frame's subtitle time is the frame plus the offset.
inline constexpr int32_t kIntroSubtitleFirstFrame = 127;
inline constexpr int32_t kIntroSubtitleTimeOffset = 554;

class CIntroMovieGump : public CMovieGump {
public:
    CIntroMovieGump(int32_t sequence, bool skippable);
    ~CIntroMovieGump() override = default;

    void Draw(const Rect& clip) override;

private:
    const CStringTable* subtitles = nullptr;
};
