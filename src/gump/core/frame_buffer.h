// A pre-rendered picture of a gump: width x height 16-bit pixels in the back buffer's format
// (0 transparent), rows `pitch` pixels apart. Drawing and hit testing both step the frame's own
// pitch, so the two always read the same pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The longest side of a frame sized from data: a gump-art index entry may state up to 65535 x
// 65535 whatever its pixels hold, and no window needs more than this.
inline constexpr int32_t kMaxGumpFrameSide = 2048;

// The size of a frame that holds gump art `gumpId`: the index entry's size with each side cut
// to kMaxGumpFrameSide; 0 x 0 for an absent art.
void GetGumpFrameSize(uint32_t gumpId, int32_t& w, int32_t& h);

struct GumpFrame {
    uint16_t width = 0;
    uint16_t height = 0;
    int32_t pitch = 0;
    std::vector<uint16_t> pixels;

    bool HasPixels() const { return !pixels.empty(); }
    // Width x height cleared pixels, rows max(pitch, width) apart; sizes outside 0..65535 give
    // a frame without pixels.
    void Allocate(int32_t w, int32_t h, int32_t rowPitch = 0);
    void Clear();
    uint16_t* Row(int32_t y) { return pixels.data() + static_cast<size_t>(y) * pitch; }
    const uint16_t* Row(int32_t y) const { return pixels.data() + static_cast<size_t>(y) * pitch; }
    // The pixel at (x, y); 0 outside the frame or without pixels.
    uint16_t PixelAt(int32_t x, int32_t y) const;
};
