/*
 * Builds the 512-tap window for polyphase synthesis and runs the 32-point transform that goes with
 * it, on one block or on many. One recursive template, Dct, does the arithmetic for plain floats
 * and for vectors, where each lane carries a separate block. Dct32Blocks turns blocks into such
 * lanes by transposing, transforms them, and transposes back. It picks eight lanes when the
 * processor allows it, then groups of four, the last of which may be partly filled. The window
 * table is built on first use, while the cosine factors are a constant filled in at program start.
 */
#include "audio/mpeg/synthesis_window.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "audio/mpeg/simd.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif
#if QM_MPEG_AVX2
#include <immintrin.h>
#endif

namespace mpeg {

namespace {

// The window's first half in units of 2^-16; the rest follows from the prototype's symmetry.
constexpr int32_t kWindowHalf[257] = {
    0,      -1,     -1,     -1,     -1,     -1,     -1,     -2,     -2,     -2,     -2,     -3,
    -3,     -4,     -4,     -5,     -5,     -6,     -7,     -7,     -8,     -9,     -10,    -11,
    -13,    -14,    -16,    -17,    -19,    -21,    -24,    -26,    -29,    -31,    -35,    -38,
    -41,    -45,    -49,    -53,    -58,    -63,    -68,    -73,    -79,    -85,    -91,    -97,
    -104,   -111,   -117,   -125,   -132,   -139,   -147,   -154,   -161,   -169,   -176,   -183,
    -190,   -196,   -202,   -208,   213,    218,    222,    225,    227,    228,    228,    227,
    224,    221,    215,    208,    200,    189,    177,    163,    146,    127,    106,    83,
    57,     29,     -2,     -36,    -72,    -111,   -153,   -197,   -244,   -294,   -347,   -401,
    -459,   -519,   -581,   -645,   -711,   -779,   -848,   -919,   -991,   -1064,  -1137,  -1210,
    -1283,  -1356,  -1428,  -1498,  -1567,  -1634,  -1698,  -1759,  -1817,  -1870,  -1919,  -1962,
    -2001,  -2032,  -2057,  -2075,  -2085,  -2087,  -2080,  -2063,  2037,   2000,   1952,   1893,
    1822,   1739,   1644,   1535,   1414,   1280,   1131,   970,    794,    605,    402,    185,
    -45,    -288,   -545,   -814,   -1095,  -1388,  -1692,  -2006,  -2330,  -2663,  -3004,  -3351,
    -3705,  -4063,  -4425,  -4788,  -5153,  -5517,  -5879,  -6237,  -6589,  -6935,  -7271,  -7597,
    -7910,  -8209,  -8491,  -8755,  -8998,  -9219,  -9416,  -9585,  -9727,  -9838,  -9916,  -9959,
    -9966,  -9935,  -9863,  -9750,  -9592,  -9389,  -9139,  -8840,  -8492,  -8092,  -7640,  -7134,
    6574,   5959,   5288,   4561,   3776,   2935,   2037,   1082,   70,     -998,   -2122,  -3300,
    -4533,  -5818,  -7154,  -8540,  -9975,  -11455, -12980, -14548, -16155, -17799, -19478, -21189,
    -22929, -24694, -26482, -28289, -30112, -31947, -33791, -35640, -37489, -39336, -41176, -43006,
    -44821, -46617, -48390, -50137, -51853, -53534, -55178, -56778, -58333, -59838, -61289, -62684,
    -64019, -65290, -66494, -67629, -68692, -69679, -70590, -71420, -72169, -72835, -73415, -73908,
    -74313, -74630, -74856, -74992, 75038,
};

// The window is a symmetric prototype whose sign flips every 64 taps.
std::array<double, 512> BuildWindow() {
    // The table carries the sign flips already, so up to i = 256 the two signs cancel and d[i] is
    // the entry over 65536: 75038 / 65536 = 1.144989 at 256. Past the middle, i and its mirror
    // differ in sign except at multiples of 64. For i = 257 the mirror is 255, whose entry -74992
    // becomes +1.1443, while d[320] takes 6574 from index 192 unchanged.
    std::array<double, 512> d{};
    auto sign = [](int i) { return ((i / 64) & 1) ? -1.0 : 1.0; };
    for (int i = 0; i < 512; ++i) {
        // Index 0 has no partner: 511 mirrors to 1 and 257 to 255, so the 257 entries cover the
        // whole window.
        int mirror = i <= 256 ? i : 512 - i;
        double prototype = kWindowHalf[mirror] * sign(mirror);
        d[i] = prototype * sign(i) / 65536.0;
    }
    return d;
}

// 1 / (2 cos(pi (2k + 1) / (2n))) for the butterflies of each size n = 32, 16, 8, 4, 2.
struct DctFactors {
    float f32[16], f16[8], f8[4], f4[2], f2[1];
    DctFactors() {
        Fill(f32, 32);
        Fill(f16, 16);
        Fill(f8, 8);
        Fill(f4, 4);
        Fill(f2, 2);
    }
    static void Fill(float* f, int n) {
        for (int k = 0; k < n / 2; ++k) {
            // The angle stays below pi / 2 because 2k + 1 is less than n, so the division never
            // meets a zero cosine. The factors grow towards the end: n = 2 gives 0.7071, and k =
            // 15 of n = 32 gives about 10.19.
            f[k] = static_cast<float>(0.5 / std::cos(M_PI * (2 * k + 1) / (2.0 * n)));
        }
    }
};

// Filled during static initialisation, unlike the window, so transforms have to wait until that
// has finished.
const DctFactors kFactors;

// The size is chosen at compile time. Dct stops at N = 1 before asking for factors, which leaves
// the final return for N = 2 alone.
template <int N>
const float* FactorsFor() {
    if constexpr (N == 32)
        return kFactors.f32;
    if constexpr (N == 16)
        return kFactors.f16;
    if constexpr (N == 8)
        return kFactors.f8;
    if constexpr (N == 4)
        return kFactors.f4;
    return kFactors.f2;
}

// Four (or eight) transforms side by side, one in each lane.
typedef float Lanes __attribute__((vector_size(16)));
#if QM_MPEG_AVX2
typedef float Lanes8 __attribute__((vector_size(32)));
#endif

// Lee's split: the even outputs are the half-size DCT of the folded sums, the odd outputs come
// from the half-size DCT of the scaled differences.
// Always inlined, so that the AVX2 caller compiles it for its wider lanes.
template <int N, typename T>
__attribute__((always_inline)) inline void Dct(const T* in, T* out) {
    if constexpr (N == 1) {
        out[0] = in[0];
    } else {
        constexpr int H = N / 2;
        const float* f = FactorsFor<N>();
        // The input is read completely into these locals before anything is written to out, so in
        // and out may be the same array.
        T sums[H], diffs[H], even[H], odd[H];
        for (int k = 0; k < H; ++k) {
            sums[k] = in[k] + in[N - 1 - k];
            diffs[k] = (in[k] - in[N - 1 - k]) * f[k];
        }
        Dct<H>(sums, even);
        Dct<H>(diffs, odd);
        for (int m = 0; m < H; ++m) {
            out[2 * m] = even[m];
        }
        // Dividing by 2 cos(t) in the differences is undone here, because cos(2mt) + cos((2m +
        // 2)t) = 2 cos(t) cos((2m + 1)t).
        for (int m = 0; m < H - 1; ++m) {
            out[2 * m + 1] = odd[m] + odd[m + 1];
        }
        // The last odd output has no right neighbour, since that term would be zero. With N = 2
        // and inputs a, b the loop above is empty and this line gives out[1] = 0.7071 (a - b),
        // next to out[0] = a + b.
        out[N - 1] = odd[H - 1];
    }
}

}  // namespace

// Built on first use: other tables are made from it during static initialisation.
const std::array<double, 512>& SynthesisWindow() {
    static const std::array<double, 512> window = BuildWindow();
    return window;
}

void Dct32(const float* in, float* out) {
    Dct<32>(in, out);
}

namespace {

#if QM_MPEG_AVX2
// Eight blocks at once: two 4x4 transposes per group of four values make each vector.
QM_MPEG_AVX2_TARGET void Dct32Eight(const float* in, float* out) {
    Lanes8 lanes_in[32], lanes_out[32];
    for (int k = 0; k < 32; k += 4) {
        __m128 a[4], b[4];
        // Row r of a comes from block r and row r of b from block r + 4, four values starting at
        // k. The loads are unaligned, so the caller's arrays need no special alignment.
        for (int r = 0; r < 4; ++r) {
            a[r] = _mm_loadu_ps(in + r * 32 + k);
            b[r] = _mm_loadu_ps(in + (r + 4) * 32 + k);
        }
        _MM_TRANSPOSE4_PS(a[0], a[1], a[2], a[3]);
        _MM_TRANSPOSE4_PS(b[0], b[1], b[2], b[3]);
        for (int r = 0; r < 4; ++r) {
            // After the transposes a[r] holds value k + r of blocks 0 to 3 and b[r] the same value
            // of blocks 4 to 7. The second argument fills the low half, so lane l belongs to block
            // l.
            lanes_in[k + r] = (Lanes8)_mm256_set_m128(b[r], a[r]);
        }
    }
    Dct<32>(lanes_in, lanes_out);
    for (int m = 0; m < 32; m += 4) {
        __m128 a[4], b[4];
        for (int r = 0; r < 4; ++r) {
            __m256 v = (__m256)lanes_out[m + r];
            // The way back mirrors the way in: the low half holds blocks 0 to 3 and the high half
            // blocks 4 to 7.
            a[r] = _mm256_castps256_ps128(v);
            b[r] = _mm256_extractf128_ps(v, 1);
        }
        _MM_TRANSPOSE4_PS(a[0], a[1], a[2], a[3]);
        _MM_TRANSPOSE4_PS(b[0], b[1], b[2], b[3]);
        for (int r = 0; r < 4; ++r) {
            _mm_storeu_ps(out + r * 32 + m, a[r]);
            _mm_storeu_ps(out + (r + 4) * 32 + m, b[r]);
        }
    }
}
#endif

}  // namespace

void Dct32Blocks(const float* in, float* out, int blocks) {
    int b = 0;
#if QM_MPEG_AVX2
    // Decided at run time, since a build with this path may still run on a processor without AVX2.
    // Of 18 blocks this takes 16 and leaves b = 16 for the loop below.
    if (UseAvx2()) {
        for (; b + 8 <= blocks; b += 8) {
            Dct32Eight(in + b * 32, out + b * 32);
        }
    }
#endif
    for (; b < blocks; b += 4) {
        // The last group may be short: with 18 blocks and b = 16, n is 2. A count of zero or less
        // never enters the loop.
        const int n = std::min(4, blocks - b);
        Lanes lanes_in[32], lanes_out[32];
#if defined(__SSE2__)
        if (n == 4) {
            // Four blocks of 32 become 32 vectors of four by 4x4 transposes.
            const float* src = in + b * 32;
            for (int k = 0; k < 32; k += 4) {
                __m128 r0 = _mm_loadu_ps(src + k), r1 = _mm_loadu_ps(src + 32 + k);
                __m128 r2 = _mm_loadu_ps(src + 64 + k), r3 = _mm_loadu_ps(src + 96 + k);
                _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
                lanes_in[k] = r0, lanes_in[k + 1] = r1, lanes_in[k + 2] = r2, lanes_in[k + 3] = r3;
            }
            Dct<32>(lanes_in, lanes_out);
            float* dst = out + b * 32;
            for (int m = 0; m < 32; m += 4) {
                __m128 r0 = lanes_out[m], r1 = lanes_out[m + 1];
                __m128 r2 = lanes_out[m + 2], r3 = lanes_out[m + 3];
                _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
                _mm_storeu_ps(dst + m, r0);
                _mm_storeu_ps(dst + 32 + m, r1);
                _mm_storeu_ps(dst + 64 + m, r2);
                _mm_storeu_ps(dst + 96 + m, r3);
            }
            continue;
        }
#endif
        // Handles short groups, and every group when SSE2 is absent. Unused lanes are set to zero
        // so that the transform does not compute with uninitialised values.
        for (int k = 0; k < 32; ++k) {
            for (int l = 0; l < 4; ++l) {
                lanes_in[k][l] = l < n ? in[(b + l) * 32 + k] : 0.0f;
            }
        }
        Dct<32>(lanes_in, lanes_out);
        // Only the n real lanes are stored, so nothing is written to out past the last block.
        for (int l = 0; l < n; ++l) {
            for (int m = 0; m < 32; ++m) {
                out[(b + l) * 32 + m] = lanes_out[m][l];
            }
        }
    }
}

}  // namespace mpeg
