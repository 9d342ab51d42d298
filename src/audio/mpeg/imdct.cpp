#include "audio/mpeg/imdct.h"

#include <cmath>
#include <cstddef>

#include "audio/mpeg/simd.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif
#if QM_MPEG_AVX2
#include <immintrin.h>
#endif

namespace mpeg {

namespace {

// Both transforms fold into a DCT-IV of half their length: the 36-point output is
// y[9..17], -y[17..0], -y[0..8], the 12-point one y[3..5], -y[5..0], -y[0..2].
struct Tables {
    float cos18[18][18];  // [k][n] = cos(pi / 72 * (2n + 1)(2k + 1))
    // The DCT-IV of 18 as a 9-point complex DFT (three by three): twiddles before, inside
    // and after it.
    float pre_re[9], pre_im[9], post_re[9], post_im[9], mid_re[3][3], mid_im[3][3];
    float cos6[6][6];
    float windows[4][36];  // by block type; type 2 holds the 12-point short window
    Tables() {
        for (int k = 0; k < 18; ++k) {
            for (int n = 0; n < 18; ++n) {
                cos18[k][n] = static_cast<float>(std::cos(M_PI / 72 * (2 * n + 1) * (2 * k + 1)));
            }
        }
        for (int k = 0; k < 9; ++k) {
            pre_re[k] = static_cast<float>(std::cos(-M_PI * (4 * k + 1) / 72));
            pre_im[k] = static_cast<float>(std::sin(-M_PI * (4 * k + 1) / 72));
            post_re[k] = static_cast<float>(std::cos(-M_PI * k / 18));
            post_im[k] = static_cast<float>(std::sin(-M_PI * k / 18));
        }
        for (int a = 0; a < 3; ++a) {
            for (int b = 0; b < 3; ++b) {
                mid_re[a][b] = static_cast<float>(std::cos(-2 * M_PI * a * b / 9));
                mid_im[a][b] = static_cast<float>(std::sin(-2 * M_PI * a * b / 9));
            }
        }
        for (int k = 0; k < 6; ++k) {
            for (int n = 0; n < 6; ++n) {
                cos6[k][n] = static_cast<float>(std::cos(M_PI / 24 * (2 * n + 1) * (2 * k + 1)));
            }
        }
        auto long_win = [](int i) { return std::sin(M_PI / 36 * (i + 0.5)); };
        auto short_win = [](int i) { return std::sin(M_PI / 12 * (i + 0.5)); };
        for (int i = 0; i < 36; ++i) {
            windows[0][i] = static_cast<float>(long_win(i));
            double start = i < 18 ? long_win(i) : i < 24 ? 1.0 : i < 30 ? short_win(i - 18) : 0.0;
            double stop = i < 6 ? 0.0 : i < 12 ? short_win(i - 6) : i < 18 ? 1.0 : long_win(i);
            windows[1][i] = static_cast<float>(start);
            windows[3][i] = static_cast<float>(stop);
            windows[2][i] = i < 12 ? static_cast<float>(short_win(i)) : 0.0f;
        }
    }
};

const Tables kTables;

typedef float Four __attribute__((vector_size(16)));
#if QM_MPEG_AVX2
typedef float Eight __attribute__((vector_size(32)));
#endif

// The transforms below run on several subbands at once, one in each lane; always inlined, so
// that the AVX2 caller compiles them for its wider lanes.
#define QM_LANES_INLINE __attribute__((always_inline)) inline

template <typename V>
struct Complex {
    V re, im;
};

template <typename V>
QM_LANES_INLINE Complex<V> Rotate(Complex<V> a, float c, float s) {
    return {a.re * c - a.im * s, a.re * s + a.im * c};
}

// Three-point DFT: x0 = a + b + c, x1 and x2 from the rotations by -120 and +120 degrees.
template <typename V>
QM_LANES_INLINE void Dft3(Complex<V> a, Complex<V> b, Complex<V> c, Complex<V> out[3]) {
    constexpr float kHalfRoot3 = 0.86602540378443865f;
    Complex<V> t{b.re + c.re, b.im + c.im};
    Complex<V> d{b.re - c.re, b.im - c.im};
    Complex<V> m{a.re - t.re * 0.5f, a.im - t.im * 0.5f};
    V s_re = d.im * kHalfRoot3, s_im = -d.re * kHalfRoot3;
    out[0] = {a.re + t.re, a.im + t.im};
    out[1] = {m.re + s_re, m.im + s_im};
    out[2] = {m.re - s_re, m.im - s_im};
}

// y[n] = sum over k of x[k] cos(pi / 18 (n + 1/2)(k + 1/2)), a transform in each lane.
template <typename V>
QM_LANES_INLINE void DctIv18(const V* x, V* y) {
    Complex<V> w[9];
    for (int k = 0; k < 9; ++k) {
        w[k] = Rotate(Complex<V>{x[2 * k], x[17 - 2 * k]}, kTables.pre_re[k], kTables.pre_im[k]);
    }
    Complex<V> a[3][3];
    for (int k2 = 0; k2 < 3; ++k2) {
        Dft3(w[k2], w[3 + k2], w[6 + k2], a[k2]);
        for (int n1 = 1; n1 < 3; ++n1) {
            if (k2) {
                a[k2][n1] = Rotate(a[k2][n1], kTables.mid_re[n1][k2], kTables.mid_im[n1][k2]);
            }
        }
    }
    for (int n1 = 0; n1 < 3; ++n1) {
        Complex<V> r[3];
        Dft3(a[0][n1], a[1][n1], a[2][n1], r);
        for (int n2 = 0; n2 < 3; ++n2) {
            int n = n1 + 3 * n2;
            Complex<V> u = Rotate(r[n2], kTables.post_re[n], kTables.post_im[n]);
            y[2 * n] = u.re;
            y[17 - 2 * n] = -u.im;
        }
    }
}

// The lines of four subbands (18 apart from `lines`) as 18 vectors, lane l for subband l.
QM_LANES_INLINE void GatherFour(const float* lines, Four* x) {
#if defined(__SSE2__)
    for (int k = 0; k < 16; k += 4) {
        __m128 r0 = _mm_loadu_ps(lines + k), r1 = _mm_loadu_ps(lines + 18 + k);
        __m128 r2 = _mm_loadu_ps(lines + 36 + k), r3 = _mm_loadu_ps(lines + 54 + k);
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        x[k] = r0, x[k + 1] = r1, x[k + 2] = r2, x[k + 3] = r3;
    }
    for (int k = 16; k < 18; ++k) {
        x[k] = Four{lines[k], lines[18 + k], lines[36 + k], lines[54 + k]};
    }
#else
    for (int k = 0; k < 18; ++k) {
        x[k] = Four{lines[k], lines[18 + k], lines[36 + k], lines[54 + k]};
    }
#endif
}

// The 36 outputs of the transform are y[9..17], -y[17..0], -y[0..8]; the second half is the
// new tail.
// (Written through a reference: a wide vector returned by value from a function compiled
// without AVX would change the calling convention.)
template <typename V>
QM_LANES_INLINE void Output(const V* y, int i, V& v) {
    if (i < 9) {
        v = y[9 + i];
    } else if (i < 27) {
        v = -y[26 - i];
    } else {
        v = -y[i - 27];
    }
}

// Windowing, overlap-add and frequency inversion of the transforms' outputs (see
// ImdctLongFour); `V` holds an even number of lanes starting at an even subband.
template <typename V>
QM_LANES_INLINE void WindowLanes(const V* y, float* out, float* overlap, int32_t stride,
                                 int32_t block_type) {
    const float* w = kTables.windows[block_type & 3];
    V odd_signs;
    for (size_t l = 0; l < sizeof(V) / sizeof(float); ++l) {
        odd_signs[l] = (l & 1) ? -1.0f : 1.0f;
    }
    for (int t = 0; t < 18; ++t) {
        V tail;
        __builtin_memcpy(&tail, overlap + t * stride, sizeof(tail));
        V now, later;
        Output(y, t, now);
        Output(y, 18 + t, later);
        V sample = now * w[t] + tail;
        if (t & 1) {
            sample *= odd_signs;
        }
        V next = later * w[18 + t];
        __builtin_memcpy(out + t * stride, &sample, sizeof(sample));
        __builtin_memcpy(overlap + t * stride, &next, sizeof(next));
    }
}

}  // namespace

void ImdctLong(const float* lines, float* out, float* overlap, int32_t stride, int32_t block_type) {
    float y[18] = {};
    for (int k = 0; k < 18; ++k) {
        const float* c = kTables.cos18[k];
        float v = lines[k];
        for (int n = 0; n < 18; ++n) {
            y[n] += v * c[n];
        }
    }
    const float* w = kTables.windows[block_type & 3];
    float x[36];
    for (int i = 0; i < 9; ++i) {
        x[i] = y[9 + i];
        x[27 + i] = -y[i];
    }
    for (int i = 0; i < 18; ++i) {
        x[9 + i] = -y[17 - i];
    }
    for (int i = 0; i < 18; ++i) {
        out[i] = x[i] * w[i] + overlap[i * stride];
        overlap[i * stride] = x[18 + i] * w[18 + i];
    }
}

void ImdctShort(const float* lines, float* out, float* overlap, int32_t stride) {
    float z[36] = {};
    const float* w = kTables.windows[2];
    for (int win = 0; win < 3; ++win) {
        float y[6] = {};
        for (int k = 0; k < 6; ++k) {
            float v = lines[3 * k + win];
            for (int n = 0; n < 6; ++n) {
                y[n] += v * kTables.cos6[k][n];
            }
        }
        float x[12];
        for (int i = 0; i < 3; ++i) {
            x[i] = y[3 + i];
            x[9 + i] = -y[i];
        }
        for (int i = 0; i < 6; ++i) {
            x[3 + i] = -y[5 - i];
        }
        float* dst = z + 6 + 6 * win;
        for (int i = 0; i < 12; ++i) {
            dst[i] += x[i] * w[i];
        }
    }
    for (int i = 0; i < 18; ++i) {
        out[i] = z[i] + overlap[i * stride];
        overlap[i * stride] = z[18 + i];
    }
}

void ImdctLongFour(const float* lines, float* out, float* overlap, int32_t stride,
                   int32_t block_type) {
    Four x[18], y[18];
    GatherFour(lines, x);
    DctIv18(x, y);
    WindowLanes(y, out, overlap, stride, block_type);
}

#if QM_MPEG_AVX2
QM_MPEG_AVX2_TARGET void ImdctLongEight(const float* lines, float* out, float* overlap,
                                        int32_t stride, int32_t block_type) {
    Four lo[18], hi[18];
    GatherFour(lines, lo);
    GatherFour(lines + 72, hi);
    Eight x[18], y[18];
    for (int k = 0; k < 18; ++k) {
        x[k] = (Eight)_mm256_set_m128((__m128)hi[k], (__m128)lo[k]);
    }
    DctIv18(x, y);
    WindowLanes(y, out, overlap, stride, block_type);
}
#endif

}  // namespace mpeg
