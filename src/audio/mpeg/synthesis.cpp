#include "audio/mpeg/synthesis.h"

#include <algorithm>
#include <cmath>

#include "audio/mpeg/simd.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if QM_MPEG_AVX2
#include <immintrin.h>
#endif

#include "audio/mpeg/synthesis_window.h"

namespace mpeg {

namespace {

// Matrixed values keep the samples' 14 fraction bits: full-scale square waves and noise stay
// below 2.0 there (louder runs give up fraction bits as headroom), and the products' 28
// fraction bits come down to 16-bit output by 13.
// The window taps of one output add up to less than 2^16 in magnitude (44736), so a sum of
// 16-bit products never leaves 32 bits.
constexpr int kOutputShift = 13;

// Headroom never goes past the point where the sums need no shift at all.
constexpr int kMaxHeadroom = kOutputShift;

// Adding and removing 1.5 * 2^23 rounds a float of magnitude below 2^22 to the nearest integer,
// ties to even, under the default rounding mode.
inline float RoundEven(float v) {
    constexpr float kMagic = 12582912.0f;
    return (v + kMagic) - kMagic;
}

inline int16_t Saturate16(float v) {
    return static_cast<int16_t>(RoundEven(std::clamp(v, -32768.0f, 32767.0f)));
}

// The window for output j and pair t: tap 64t + j for the first half, 64t + 32 + j for the
// second; the float form is scaled to 16-bit output, the fixed form by 16384.
struct WindowTables {
    alignas(32) float first[8][32];
    alignas(32) float second[8][32];
    alignas(32) int16_t fixed[8][64];
    WindowTables() {
        const auto& d = SynthesisWindow();
        for (int t = 0; t < 8; ++t) {
            for (int j = 0; j < 32; ++j) {
                first[t][j] = static_cast<float>(d[64 * t + j] * 32768.0);
                second[t][j] = static_cast<float>(d[64 * t + 32 + j] * 32768.0);
                fixed[t][2 * j] = static_cast<int16_t>(std::lrint(d[64 * t + j] * 16384.0));
                fixed[t][2 * j + 1] =
                    static_cast<int16_t>(std::lrint(d[64 * t + 32 + j] * 16384.0));
            }
        }
    }
};

const WindowTables kTables;

#if QM_MPEG_AVX2
// The window sums of both filters eight outputs at a time.
QM_MPEG_AVX2_TARGET void FloatSumsAvx2(const float (*first)[32], const float (*second)[32],
                                       int slot, float* out) {
    __m256 acc[4];
    for (__m256& v : acc) {
        v = _mm256_setzero_ps();
    }
    for (int t = 0; t < 8; ++t) {
        int s = (slot + 2 * t) & 15;
        for (int q = 0; q < 4; ++q) {
            __m256 a = _mm256_mul_ps(_mm256_load_ps(kTables.first[t] + 8 * q),
                                     _mm256_load_ps(first[s] + 8 * q));
            __m256 b = _mm256_mul_ps(_mm256_load_ps(kTables.second[t] + 8 * q),
                                     _mm256_load_ps(second[s] + 8 * q));
            acc[q] = _mm256_add_ps(acc[q], _mm256_add_ps(a, b));
        }
    }
    for (int q = 0; q < 4; ++q) {
        _mm256_storeu_ps(out + 8 * q, acc[q]);
    }
}

QM_MPEG_AVX2_TARGET void FixedSumsAvx2(const int16_t (*pairs)[64], int slot, int shift,
                                       int16_t* pcm) {
    __m256i acc[4];
    for (__m256i& v : acc) {
        v = _mm256_setzero_si256();
    }
    for (int t = 0; t < 8; ++t) {
        const auto* w = reinterpret_cast<const __m256i*>(kTables.fixed[t]);
        const auto* v = reinterpret_cast<const __m256i*>(pairs[(slot + 2 * t) & 15]);
        for (int q = 0; q < 4; ++q) {
            acc[q] = _mm256_add_epi32(
                acc[q], _mm256_madd_epi16(_mm256_load_si256(w + q), _mm256_load_si256(v + q)));
        }
    }
    const __m256i round = _mm256_set1_epi32(shift > 0 ? 1 << (shift - 1) : 0);
    const __m128i count = _mm_cvtsi32_si128(shift);
    for (int q = 0; q < 4; q += 2) {
        __m256i lo = _mm256_sra_epi32(_mm256_add_epi32(acc[q], round), count);
        __m256i hi = _mm256_sra_epi32(_mm256_add_epi32(acc[q + 1], round), count);
        // The pack works within 128-bit halves; the permute puts the outputs back in order.
        __m256i packed = _mm256_permute4x64_epi64(_mm256_packs_epi32(lo, hi), 0xD8);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pcm + 8 * q), packed);
    }
}
#endif

// 32 values rounded to the nearest integer, ties to even, and saturated to 16 bits.
inline void RoundToInt16(const float* in, int16_t* out) {
#if defined(__SSE2__)
    const __m128 lo = _mm_set1_ps(-32768.0f), hi = _mm_set1_ps(32767.0f);
    for (int i = 0; i < 32; i += 8) {
        __m128 a = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(in + i), lo), hi);
        __m128 b = _mm_min_ps(_mm_max_ps(_mm_loadu_ps(in + i + 4), lo), hi);
        __m128i packed = _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
    }
#else
    for (int i = 0; i < 32; ++i) {
        out[i] = Saturate16(in[i]);
    }
#endif
}

// The largest magnitude among `count` values, a multiple of 16.
inline float Peak(const float* v, int count) {
#if defined(__SSE2__)
    // Four chains, so that the maxima do not wait on each other.
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
    __m128 m[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    for (int i = 0; i < count; i += 16) {
        for (int k = 0; k < 4; ++k) {
            m[k] = _mm_max_ps(m[k], _mm_and_ps(_mm_loadu_ps(v + i + 4 * k), magnitude));
        }
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, _mm_max_ps(_mm_max_ps(m[0], m[1]), _mm_max_ps(m[2], m[3])));
    return std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
#else
    float peak = 0.0f;
    for (int i = 0; i < count; ++i) {
        peak = std::max(peak, std::abs(v[i]));
    }
    return peak;
#endif
}

// `count` values (a multiple of 8) times `scale`, rounded to the nearest integer, ties to even,
// and saturated to 16 bits, as floats.
inline void ScaleToInt16(const float* in, float scale, int count, float* out) {
#if defined(__SSE2__)
    const __m128 lo = _mm_set1_ps(-32768.0f), hi = _mm_set1_ps(32767.0f), f = _mm_set1_ps(scale);
    for (int i = 0; i < count; i += 4) {
        __m128 v = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(in + i), f), lo), hi);
        _mm_storeu_ps(out + i, _mm_cvtepi32_ps(_mm_cvtps_epi32(v)));
    }
#else
    for (int i = 0; i < count; ++i) {
        out[i] = Saturate16(in[i] * scale);
    }
#endif
}

// Bits by which values of magnitude `peak` must come down to fit 16 bits.
inline int BitsOver16(float peak) {
    int bits = 0;
    while (bits < kMaxHeadroom && peak > 32767.0f) {
        peak *= 0.5f;
        ++bits;
    }
    return bits;
}

// The 64 matrixed values of one call follow from the DCT-II x of the subband samples by the
// cosine's symmetries: first half x[16..31], 0, -x[31..17]; second half -x[16..1], -x[0],
// -x[1..15].
inline void SplitMatrixed(const float* x, float* first, float* second) {
#if defined(__SSE2__)
    const __m128 sign = _mm_castsi128_ps(_mm_set1_epi32(static_cast<int32_t>(0x80000000u)));
    // -x[at + 3], -x[at + 2], -x[at + 1], -x[at].
    auto negated_reversed = [&](int at) {
        __m128 v = _mm_loadu_ps(x + at);
        return _mm_xor_ps(_mm_shuffle_ps(v, v, _MM_SHUFFLE(0, 1, 2, 3)), sign);
    };
    for (int q = 0; q < 4; ++q) {
        _mm_storeu_ps(first + 4 * q, _mm_loadu_ps(x + 16 + 4 * q));
        _mm_storeu_ps(second + 4 * q, negated_reversed(13 - 4 * q));
        _mm_storeu_ps(second + 16 + 4 * q, _mm_xor_ps(_mm_loadu_ps(x + 4 * q), sign));
    }
    // 0, -x[31], -x[30], -x[29]: the lanes move up by one and a zero comes in.
    __m128i top = _mm_castps_si128(negated_reversed(28));
    _mm_storeu_ps(first + 16, _mm_castsi128_ps(_mm_slli_si128(top, 4)));
    for (int q = 1; q < 4; ++q) {
        _mm_storeu_ps(first + 16 + 4 * q, negated_reversed(29 - 4 * q));
    }
#else
    for (int j = 0; j < 16; ++j) {
        first[j] = x[16 + j];
        second[j] = -x[16 - j];
    }
    first[16] = 0.0f;
    second[16] = -x[0];
    for (int j = 17; j < 32; ++j) {
        first[j] = -x[48 - j];
        second[j] = -x[j - 16];
    }
#endif
}

#if QM_MPEG_AVX2
// The split and the window of a run of blocks in one AVX2 function, so that no call or choice
// of path stands between the blocks; returns the newest slot.
QM_MPEG_AVX2_TARGET int FloatWindowsAvx2(float (*first)[32], float (*second)[32], int slot,
                                         const float* x, int blocks, int16_t* pcm) {
    for (int i = 0; i < blocks; ++i) {
        slot = (slot - 1) & 15;
        SplitMatrixed(x + 32 * i, first[slot], second[(slot - 1) & 15]);
        alignas(32) float out[32];
        FloatSumsAvx2(first, second, slot, out);
        RoundToInt16(out, pcm + 32 * i);
    }
    return slot;
}
#endif

// The matrixed values in 16 bits: the first half into `pair` beside the second half of the
// call before (`pending`), which then takes this call's second half.
inline void SplitFixed(const float* x, int16_t* pair, int16_t* pending) {
    alignas(16) float a[32], b[32];
    SplitMatrixed(x, a, b);
    alignas(16) int16_t first[32];
    RoundToInt16(a, first);
#if defined(__SSE2__)
    for (int j = 0; j < 32; j += 8) {
        __m128i f = _mm_load_si128(reinterpret_cast<const __m128i*>(first + j));
        __m128i p = _mm_load_si128(reinterpret_cast<const __m128i*>(pending + j));
        _mm_store_si128(reinterpret_cast<__m128i*>(pair + 2 * j), _mm_unpacklo_epi16(f, p));
        _mm_store_si128(reinterpret_cast<__m128i*>(pair + 2 * j + 8), _mm_unpackhi_epi16(f, p));
    }
#else
    for (int j = 0; j < 32; ++j) {
        pair[2 * j] = first[j];
        pair[2 * j + 1] = pending[j];
    }
#endif
    RoundToInt16(b, pending);
}

#if QM_MPEG_AVX2
// As FloatWindowsAvx2, for the fixed-point filter with sums shifted down by `shift`.
QM_MPEG_AVX2_TARGET int FixedWindowsAvx2(int16_t (*pairs)[64], int16_t* pending, int slot,
                                         int shift, const float* x, int blocks, int16_t* pcm) {
    for (int i = 0; i < blocks; ++i) {
        slot = (slot - 1) & 15;
        SplitFixed(x + 32 * i, pairs[slot], pending);
        FixedSumsAvx2(pairs, slot, shift, pcm + 32 * i);
    }
    return slot;
}
#endif

}  // namespace

void FloatSynthesis::Reset() {
    *this = FloatSynthesis();
}

// Matrixing runs on up to this many blocks at once.
constexpr int kBatch = 36;

void FloatSynthesis::Run(const float* subbands, int blocks, int16_t* pcm) {
    alignas(16) float x[kBatch * 32];
    for (int b = 0; b < blocks; b += kBatch) {
        int n = std::min(kBatch, blocks - b);
        Dct32Blocks(subbands + b * 32, x, n);
#if QM_MPEG_AVX2
        if (UseAvx2()) {
            slot_ = FloatWindowsAvx2(first_, second_, slot_, x, n, pcm + b * 32);
            continue;
        }
#endif
        for (int i = 0; i < n; ++i) {
            Window(x + i * 32, pcm + (b + i) * 32);
        }
    }
}

void FloatSynthesis::Window(const float* x, int16_t* pcm) {
    slot_ = (slot_ - 1) & 15;
    // The second half pairs with the first half of the next call, whose slot the window does
    // not read in this one.
    SplitMatrixed(x, first_[slot_], second_[(slot_ - 1) & 15]);
    alignas(16) float out[32];
#if defined(__SSE2__)
    // Eight accumulators of four outputs stay in registers across the eight tap pairs.
    __m128 acc[8];
    for (__m128& v : acc) {
        v = _mm_setzero_ps();
    }
    for (int t = 0; t < 8; ++t) {
        int s = (slot_ + 2 * t) & 15;
        const float* wa = kTables.first[t];
        const float* wb = kTables.second[t];
        const float* va = first_[s];
        const float* vb = second_[s];
        for (int q = 0; q < 8; ++q) {
            __m128 a = _mm_mul_ps(_mm_load_ps(wa + 4 * q), _mm_load_ps(va + 4 * q));
            __m128 b = _mm_mul_ps(_mm_load_ps(wb + 4 * q), _mm_load_ps(vb + 4 * q));
            acc[q] = _mm_add_ps(acc[q], _mm_add_ps(a, b));
        }
    }
    for (int q = 0; q < 8; ++q) {
        _mm_store_ps(out + 4 * q, acc[q]);
    }
#else
    std::fill(out, out + 32, 0.0f);
    for (int t = 0; t < 8; ++t) {
        int s = (slot_ + 2 * t) & 15;
        const float* wa = kTables.first[t];
        const float* wb = kTables.second[t];
        const float* va = first_[s];
        const float* vb = second_[s];
        for (int j = 0; j < 32; ++j) {
            out[j] += wa[j] * va[j] + wb[j] * vb[j];
        }
    }
#endif
    RoundToInt16(out, pcm);
}

void FixedSynthesis::Reset() {
    *this = FixedSynthesis();
}

int16_t FixedSynthesis::ToFixed(float sample) {
    return Saturate16(sample * 16384.0f);
}

void FixedSynthesis::Run(const float* subbands, int blocks, int16_t* pcm) {
    alignas(16) float in[kBatch * 32], x[kBatch * 32];
    for (int b = 0; b < blocks; b += kBatch) {
        const int n = std::min(kBatch, blocks - b);
        const float* s = subbands + b * 32;
        // The samples in 16 bits with as many of their 14 fraction bits as fit.
        int headroom = BitsOver16(Peak(s, n * 32) * 16384.0f);
        ScaleToInt16(s, std::ldexp(16384.0f, -headroom), n * 32, in);
        Dct32Blocks(in, x, n);
        // The matrixed values too, and the history with them.
        const int from = headroom;
        headroom = Rescale(std::min(kMaxHeadroom, headroom + BitsOver16(Peak(x, n * 32))));
        if (headroom != from) {
            const float down = std::ldexp(1.0f, from - headroom);
            for (int k = 0; k < n * 32; ++k) {
                x[k] *= down;
            }
        }
#if QM_MPEG_AVX2
        if (UseAvx2()) {
            slot_ = FixedWindowsAvx2(pairs_, pending_second_, slot_, kOutputShift - headroom_, x, n,
                                     pcm + b * 32);
            continue;
        }
#endif
        for (int i = 0; i < n; ++i) {
            Window(x + i * 32, pcm + (b + i) * 32);
        }
    }
}

int FixedSynthesis::Rescale(int headroom) {
    if (headroom == headroom_) {
        return headroom;
    }
    int16_t* history = &pairs_[0][0];
    constexpr int kHistory = sizeof(pairs_) / sizeof(int16_t);
    if (headroom < headroom_) {
        // Back to finer steps only as far as the history's values still fit.
        int peak = 0;
        for (int i = 0; i < kHistory; ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(history[i])));
        }
        for (int16_t v : pending_second_) {
            peak = std::max(peak, std::abs(static_cast<int>(v)));
        }
        while (headroom < headroom_ && (peak << (headroom_ - headroom)) > 32767) {
            ++headroom;
        }
        const int up = headroom_ - headroom;
        for (int i = 0; i < kHistory; ++i) {
            history[i] = static_cast<int16_t>(history[i] * (1 << up));
        }
        for (int16_t& v : pending_second_) {
            v = static_cast<int16_t>(v * (1 << up));
        }
    } else {
        const int down = headroom - headroom_;
        const int round = 1 << (down - 1);
        for (int i = 0; i < kHistory; ++i) {
            history[i] = static_cast<int16_t>((history[i] + round) >> down);
        }
        for (int16_t& v : pending_second_) {
            v = static_cast<int16_t>((v + round) >> down);
        }
    }
    headroom_ = headroom;
    return headroom;
}

void FixedSynthesis::Window(const float* x, int16_t* pcm) {
    slot_ = (slot_ - 1) & 15;
    SplitFixed(x, pairs_[slot_], pending_second_);

    const int shift = kOutputShift - headroom_;
    const int32_t rounding = shift > 0 ? 1 << (shift - 1) : 0;
#if defined(__SSE2__)
    // Each pair of neighbouring 16-bit products belongs to one output: a packed multiply-add
    // sums them into that output's 32-bit lane.
    __m128i acc[8];
    for (__m128i& v : acc) {
        v = _mm_setzero_si128();
    }
    for (int t = 0; t < 8; ++t) {
        const auto* w = reinterpret_cast<const __m128i*>(kTables.fixed[t]);
        const auto* v = reinterpret_cast<const __m128i*>(pairs_[(slot_ + 2 * t) & 15]);
        for (int q = 0; q < 8; ++q) {
            acc[q] =
                _mm_add_epi32(acc[q], _mm_madd_epi16(_mm_load_si128(w + q), _mm_load_si128(v + q)));
        }
    }
    const __m128i round = _mm_set1_epi32(rounding);
    const __m128i count = _mm_cvtsi32_si128(shift);
    for (int q = 0; q < 8; q += 2) {
        __m128i lo = _mm_sra_epi32(_mm_add_epi32(acc[q], round), count);
        __m128i hi = _mm_sra_epi32(_mm_add_epi32(acc[q + 1], round), count);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pcm + 4 * q), _mm_packs_epi32(lo, hi));
    }
#else
    int32_t acc[32] = {};
    for (int t = 0; t < 8; ++t) {
        const int16_t* w = kTables.fixed[t];
        const int16_t* v = pairs_[(slot_ + 2 * t) & 15];
        for (int j = 0; j < 32; ++j) {
            acc[j] += w[2 * j] * v[2 * j] + w[2 * j + 1] * v[2 * j + 1];
        }
    }
    for (int j = 0; j < 32; ++j) {
        int32_t v = (acc[j] + rounding) >> shift;
        pcm[j] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
    }
#endif
}

}  // namespace mpeg
