#include "gfx/draw/vector_blit.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QM_VECTOR_BLITS 1
#else
#define QM_VECTOR_BLITS 0
#endif

namespace {

bool g_pinPlain = false;

#if QM_VECTOR_BLITS

#define QM_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))

bool HasAvx512Bw() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl");
    }();
    return has;
}

// The operations are function objects rather than lambdas, so that each carries the target of
// the instructions it uses; the flattened blit inlines them and the walk into one loop.

// A run in steps of 32 pixels, the last step masked to what is left (n is at least 1).
template <class Piece>
struct RunOf {
    Piece piece;
    QM_AVX512 void operator()(uint16_t* d, const uint16_t* s, int n) const {
        for (; n > 16; n -= 16, d += 16, s += 16)
            piece(d, s, __mmask16{0xFFFF});
        piece(d, s, static_cast<__mmask16>(0xFFFFu >> (16 - n)));
    }
};

template <class Piece>
QM_AVX512 __attribute__((flatten)) void Blit(const art_detail::StaticImage& img,
                                             const art_detail::BlitWindow& w, const Piece& piece) {
    // Each of these operations writes a pixel from its own source and destination alone.
    art_detail::BlitRunsAnyOrder(img, w, RunOf<Piece>{piece});
}

struct CopyPiece {
    QM_AVX512 void operator()(uint16_t* d, const uint16_t* s, __mmask16 m) const {
        _mm256_mask_storeu_epi16(d, m, _mm256_maskz_loadu_epi16(m, s));
    }
};

struct TransparentPiece {
    QM_AVX512 void operator()(uint16_t* d, const uint16_t* s, __mmask16 m) const {
        const __m256i v = _mm256_maskz_loadu_epi16(m, s);
        _mm256_mask_storeu_epi16(d, _mm256_test_epi16_mask(v, v), v);
    }
};

// The hue record's 32 colours fill one register; a pixel's red field picks its word.
struct HuePiece {
    __m256i low;
    __m256i high;
    __m256i fieldMask;
    QM_AVX512 void operator()(uint16_t* d, const uint16_t* s, __mmask16 m) const {
        const __m256i v = _mm256_maskz_loadu_epi16(m, s);
        const __m256i red = _mm256_and_si256(_mm256_srli_epi16(v, 10), fieldMask);
        _mm256_mask_storeu_epi16(d, m, _mm256_permutex2var_epi16(low, red, high));
    }
};

QM_AVX512 void BlitHue(const art_detail::StaticImage& img, const art_detail::BlitWindow& w) {
    Blit(img, w,
         HuePiece{_mm256_loadu_si256(reinterpret_cast<const __m256i*>(
                      pixel_ops_detail::CurrentHueEntry().colours)),
                  _mm256_loadu_si256(reinterpret_cast<const __m256i*>(
                      pixel_ops_detail::CurrentHueEntry().colours + 16)),
                  _mm256_set1_epi16(31)});
}

#endif

}  // namespace

bool BlitRunsVector(PixelOp op, const art_detail::StaticImage& img,
                    const art_detail::BlitWindow& window) {
#if QM_VECTOR_BLITS
    if (g_pinPlain || !HasAvx512Bw())
        return false;
    switch (op) {
        case PixelOp::CopyPixels:
            Blit(img, window, CopyPiece{});
            return true;
        case PixelOp::CopyPixelsTransparent:
            Blit(img, window, TransparentPiece{});
            return true;
        case PixelOp::HuePixels:
            BlitHue(img, window);
            return true;
        default:
            return false;
    }
#else
    (void)op;
    (void)img;
    (void)window;
    return false;
#endif
}

void PinPlainBlitsForTesting(bool pin) {
    g_pinPlain = pin;
}
