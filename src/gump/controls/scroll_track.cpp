/*
 * Hands a press in the track to one arrow and the later release to that same arrow, taking the
 * point from bar to screen to arrow coordinates; the caller must keep the arrow that the press
 * returned.
 */
#include "gump/controls/scroll_track.h"

#include "gump/controls/button_gump.h"
#include "gump/core/gump_callbacks.h"

namespace {

void ToArrow(const CGump& bar, const CGump& arrow, int32_t& x, int32_t& y) {
    bar.LocalToScreen(x, y);
    arrow.ScreenToLocal(x, y);
}

}  // namespace

CButtonGump* MakeScrollArrow(CGump* bar, int32_t art, int32_t id) {
    auto* arrow = new CButtonGump(0, 0, 0, kButtonRepeat, 0, ForwardButtonId, art, art + 1, 0);
    arrow->id = id;
    arrow->reportId = 1;
    arrow->Link(bar);
    return arrow;
}

CGump* PressScrollTrack(const CGump& bar, CButtonGump* up, CButtonGump* down, int32_t thumbTop,
                        int32_t x, int32_t y) {
    // A press exactly at thumbTop already goes to the down arrow.
    CGump* arrow = y < thumbTop ? static_cast<CGump*>(up) : down;
    ToArrow(bar, *arrow, x, y);
    arrow->OnLButtonDown(x, y);
    return arrow;
}

void ReleaseScrollTrack(const CGump& bar, CGump* arrow, int32_t x, int32_t y) {
    ToArrow(bar, *arrow, x, y);
    arrow->OnLButtonUp(x, y);
}
