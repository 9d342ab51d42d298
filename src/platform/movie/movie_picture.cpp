/*
 * Clips a picture against its target once, then packs just the pixels that remain, so the inner
 * loops need no general bounds checks. CopyMoviePicture rejects empty input and turns the format
 * and the scale into template arguments, which keeps both choices out of the per-pixel work.
 * CopyRows asks InsideRange for the visible columns and rows and writes them; for a doubled
 * picture it packs one line of each block row and copies it to the other.
 */
#include "platform/movie/movie_picture.h"

#include <algorithm>
#include <cstring>

namespace platform {

uint16_t PackMoviePixel(uint32_t xrgb, PixelFormat16 format) {
    // Low bits are dropped, not rounded. 0x00FF8040 gives 31, 32, 8 in 5-6-5, packed as 0xFC08,
    // and 31, 16, 8 in 5-5-5, packed as 0x7E08.
    const uint32_t r = (xrgb >> 19) & 0x1F;
    const uint32_t b = (xrgb >> 3) & 0x1F;
    if (format == PixelFormat16::Rgb565) {
        return static_cast<uint16_t>(r << 11 | ((xrgb >> 10) & 0x3F) << 5 | b);
    }
    return static_cast<uint16_t>(r << 10 | ((xrgb >> 11) & 0x1F) << 5 | b);
}

namespace {

// The picture's pixels whose blocks reach into [0, limit) from `origin`: a half-open range.
template <int kScale>
void InsideRange(int64_t origin, int64_t size, int64_t limit, int64_t& from, int64_t& to) {
    // Rounding down keeps a block cut by the near edge: origin -3 at scale 2 starts at pixel 1,
    // which covers -1 and 0.
    from = origin >= 0 ? 0 : std::min<int64_t>(-origin / kScale, size);
    // Rounding up keeps one cut by the far edge: with limit 10 and origin -3 the end is 7, as
    // pixel 6 covers 9 and 10. The clamp makes the range empty when the picture lies wholly
    // outside.
    to = std::clamp<int64_t>((limit - origin + kScale - 1) / kScale, from, size);
}

template <PixelFormat16 kFormat, int kScale>
void CopyRows(const MoviePicture& picture, const MovieTarget& target) {
    // The target's pitch is in bytes, unlike the picture's, which is in pixels.
    const int64_t targetWidth = target.pitch / 2;
    const int64_t x0 = target.x, y0 = target.y;
    int64_t colFrom, colTo, rowFrom, rowTo;
    InsideRange<kScale>(x0, picture.width, targetWidth, colFrom, colTo);
    InsideRange<kScale>(y0, picture.height, target.height, rowFrom, rowTo);
    // Without this return, right - left below could be negative and become a huge memcpy size.
    // Empty rows need no test, since the loop then does not run.
    if (colFrom >= colTo) {
        return;
    }
    // The target columns written: blocks cut by an edge keep only their inside half.
    const int64_t left = std::max<int64_t>(x0 + colFrom * kScale, 0);
    const int64_t right = std::min<int64_t>(x0 + colTo * kScale, targetWidth);
    for (int64_t row = rowFrom; row < rowTo; ++row) {
        const uint32_t* src = picture.pixels + row * picture.pitch;
        const int64_t firstLine = y0 + row * kScale;
        // The first of the block's lines inside the target is packed; the other is its copy.
        const int64_t line = std::max<int64_t>(firstLine, 0);
        uint16_t* dst = target.pixels + line * targetWidth;
        if constexpr (kScale == 1) {
            for (int64_t col = colFrom; col < colTo; ++col) {
                dst[x0 + col] = PackMoviePixel(src[col], kFormat);
            }
        } else {
            int64_t col = colFrom;
            if (x0 + col * 2 < 0) {
                dst[0] = PackMoviePixel(src[col++], kFormat);  // the right half of a cut block
            }
            // The last block is left out when its right half falls outside: x0 -3, colTo 7 and
            // width 10 end at 11, so pixels up to 5 are written whole and pixel 6 fills column 9
            // alone.
            const int64_t whole = colTo - (x0 + colTo * 2 > targetWidth ? 1 : 0);
            for (; col < whole; ++col) {
                const uint16_t p = PackMoviePixel(src[col], kFormat);
                dst[x0 + col * 2] = p;
                dst[x0 + col * 2 + 1] = p;
            }
            if (col < colTo) {
                dst[x0 + col * 2] = PackMoviePixel(src[col], kFormat);  // its left half
            }
            // A block cut at the top has just its lower line inside, already packed; one cut at
            // the bottom has no second line. Copying from left to right leaves the target beside
            // the picture untouched.
            if (line == firstLine && line + 1 < target.height) {
                std::memcpy(dst + targetWidth + left, dst + left,
                            static_cast<size_t>(right - left) * 2);
            }
        }
    }
}

template <PixelFormat16 kFormat>
void CopyInFormat(const MoviePicture& picture, const MovieTarget& target, bool doubled) {
    if (doubled) {
        CopyRows<kFormat, 2>(picture, target);
    } else {
        CopyRows<kFormat, 1>(picture, target);
    }
}

}  // namespace

void CopyMoviePicture(const MoviePicture& picture, const MovieTarget& target, bool doubled,
                      PixelFormat16 format) {
    if (!picture.pixels || !target.pixels || picture.width <= 0 || picture.height <= 0 ||
        target.pitch < 2 || target.height <= 0) {
        return;
    }
    if (format == PixelFormat16::Rgb565) {
        CopyInFormat<PixelFormat16::Rgb565>(picture, target, doubled);
    } else {
        CopyInFormat<PixelFormat16::Rgb555>(picture, target, doubled);
    }
}

}  // namespace platform
