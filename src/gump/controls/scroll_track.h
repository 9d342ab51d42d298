// What both vertical scroll bars share: their two repeating arrows (arts 250 and 252 with their
// pressed arts, ids 0 up and 1 down, reported through ForwardButtonId) and a press in the track,
// which the arrow on the press's side of the thumb takes, so that holding it steps like holding
// that arrow, until the release.
#pragma once

#include <cstdint>

class CButtonGump;
class CGump;

// Makes the arrow and links it into the bar.
CButtonGump* MakeScrollArrow(CGump* bar, int32_t art, int32_t id);
// Passes the track press (bar coordinates) to the up arrow above the thumb's top, else to the
// down arrow, in the arrow's coordinates; returns the arrow that took it.
CGump* PressScrollTrack(const CGump& bar, CButtonGump* up, CButtonGump* down, int32_t thumbTop,
                        int32_t x, int32_t y);
// Passes the release of a track press to the arrow that took the press.
void ReleaseScrollTrack(const CGump& bar, CGump* arrow, int32_t x, int32_t y);
