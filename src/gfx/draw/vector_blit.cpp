#include "gfx/draw/vector_blit.h"

#include <cstring>
#include <utility>

#include "gfx/draw/land_rows.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QM_X86_BLITS 1
#else
#define QM_X86_BLITS 0
#endif

namespace {

BlitFormsForTesting g_forms = BlitFormsForTesting::Widest;

#if QM_X86_BLITS

#define QM_AVX512 __attribute__((target("avx512f,avx512bw,avx512vl,bmi2")))

bool HasAvx512Bw() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("bmi2");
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
        piece(d, s, static_cast<__mmask16>(_bzhi_u32(0xFFFF, static_cast<unsigned>(n))));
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

// Operations that read the destination, in 8-pixel vectors of the compiler's own vector types
// (SSE2 on x86-64, NEON elsewhere). A run's loads stay inside the run: its last 8 pixels are one
// vector that may overlap the one before, computed before anything of the run is stored, so
// that every pixel comes out of its own original source and destination; runs of fewer than
// 8 pixels use two overlapping 4-pixel vectors the same way, and of fewer than 4 the plain loop.
// No load reaches a place stored just before (the next run starts after this one ends), so no
// load waits for a store.
using V8 = uint16_t __attribute__((vector_size(16)));
using V4 = uint16_t __attribute__((vector_size(8)));

template <class V>
V Load(const uint16_t* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class V>
void Store(uint16_t* p, V v) {
    std::memcpy(p, &v, sizeof v);
}

// All lanes set where the source pixel is 0.
template <class V>
V Transparent(V s) {
    return reinterpret_cast<V>(s == 0);
}
template <class V>
V WhereOpaque(V s, V v, V d) {
    const V keep = Transparent(s);
    return (v & ~keep) | (d & keep);
}
template <class V>
V Blend75(V c, V d) {
    const V q = ((d & kQuarterMask) + (c & kQuarterMask)) >> 1;
    return ((q + (c & kHalfMask)) >> 1) | 1;
}

struct TransparentCopy {
    template <class V>
    V operator()(V s, V d) const {
        return WhereOpaque(s, s, d);
    }
    void operator()(uint16_t* d, const uint16_t* s, int n) const { CopyPixelsTransparent(d, s, n); }
};
struct Blend75Of {
    template <class V>
    V operator()(V s, V d) const {
        return Blend75(s, d);
    }
    void operator()(uint16_t* d, const uint16_t* s, int n) const { BlendPixels75(d, s, n); }
};
struct Blend25Of {
    template <class V>
    V operator()(V s, V d) const {
        return Blend75(d, s);
    }
    void operator()(uint16_t* d, const uint16_t* s, int n) const { BlendPixels25(d, s, n); }
};
struct Translucent {
    template <class V>
    V operator()(V s, V d) const {
        return WhereOpaque(s, Blend75(s, d), d);
    }
    void operator()(uint16_t* d, const uint16_t* s, int n) const { TranslucentPixels(d, s, n); }
};
struct BlendHalf {
    template <class V>
    V operator()(V s, V d) const {
        return WhereOpaque(s, (((d & kHalfMask) + (s & kHalfMask)) >> 1) | 1, d);
    }
    void operator()(uint16_t* d, const uint16_t* s, int n) const { BlendPixelsHalf(d, s, n); }
};

template <class Op>
struct OverlappedRun {
    Op op;
    void operator()(uint16_t* d, const uint16_t* s, int n) const {
        if (n >= 8) {
            const V8 tail = op(Load<V8>(s + n - 8), Load<V8>(d + n - 8));
            for (int i = 0; i + 8 < n; i += 8)
                Store(d + i, op(Load<V8>(s + i), Load<V8>(d + i)));
            Store(d + n - 8, tail);
        } else if (n >= 4) {
            const V4 head = op(Load<V4>(s), Load<V4>(d));
            const V4 tail = op(Load<V4>(s + n - 4), Load<V4>(d + n - 4));
            Store(d, head);
            Store(d + n - 4, tail);
        } else {
            op(d, s, n);
        }
    }
};

template <class Op>
__attribute__((flatten)) void BlitOverlapped(const art_detail::StaticImage& img,
                                             const art_detail::BlitWindow& w) {
    // Each of these operations writes a pixel from its own source and destination alone.
    art_detail::BlitRunsAnyOrder(img, w, OverlappedRun<Op>{});
}

bool BlitPortable(PixelOp op, const art_detail::StaticImage& img,
                  const art_detail::BlitWindow& window) {
    switch (op) {
        case PixelOp::CopyPixelsTransparent:
            BlitOverlapped<TransparentCopy>(img, window);
            return true;
        case PixelOp::BlendPixels75:
            BlitOverlapped<Blend75Of>(img, window);
            return true;
        case PixelOp::BlendPixels25:
            BlitOverlapped<Blend25Of>(img, window);
            return true;
        case PixelOp::TranslucentPixels:
            BlitOverlapped<Translucent>(img, window);
            return true;
        case PixelOp::BlendPixelsHalf:
            BlitOverlapped<BlendHalf>(img, window);
            return true;
        default:
            return false;
    }
}

// A whole diamond, rows 0..42 (row 43 is empty), each row copied with its width known at
// compile time: a few register moves per row, every load of a row before its stores as in
// CopyPixels, and no branch on the width.
template <size_t... Row>
[[gnu::always_inline]] inline void CopyLandRows(uint16_t* target, ptrdiff_t line, ptrdiff_t pitch,
                                                const uint16_t* pixels,
                                                std::index_sequence<Row...>) {
    auto copyRow = [&]<size_t R>() __attribute__((always_inline)) {
        constexpr LandArtRow r = art_detail::kLandRows[R];
        constexpr size_t bytes = 2 * static_cast<size_t>(r.width);
        unsigned char held[bytes];
        std::memcpy(held, pixels + r.sourceOffset, bytes);
        std::memcpy(target + (line + static_cast<ptrdiff_t>(R) * pitch + r.start), held, bytes);
    };
    (copyRow.template operator()<Row>(), ...);
}

void CopyLandTilePortable(uint16_t* target, ptrdiff_t line, ptrdiff_t pitch,
                          const uint16_t* pixels) {
    CopyLandRows(target, line, pitch, pixels, std::make_index_sequence<kLandArtSize - 1>());
}

#if QM_X86_BLITS
// The same in 32-byte moves: half the moves of a row.
__attribute__((target("avx2"))) void CopyLandTileAvx2(uint16_t* target, ptrdiff_t line,
                                                      ptrdiff_t pitch, const uint16_t* pixels) {
    CopyLandRows(target, line, pitch, pixels, std::make_index_sequence<kLandArtSize - 1>());
}

bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif

}  // namespace

bool BlitRunsVector(PixelOp op, const art_detail::StaticImage& img,
                    const art_detail::BlitWindow& window) {
    if (g_forms == BlitFormsForTesting::Plain)
        return false;
#if QM_X86_BLITS
    if (g_forms == BlitFormsForTesting::Widest && HasAvx512Bw()) {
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
                break;
        }
    }
#endif
    return BlitPortable(op, img, window);
}

bool CopyWholeLandTileVector(uint16_t* target, ptrdiff_t line, ptrdiff_t pitch,
                             const uint16_t* pixels) {
    if (g_forms == BlitFormsForTesting::Plain)
        return false;
#if QM_X86_BLITS
    if (g_forms == BlitFormsForTesting::Widest && HasAvx2()) {
        CopyLandTileAvx2(target, line, pitch, pixels);
        return true;
    }
#endif
    CopyLandTilePortable(target, line, pitch, pixels);
    return true;
}

void PinBlitFormsForTesting(BlitFormsForTesting forms) {
    g_forms = forms;
}
