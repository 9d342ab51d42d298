// Gump art: the interface pictures of "gumpart.mul". An image is a row table (height i32
// offsets in 4-byte units) and rows of u32 runs {u16 colour, u16 count}; the index extra holds
// (width << 16) | height. Rows decode into a 1024-pixel scratch row and go to a pixel operation
// as one span. Every walk is bounded by the entry; wider images and over-long rows are cut at
// 1024 pixels and at the width. The same clipping serves plain 16-bit pictures.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/draw/pixel_ops.h"
#include "gfx/draw/rect.h"

inline constexpr int kGumpScratchPixels = 1024;

// One gump-art entry: its bytes and the index extra. Absent when it has no bytes.
struct GumpArtImage {
    std::span<const uint8_t> data;
    uint32_t extra = 0;

    bool IsPresent() const { return !data.empty(); }
    int32_t Width() const { return IsPresent() ? static_cast<int32_t>(extra >> 16) : 0; }
    int32_t Height() const { return IsPresent() ? static_cast<int32_t>(extra & 0xFFFF) : 0; }
};

// The gump-art entry of an id through the entry fetcher; absent when the files hold none.
GumpArtImage GetGumpArtImage(uint32_t gumpId);
// Width and height from the index; both 0 for an absent image.
void GetGumpSize(uint32_t gumpId, int32_t& width, int32_t& height);
// Either of the two alone.
int32_t GumpArtWidth(int32_t gumpId);
int32_t GumpArtHeight(int32_t gumpId);

// A 16-bit destination whose pitch is its width.
struct PixelBuffer {
    uint16_t* pixels;
    int32_t width;
    int32_t height;
};

// Draws the image with its top-left at (x, y), clipped to the destination; in 5-6-5 mode every
// written pixel whose source is not 0 is converted.
void DrawGump(PixelOperation op, const GumpArtImage& image, int32_t x, int32_t y, PixelBuffer dst);
// The same, clipped to the rectangle as well (the rectangle is first cut to the destination).
void DrawGumpClipped(PixelOperation op, const GumpArtImage& image, const Rect& clip, int32_t x,
                     int32_t y, PixelBuffer dst);
// Turned by orientation 0..3: 1 a quarter turn counter-clockwise (top edge to the left), 2 a
// half turn, 3 a quarter turn clockwise. Every pixel of a turned image is one operation call and
// nothing outside the clip is written. Non-zero colours carry bit 15 in a 5-5-5 back buffer;
// in 5-6-5 mode, where bit 15 is red, they are converted instead.
void DrawGumpRotated(PixelOperation op, const GumpArtImage& image, const Rect& clip, int32_t x,
                     int32_t y, PixelBuffer dst, int orientation);

// A plain picture of width * height pixels, rows one after another; too few pixels draw nothing.
struct PixelPicture {
    std::span<const uint16_t> pixels;
    int32_t width;
    int32_t height;
};

// Clipped to all four edges of the destination.
void BlitRows(PixelOperation op, const PixelPicture& src, int32_t x, int32_t y, PixelBuffer dst);
void BlitBufferClipped(PixelOperation op, const PixelPicture& src, const Rect& clip, int32_t x,
                       int32_t y, PixelBuffer dst);
void BlitBufferRotated(PixelOperation op, const PixelPicture& src, const Rect& clip, int32_t x,
                       int32_t y, PixelBuffer dst, int orientation);

// The image's colour at (x, y) in the back buffer's format; 0 when transparent, outside the
// image or absent.
uint16_t GumpPixelHit(const GumpArtImage& image, int32_t x, int32_t y);

// The same by gump id. The turned form reads the index directly and draws nothing for id 0.
void DrawGump(PixelOperation op, uint32_t gumpId, int32_t x, int32_t y, PixelBuffer dst);
void DrawGumpClipped(PixelOperation op, uint32_t gumpId, const Rect& clip, int32_t x, int32_t y,
                     PixelBuffer dst);
void DrawGumpRotated(PixelOperation op, uint32_t gumpId, const Rect& clip, int32_t x, int32_t y,
                     PixelBuffer dst, int orientation);
uint16_t GumpPixelHit(uint32_t gumpId, int32_t x, int32_t y);
