// Bodies that the shared controls and small dialogs use for their CGump operations: drawing and
// hit testing their own pixel buffer, passing a right release on to the window, and the click
// tracking that tells a single click, a double click and a long press apart.
#pragma once

#include <cstdint>

#include "gfx/draw/rect.h"

class CGump;

// Blits frame 0 of the gump at its screen place when it is visible and meets the clip; the
// gump's children are not drawn.
void DrawControlBuffer(CGump& gump, const Rect& clip);
// Inside frame 0's width and height (no visibility test).
bool HitTestControlBuffer(const CGump& gump, int32_t x, int32_t y);
// Only the non-zero pixels of frame 0.
bool HitTestOpaqueBuffer(const CGump& gump, int32_t x, int32_t y);
// Releases the mouse capture, then gives the parent the right release at the same point.
void ReleaseAndForwardRButtonUp(CGump& gump, int32_t x, int32_t y);

// A press in a window's click timing: the second click of a double click while the first one
// is pending (state 1 becomes 2), else a first click (state 1) timed from now.
void NoteClickPress(int32_t& clickState, uint32_t& firstClickTick);
// Whether a pending first click (state 1) has outlasted the system double-click time; it is
// dropped then (state 0).
bool DropExpiredClick(int32_t& clickState, uint32_t firstClickTick);

// Click timing against the system double-click time. A press counts as the second click of a
// double click while the first one is pending; a first click not followed in time is dropped,
// and a press still held by then becomes a long press, as does one moved more than 4 pixels.
struct ClickTracker {
    int32_t longPress = 0;
    int32_t held = 0;
    uint32_t firstClickTick = 0;
    int32_t clickState = 0;  // 0 none, 1 first click pending, 2 second click seen
    // Where the last press was, on the screen.
    int32_t pressX = 0;
    int32_t pressY = 0;

    void Press();
    // Every hover tick.
    void UpdateTimer();
    // The pointer at a screen point while the button is held: past 4 pixels from the press in
    // either direction, the press becomes a drag and the pending clicks are dropped.
    void NoteMove(int32_t screenX, int32_t screenY);
    bool IsDoubleClick() const { return clickState == 2; }
};

// The press of a window that tracks clicks: it rises, remembers the press point in its drag
// anchor and starts the click timing.
void PressAndTrackClick(CGump& gump, ClickTracker& clicks, int32_t x, int32_t y);
