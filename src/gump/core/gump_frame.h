// The gump frame. The back buffer holds only the world: every frame the pixels under each
// top-level gump are saved, the gumps are drawn back to front, the frame is presented, and the
// saved pixels are put back in reverse order, so moving or closing a window never needs a
// redraw of the world. The back buffer is circular (view pixel (x, y) lives at index
// (start + y * W + x) mod (W * H)), so a rectangle that crosses the wrap point is composited in
// pieces. Also here: the per-tick gump update, the refresh of gumps that hang over world
// objects, the screen set-up with the game-area offset, and the nine-patch row blit.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/pixel_ops.h"
#include "gfx/draw/rect.h"

class CGump;

// Composites the gump layer over `rect` of the back buffer; with present set, presents the frame
// and restores the saved pixels. Called with the whole back buffer once per frame.
void RenderGumps(const Rect& rect, bool present);
// Status bars re-render from their mobiles, the target status bar refreshes, and the frame is
// presented; nothing while presentation is suppressed.
void PresentGumpFrame(const Rect& rect);

// The per-tick update: expired overhead texts go, the radar rebuilds and blinks, every top-level
// gump updates, damage numbers follow their mobiles, and the object handles follow Ctrl+Shift.
void UpdateGumps();
// Deletes the overhead texts (and item-info popups) whose lifetime has passed.
void ExpireTimedGumps();
// Places overhead texts, damage numbers and name labels over their objects again.
void RefreshAttachedGumps();

// (Re)builds the screen set-up after the back buffer or the window changed size: the back
// buffer is rebuilt, presentation allowed, and the game area kept inside the back buffer.
void ResetScreenDC();
// The game view's top-left corner in the back buffer; gumps that use the screen offset add it.
int32_t GetGameAreaOffsetX();
int32_t GetGameAreaOffsetY();
void SetGameAreaOffset(int32_t x, int32_t y);

// Copies `rows` rows of `count` pixels with pixel 0 transparent, stepping each pointer by its
// own row step in pixels.
void BlitRowsColorKey(int32_t rows, int32_t count, uint16_t* destination, const uint16_t* source,
                      int32_t destinationStep, int32_t sourceStep);

// Inside a composite piece: blits `rows` (w x h pixels, `pitch` apart) with its top-left at
// screen point (sx, sy), clipped to `clip`, through the operation.
void BlitToBackBuffer(PixelOperation op, const uint16_t* rows, int32_t pitch, int32_t w, int32_t h,
                      int32_t sx, int32_t sy, const Rect& clip);
// Inside a composite piece: gump art `gumpId` with its top-left at screen point (sx, sy).
void DrawGumpArtToBackBuffer(PixelOperation op, uint32_t gumpId, int32_t sx, int32_t sy,
                             const Rect& clip);
// Inside a composite piece: a run-length static art with its top-left at screen point (sx, sy).
void BlitArtToBackBuffer(PixelOperation op, std::span<const uint8_t> art, int32_t sx, int32_t sy,
                         const Rect& clip);

namespace gump_frame_detail {
// Inside a composite piece: the back-buffer (and save-buffer) index of screen pixel (0, 0). A
// piece never crosses the wrap point, so every pixel of it is at index offset + y * W + x.
int64_t PieceOffset();
}  // namespace gump_frame_detail
