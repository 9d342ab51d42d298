// Whether a tick's frame has to be composed again: the world view drew, a window was opened,
// moved, closed, reordered or switched its frame, input or a packet came (either may change what
// any window shows), or a window raised the change mark because it will draw differently. A
// frame is skipped only while every shown window is steady (its picture changes through these
// alone); any other window on the screen has the frame composed on every tick, as it always was.
#pragma once

#include <cstdint>

// The change mark: the next frame is composed. Any thread.
void NoteGumpChange();
// Input from the player: the next frame is composed, and so is every frame for a while after
// it, since windows time their single clicks from the press.
void NoteInputChange();

// Whether the frame of this tick must be composed and presented; when it says yes, what it
// looked at counts as shown, so the next call compares against it.
bool IsFrameComposeDue();

// Whether a tooltip waits under the resting mouse or shows: each frame moves it on.
bool IsToolTipPending();

// Every frame composed whether anything changed or not (the plain path, for comparisons).
void SetComposeEveryFrame(bool on);
// Back to start-up: the first frame is composed.
void ResetFrameChanges();
