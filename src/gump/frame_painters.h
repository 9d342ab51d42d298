// Painters of window frames into a gump's pixel buffer: nine-part frames from consecutive arts.
#pragma once

#include <cstdint>

struct GumpFrame;

// The nine arts firstArt .. firstArt + 8 over the whole frame; with decorations the edges get
// their ornaments.
void PaintGumpFrame9(int32_t firstArt, GumpFrame& frame, bool decorations);

struct GumpFrameRect {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t artBase = 0;
    GumpFrame* frame = nullptr;
    int32_t flag = 0;
};
// A resizable frame from arts artBase .. artBase + 8 over the rectangle of the frame.
void PaintGumpFrame(const GumpFrameRect& rect);
