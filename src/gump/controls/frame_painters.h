// Painters that fill a gump's pixel buffer from small gump arts, once, when the window is built:
// a tiled art, a nine-part frame of consecutive arts with optional random ornaments on its
// edges, a three-part bar and the lightened bar of a selected list row.
// Every piece is clipped to the buffer; pixel 0 of an art is left out unless said otherwise.
#pragma once

#include <cstdint>

struct GumpFrame;

// Tiles the art over the whole buffer from (0, 0) in steps of its size.
void TileGumpArt(int32_t art, GumpFrame& buffer);
// Tiles the art from (x, y) over the rectangle {x, y, x + w, y + h}; with stipple only every
// other pixel is copied.
void TileGumpArtRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t art, GumpFrame& buffer,
                     bool stipple);

// The nine arts first .. first + 8 (top-left, top, top-right, left, centre, right, bottom-left,
// bottom, bottom-right) over the whole buffer. Without a top art only the corner is painted.
// Unless noOrnaments is set, the art pairs first + 11 .. first + 18 are placed opaque at random
// points along the top, left, right and bottom edges.
void PaintGumpFrame9(int32_t first, GumpFrame& buffer, bool noOrnaments);

// The same frame inside a rectangle of the buffer.
struct GumpFrameRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t artBase = 0;
    GumpFrame* frame = nullptr;
    bool noOrnaments = false;
};
void PaintGumpFrame(const GumpFrameRect& rect);

// first at the left, first + 1 tiled, first + 2 at the right edge; nothing unless all three
// arts have widths.
void DrawThreePartBar(int32_t first, GumpFrame& buffer);

// Blends `length` pixels from (x, y), for the height of art first, half way toward white: the
// first columns where art first is opaque, then every pixel, then where art first + 1 is opaque.
void LightenBarArt(int32_t x, int32_t y, int32_t length, int32_t first, GumpFrame& buffer);
