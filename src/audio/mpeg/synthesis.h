// The polyphase synthesis filter bank that turns 32 subband samples into 32 PCM samples: a
// single-precision form for layers I and II, and a 16-bit fixed-point form for layer III.
#pragma once

#include <cstdint>

namespace mpeg {

// History of one channel, in single precision.
class FloatSynthesis {
public:
    void Reset();
    // `blocks` runs of 32 subband samples at full scale 1.0, oldest first; writes 32 rounded,
    // clamped samples per block.
    void Run(const float* subbands, int blocks, int16_t* pcm);

private:
    void Window(const float* matrixed, int16_t* pcm);

    // Slot m holds the first half of the matrixed vector of call m and the second half of the
    // vector of call m - 1, the pairs the window combines.
    alignas(32) float first_[16][32] = {};
    alignas(32) float second_[16][32] = {};
    int slot_ = 1;
};

// History of one channel in 16-bit fixed point: samples carry 14 fraction bits, the window is
// scaled by 16384, sums are 32 bits and the output saturates to 16 bits.
//
// Samples of magnitude 2 and more, and matrixed values that would not fit 16 bits, do not
// saturate: such a run of blocks is carried with fewer fraction bits (headroom), the history
// rescaled to match and the sums shifted down less, so that only the output saturates. The
// headroom goes back down as soon as the history fits the finer form again.
class FixedSynthesis {
public:
    void Reset();
    // `blocks` runs of 32 subband samples at full scale 1.0, oldest first; each run of up to
    // 36 blocks is rounded to 16 bits with one scale, ties to even.
    void Run(const float* subbands, int blocks, int16_t* pcm);

    // Rounds a sample at full scale 1.0 to 14 fraction bits, ties to even, saturating.
    static int16_t ToFixed(float sample);

    // Fraction bits given up for the last run: 0 for all but loud ones.
    int Headroom() const { return headroom_; }

private:
    void Window(const float* matrixed, int16_t* pcm);
    // Moves the history to `headroom` bits, or to as few above it as the history allows;
    // returns the headroom now in force.
    int Rescale(int headroom);

    // As in FloatSynthesis, the two halves interleaved so that each product pair of one output
    // lies side by side.
    alignas(32) int16_t pairs_[16][64] = {};
    alignas(16) int16_t pending_second_[32] = {};
    int slot_ = 1;
    int headroom_ = 0;
};

}  // namespace mpeg
