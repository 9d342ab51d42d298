/*
 * Sizes, clears and reads the 16-bit pixel buffers of gumps. A size that Allocate refuses leaves
 * an empty frame, and PixelAt answers 0 for every point of one.
 */
#include "gump/core/frame_buffer.h"

#include <algorithm>
#include <cstring>

#include "gfx/draw/gump_art.h"

void GetGumpFrameSize(uint32_t gumpId, int32_t& w, int32_t& h) {
    GetGumpSize(gumpId, w, h);
    w = std::min(w, kMaxGumpFrameSide);
    h = std::min(h, kMaxGumpFrameSide);
}

void GumpFrame::Allocate(int32_t w, int32_t h, int32_t rowPitch) {
    pixels.clear();
    if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF) {
        width = 0;
        height = 0;
        pitch = 0;
        return;
    }
    width = static_cast<uint16_t>(w);
    height = static_cast<uint16_t>(h);
    pitch = std::max(rowPitch, w);
    // The last row is stored at full pitch too: 10 x 4 pixels with a pitch of 16 take 64 entries,
    // not 58.
    pixels.assign(static_cast<size_t>(pitch) * static_cast<size_t>(h), 0);
}

void GumpFrame::Clear() {
    if (!pixels.empty()) {
        std::memset(pixels.data(), 0, pixels.size() * sizeof(pixels[0]));
    }
}

uint16_t GumpFrame::PixelAt(int32_t x, int32_t y) const {
    if (!HasPixels() || x < 0 || y < 0 || x >= width || y >= height) {
        return 0;
    }
    return Row(y)[x];
}
