// Drawing helpers the target windows share: gump art drawn into a window's frame, hued or not
// and clipped, and the health ratio their bars show.
#pragma once

#include <cstdint>

#include "gfx/draw/rect.h"
#include "gump/core/frame_buffer.h"

class CItem;

// Current over maximum when the maximum is at least the current and not 0, else 1.
double HealthRatio(int32_t current, int32_t maximum);
// Art at (x, y) into the frame with colour key, hued when the hue is a hue record (1-based);
// only inside the clip.
void DrawArtIntoFrame(GumpFrame& frame, uint32_t artId, int32_t x, int32_t y, int32_t hue,
                      const Rect& clip);
void DrawArtIntoFrame(GumpFrame& frame, uint32_t artId, int32_t x, int32_t y, int32_t hue);
// A mobile whose health-bar state of type 1 is on or whose status flags have 0x04.
bool IsPoisoned(const CItem* object);
// Moves a marker window centred on the object's screen anchor, dy pixels below it, clamped into
// the world view when there is one.
void PlaceFollowingWindow(class CGump* window, const CItem* object, int32_t dy);
// Releases the mouse capture when the window holds it.
void ReleaseCaptureOf(class CGump* window);
