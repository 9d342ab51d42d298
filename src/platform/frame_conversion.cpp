/*
 * Turns a circular 16-bit frame into rows of 32-bit pixels. ConvertFrameToXrgb brings the start
 * index into range and picks the pixel format and the AVX2 or plain form once per frame, as
 * template arguments, so the inner loops carry no such choice. ConvertFrame then cuts the rows
 * into contiguous runs, and both run converters must give the same result as PixelToXrgb.
 */
#include <algorithm>

#include "platform/display.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QM_FRAME_AVX2 1
#else
#define QM_FRAME_AVX2 0
#endif

namespace platform {

// Shifting left and refilling the low bits from the top ones maps 0 to 0 and the maximum to 255.
// As 5-6-5, 0x1234 splits into 2, 17 and 20, which widen to 16, 69 and 165, giving 0x1045A5.
uint32_t PixelToXrgb(uint16_t p, PixelFormat16 format) {
    uint32_t r, g, b;
    if (format == PixelFormat16::Rgb565) {
        r = (p >> 11) & 31;
        g = (p >> 5) & 63;
        b = p & 31;
        g = (g << 2) | (g >> 4);
    } else {
        r = (p >> 10) & 31;
        g = (p >> 5) & 31;
        b = p & 31;
        g = (g << 3) | (g >> 2);
    }
    r = (r << 3) | (r >> 2);
    b = (b << 3) | (b >> 2);
    return (r << 16) | (g << 8) | b;
}

namespace {

template <PixelFormat16 F>
void ConvertRun(const uint16_t* src, uint32_t* dst, int32_t n) {
    for (int32_t i = 0; i < n; ++i)
        dst[i] = PixelToXrgb(src[i], F);
}

#if QM_FRAME_AVX2
// Sixteen pixels at a time: the channels are widened in 16-bit lanes, then green-blue and red
// are interleaved into 32-bit pixels.
template <PixelFormat16 F>
__attribute__((target("avx2"))) void ConvertRunAvx2(const uint16_t* src, uint32_t* dst, int32_t n) {
    const __m256i five = _mm256_set1_epi16(31);
    int32_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        __m256i r, g;
        if constexpr (F == PixelFormat16::Rgb565) {
            // Red needs no mask here: the logical shift by 11 leaves just its five bits in the
            // lane.
            r = _mm256_srli_epi16(p, 11);
            g = _mm256_and_si256(_mm256_srli_epi16(p, 5), _mm256_set1_epi16(63));
            g = _mm256_or_si256(_mm256_slli_epi16(g, 2), _mm256_srli_epi16(g, 4));
        } else {
            r = _mm256_and_si256(_mm256_srli_epi16(p, 10), five);
            g = _mm256_and_si256(_mm256_srli_epi16(p, 5), five);
            g = _mm256_or_si256(_mm256_slli_epi16(g, 3), _mm256_srli_epi16(g, 2));
        }
        __m256i b = _mm256_and_si256(p, five);
        r = _mm256_or_si256(_mm256_slli_epi16(r, 3), _mm256_srli_epi16(r, 2));
        b = _mm256_or_si256(_mm256_slli_epi16(b, 3), _mm256_srli_epi16(b, 2));
        // Green fills the high byte and blue the low one; pairing each lane with red as the upper
        // half then gives 0x00RRGGBB.
        const __m256i greenBlue = _mm256_or_si256(_mm256_slli_epi16(g, 8), b);
        // Within each 128-bit lane: pixels 0-3 and 4-7 of that lane.
        const __m256i low = _mm256_unpacklo_epi16(greenBlue, r);
        const __m256i high = _mm256_unpackhi_epi16(greenBlue, r);
        // The unpacks leave pixels 0-3 and 8-11 in low, 4-7 and 12-15 in high. Selector 0x20 joins
        // the lower halves into pixels 0-7, and 0x31 the upper halves into 8-15.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_permute2x128_si256(low, high, 0x20));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8),
                            _mm256_permute2x128_si256(low, high, 0x31));
    }
    // The last 0 to 15 pixels go through the plain form, so nothing is read or written past the
    // run.
    ConvertRun<F>(src + i, dst + i, n - i);
}

bool DetectAvx2() {
    // This runs during static initialisation, possibly before the compiler's own CPU probe.
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
const bool kHasAvx2 = DetectAvx2();
#else
constexpr bool kHasAvx2 = false;
#endif

bool g_plainConversion = false;

template <PixelFormat16 F, bool Avx2>
void ConvertFrame(const Frame16& frame, uint32_t* out, int32_t outPitch) {
    const int32_t w = frame.width;
    const int64_t total = int64_t{w} * frame.height;
    int64_t from = frame.start;
    // Rows of the frame are cut where the circular buffer wraps; each piece is one plain run.
    for (int32_t y = 0; y < frame.height; ++y) {
        uint32_t* row = out + int64_t{y} * outPitch;
        int32_t done = 0;
        while (done < w) {
            // For a 4x2 frame starting at 6, row 0 takes pixels 6-7, wraps, and takes 0-1; row 1
            // takes 2-5 in one run.
            int32_t n = static_cast<int32_t>(std::min<int64_t>(w - done, total - from));
#if QM_FRAME_AVX2
            if constexpr (Avx2) {
                ConvertRunAvx2<F>(frame.pixels + from, row + done, n);
            } else {
                ConvertRun<F>(frame.pixels + from, row + done, n);
            }
#else
            ConvertRun<F>(frame.pixels + from, row + done, n);
#endif
            done += n;
            from += n;
            if (from == total)
                from = 0;
        }
    }
}

}  // namespace

void ConvertFrameToXrgb(const Frame16& frame, uint32_t* out, int32_t outPitch) {
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0)
        return;
    Frame16 f = frame;
    int64_t total = int64_t{f.width} * f.height;
    // The remainder of a negative number is negative in C++, hence the second step: with 8 pixels,
    // -1 becomes 7 and 8 becomes 0. ConvertFrame relies on a start below the total, or its runs
    // would not be positive.
    f.start = static_cast<int32_t>(((f.start % total) + total) % total);
    const bool avx2 = kHasAvx2 && !g_plainConversion;
    if (f.format == PixelFormat16::Rgb565) {
        avx2 ? ConvertFrame<PixelFormat16::Rgb565, true>(f, out, outPitch)
             : ConvertFrame<PixelFormat16::Rgb565, false>(f, out, outPitch);
    } else {
        avx2 ? ConvertFrame<PixelFormat16::Rgb555, true>(f, out, outPitch)
             : ConvertFrame<PixelFormat16::Rgb555, false>(f, out, outPitch);
    }
}

void UsePlainFrameConversionForTesting(bool plain) {
    g_plainConversion = plain;
}

}  // namespace platform
