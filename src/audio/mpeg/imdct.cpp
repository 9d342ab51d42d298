#include "audio/mpeg/imdct.h"

#include <cmath>

namespace mpeg {

namespace {

// Both transforms fold into a DCT-IV of half their length: the 36-point output is
// y[9..17], -y[17..0], -y[0..8], the 12-point one y[3..5], -y[5..0], -y[0..2].
struct Tables {
    float cos18[18][18];  // [k][n] = cos(pi / 72 * (2n + 1)(2k + 1))
    float cos6[6][6];
    float windows[4][36];  // by block type; type 2 holds the 12-point short window
    Tables() {
        for (int k = 0; k < 18; ++k) {
            for (int n = 0; n < 18; ++n) {
                cos18[k][n] = static_cast<float>(std::cos(M_PI / 72 * (2 * n + 1) * (2 * k + 1)));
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

}  // namespace

void ImdctLong(const float* lines, float* out, float* overlap, int32_t block_type) {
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
        out[i] = x[i] * w[i] + overlap[i];
        overlap[i] = x[18 + i] * w[18 + i];
    }
}

void ImdctShort(const float* lines, float* out, float* overlap) {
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
        out[i] = z[i] + overlap[i];
        overlap[i] = z[18 + i];
    }
}

}  // namespace mpeg
