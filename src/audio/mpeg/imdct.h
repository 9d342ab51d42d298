// The layer III hybrid filter's inverse MDCT for one subband: 18 frequency lines to 18 time
// samples, windowed by block type and overlap-added with the previous granule's tail.
#pragma once

#include <cstdint>

namespace mpeg {

// Long blocks of type 0 (normal), 1 (start) or 3 (stop).
void ImdctLong(const float* lines, float* out, float* overlap, int32_t block_type);

// Three short windows, their lines interleaved (line 3k + w is line k of window w).
void ImdctShort(const float* lines, float* out, float* overlap);

}  // namespace mpeg
