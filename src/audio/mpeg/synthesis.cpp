#include "audio/mpeg/synthesis.h"

#include <algorithm>
#include <cmath>

#include "audio/mpeg/synthesis_window.h"

namespace mpeg {

namespace {

// Matrixed values keep the samples' 14 fraction bits: even full-scale square waves and noise
// stay below 2.0 there, and the products' 28 fraction bits come down to 16-bit output by 13.
// The window taps of one output add up to less than 2^16 in magnitude (44736), so a sum of
// 16-bit products never leaves 32 bits.
constexpr int kOutputShift = 13;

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
    alignas(16) float first[8][32];
    alignas(16) float second[8][32];
    alignas(16) int16_t fixed[8][64];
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

// The 64 matrixed values of one call follow from the DCT-II x of the subband samples by the
// cosine's symmetries: first half x[16..31], 0, -x[31..17]; second half -x[16..1], -x[0],
// -x[1..15].
template <typename Store>
inline void SplitMatrixed(const float* x, Store&& store) {
    for (int j = 0; j < 16; ++j) {
        store(j, x[16 + j], -x[16 - j]);
    }
    store(16, 0.0f, -x[0]);
    for (int j = 17; j < 32; ++j) {
        store(j, -x[48 - j], -x[j - 16]);
    }
}

}  // namespace

void FloatSynthesis::Reset() {
    *this = FloatSynthesis();
}

void FloatSynthesis::Run(const float* subbands, int16_t* pcm, int stride) {
    float x[32];
    Dct32(subbands, x);
    slot_ = (slot_ - 1) & 15;
    float* first = first_[slot_];
    float* second = second_[slot_];
    float* pending = pending_second_;
    SplitMatrixed(x, [&](int j, float a, float b) {
        first[j] = a;
        second[j] = pending[j];
        pending[j] = b;
    });
    float out[32] = {};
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
    for (int j = 0; j < 32; ++j) {
        pcm[j * stride] = Saturate16(out[j]);
    }
}

void FixedSynthesis::Reset() {
    *this = FixedSynthesis();
}

int16_t FixedSynthesis::ToFixed(float sample) {
    return Saturate16(sample * 16384.0f);
}

void FixedSynthesis::Run(const int16_t* subbands, int16_t* pcm, int stride) {
    float in[32], x[32];
    for (int k = 0; k < 32; ++k) {
        in[k] = subbands[k];
    }
    Dct32(in, x);
    slot_ = (slot_ - 1) & 15;
    int16_t* pair = pairs_[slot_];
    int16_t* pending = pending_second_;
    SplitMatrixed(x, [&](int j, float a, float b) {
        pair[2 * j] = Saturate16(a);
        pair[2 * j + 1] = pending[j];
        pending[j] = Saturate16(b);
    });
    int32_t acc[32] = {};
    for (int t = 0; t < 8; ++t) {
        const int16_t* w = kTables.fixed[t];
        const int16_t* v = pairs_[(slot_ + 2 * t) & 15];
        for (int j = 0; j < 32; ++j) {
            acc[j] += w[2 * j] * v[2 * j] + w[2 * j + 1] * v[2 * j + 1];
        }
    }
    constexpr int32_t kRound = 1 << (kOutputShift - 1);
    for (int j = 0; j < 32; ++j) {
        int32_t v = (acc[j] + kRound) >> kOutputShift;
        pcm[j * stride] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
    }
}

}  // namespace mpeg
