#include "audio/mpeg/imdct.h"

#include <cmath>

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

struct Complex {
    Four re, im;
};

inline Complex Rotate(Complex a, float c, float s) {
    return {a.re * c - a.im * s, a.re * s + a.im * c};
}

// Three-point DFT: x0 = a + b + c, x1 and x2 from the rotations by -120 and +120 degrees.
inline void Dft3(Complex a, Complex b, Complex c, Complex out[3]) {
    constexpr float kHalfRoot3 = 0.86602540378443865f;
    Complex t{b.re + c.re, b.im + c.im};
    Complex d{b.re - c.re, b.im - c.im};
    Complex m{a.re - t.re * 0.5f, a.im - t.im * 0.5f};
    Four s_re = d.im * kHalfRoot3, s_im = -d.re * kHalfRoot3;
    out[0] = {a.re + t.re, a.im + t.im};
    out[1] = {m.re + s_re, m.im + s_im};
    out[2] = {m.re - s_re, m.im - s_im};
}

// y[n] = sum over k of x[k] cos(pi / 18 (n + 1/2)(k + 1/2)) for four transforms in lanes.
void DctIv18(const Four* x, Four* y) {
    Complex w[9];
    for (int k = 0; k < 9; ++k) {
        w[k] = Rotate({x[2 * k], x[17 - 2 * k]}, kTables.pre_re[k], kTables.pre_im[k]);
    }
    Complex a[3][3];
    for (int k2 = 0; k2 < 3; ++k2) {
        Dft3(w[k2], w[3 + k2], w[6 + k2], a[k2]);
        for (int n1 = 1; n1 < 3; ++n1) {
            if (k2) {
                a[k2][n1] = Rotate(a[k2][n1], kTables.mid_re[n1][k2], kTables.mid_im[n1][k2]);
            }
        }
    }
    for (int n1 = 0; n1 < 3; ++n1) {
        Complex r[3];
        Dft3(a[0][n1], a[1][n1], a[2][n1], r);
        for (int n2 = 0; n2 < 3; ++n2) {
            int n = n1 + 3 * n2;
            Complex u = Rotate(r[n2], kTables.post_re[n], kTables.post_im[n]);
            y[2 * n] = u.re;
            y[17 - 2 * n] = -u.im;
        }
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
    for (int k = 0; k < 18; ++k) {
        x[k] = Four{lines[k], lines[18 + k], lines[36 + k], lines[54 + k]};
    }
    DctIv18(x, y);
    const float* w = kTables.windows[block_type & 3];
    // The 36 outputs are y[9..17], -y[17..0], -y[0..8]; the second half is the new tail.
    auto value = [&](int i) -> Four {
        if (i < 9)
            return y[9 + i];
        if (i < 27)
            return -y[26 - i];
        return -y[i - 27];
    };
    const Four odd_signs = {1.0f, -1.0f, 1.0f, -1.0f};
    for (int t = 0; t < 18; ++t) {
        Four tail;
        __builtin_memcpy(&tail, overlap + t * stride, sizeof(tail));
        Four sample = value(t) * w[t] + tail;
        if (t & 1) {
            sample *= odd_signs;
        }
        Four next = value(18 + t) * w[18 + t];
        __builtin_memcpy(out + t * stride, &sample, sizeof(sample));
        __builtin_memcpy(overlap + t * stride, &next, sizeof(next));
    }
}

}  // namespace mpeg
