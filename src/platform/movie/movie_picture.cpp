#include "platform/movie/movie_picture.h"

#include <algorithm>

namespace platform {

uint16_t PackMoviePixel(uint32_t xrgb, PixelFormat16 format) {
    const uint32_t r = (xrgb >> 19) & 0x1F;
    const uint32_t b = (xrgb >> 3) & 0x1F;
    if (format == PixelFormat16::Rgb565) {
        return static_cast<uint16_t>(r << 11 | ((xrgb >> 10) & 0x3F) << 5 | b);
    }
    return static_cast<uint16_t>(r << 10 | ((xrgb >> 11) & 0x1F) << 5 | b);
}

namespace {

template <PixelFormat16 kFormat, int kScale>
void CopyRows(const MoviePicture& picture, const MovieTarget& target) {
    const int64_t targetWidth = target.pitch / 2;
    // The picture's pixels whose blocks reach into the target, as a half-open range per axis.
    const auto firstInside = [](int64_t origin) {
        return origin >= 0 ? int64_t{0} : -origin / kScale;
    };
    const auto endInside = [](int64_t origin, int64_t size, int64_t limit) {
        return std::clamp<int64_t>((limit - origin + kScale - 1) / kScale, 0, size);
    };
    const int64_t x0 = target.x, y0 = target.y;
    const int64_t colFrom = firstInside(x0);
    const int64_t colTo = endInside(x0, picture.width, targetWidth);
    const int64_t rowFrom = firstInside(y0);
    const int64_t rowTo = endInside(y0, picture.height, target.height);
    for (int64_t row = rowFrom; row < rowTo; ++row) {
        const uint32_t* src = picture.pixels + row * picture.pitch;
        for (int copy = 0; copy < kScale; ++copy) {
            const int64_t dy = y0 + row * kScale + copy;
            if (dy < 0 || dy >= target.height) {
                continue;
            }
            uint16_t* dst = target.pixels + dy * targetWidth;
            for (int64_t col = colFrom; col < colTo; ++col) {
                const uint16_t p = PackMoviePixel(src[col], kFormat);
                const int64_t dx = x0 + col * kScale;
                if constexpr (kScale == 1) {
                    dst[dx] = p;
                } else {
                    // The block's left half may lie before the target, its right half after it.
                    if (dx >= 0) {
                        dst[dx] = p;
                    }
                    if (dx + 1 < targetWidth) {
                        dst[dx + 1] = p;
                    }
                }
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
