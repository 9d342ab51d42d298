// The 512-tap window of the polyphase synthesis filter bank, and the 32-point DCT-II that
// computes its matrixing step.
#pragma once

#include <array>

namespace mpeg {

// D[0..511] of the standard synthesis window (D[256] = 1.144989014).
const std::array<double, 512>& SynthesisWindow();

// out[m] = sum over k of in[k] * cos(pi * m * (2k + 1) / 64), m = 0..31, unnormalised.
void Dct32(const float* in, float* out);
// The same for `blocks` consecutive runs of 32 values, four at a time.
void Dct32Blocks(const float* in, float* out, int blocks);

}  // namespace mpeg
