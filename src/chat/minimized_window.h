// What the chat windows share while minimized: the minimized picture (the window's second
// frame) painted from a gump art and drawn in the window's place, and the presses counted for
// the double click that restores the window.
#pragma once

#include <cstdint>

class CGump;
struct GumpFrame;
struct Rect;

// Clears the picture and copies the art into it; nothing when the picture has no pixels.
void PaintMinimizedArt(GumpFrame& picture, int32_t art);
// Draws the window's minimized picture at its screen place.
void DrawMinimizedPicture(CGump& window, const Rect& clip);

// The left button on a window that counts a double click while minimized: once the
// double-click time has passed after the first press the count goes back to 0, and a press
// still held becomes a drag.
struct MinimizedPress {
    enum Release { kPlain, kDragEnded, kDoubleClick };

    void Press(bool minimized);
    void Hover();
    Release Up();

    bool pressed = false;
    int32_t clickCount = 0;
    uint32_t firstClickTick = 0;
    bool dragging = false;
};
