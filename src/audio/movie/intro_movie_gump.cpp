/*
 * Lets the base window show each intro picture, then writes over it the subtitle that the string
 * table, looked up once at construction, holds for that frame.
 */
#include "audio/movie/intro_movie_gump.h"

#include "app/language/language.h"
#include "app/language/string_table.h"
#include "audio/movie/movie_player.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/unicode_font_scope.h"

namespace {

constexpr int32_t kSubtitleX = 40;
constexpr int32_t kSubtitleY = 400;
// Taken off the width, not the position: on a 640 screen the lines are 640 - 80 = 560 wide, from x
// 40 to 600.
constexpr int32_t kSubtitleMargin = 80;
constexpr uint16_t kSubtitleColour = 0xFFFF;
constexpr Rect kSubtitleClip{0, 0, 640, 480};

}  // namespace

CIntroMovieGump::CIntroMovieGump(int32_t sequence, bool skippable)
    : CMovieGump("intro.bik", sequence, skippable) {
    const CLanguageInfo* language = GetUserLanguageInfo();
    subtitles = GetStringTable("intro", language ? language->code : GetLanguageCode(), "intro",
                               false, false, false);
}

void CIntroMovieGump::Draw(const Rect&) {
    if (!PlayFrame()) {
        // The window has deleted itself, so no member may be touched from here on.
        return;
    }
    const int32_t frame = GetMovieFrame();
    if (!subtitles || frame < kIntroSubtitleFirstFrame || !HasBackBuffer()) {
        return;
    }
    int32_t index = -1;
    // Frame 127, the first to get this far, asks for time 127 + 554 = 681.
    const CWString* text = subtitles->FindByTime(frame + kIntroSubtitleTimeOffset, index);
    if (!text) {
        return;
    }
    UnicodeFontScope font(0);
    UnicodeFont::DrawWrapped(GetBackBufferStart(), GetScreenWidth() - kSubtitleMargin,
                             GetBackBufferWidth(), text->View(), kSubtitleX, kSubtitleY,
                             kSubtitleColour, kSubtitleClip, true);
}
