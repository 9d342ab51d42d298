// The layer III hybrid filter's inverse MDCT for one subband: 18 frequency lines to 18 time
// samples, windowed by block type and overlap-added with the previous granule's tail. The
// tail (`overlap`) holds one value per output sample, `stride` floats apart.
#pragma once

#include <cstdint>

#include "audio/mpeg/simd.h"

namespace mpeg {

// Long blocks of type 0 (normal), 1 (start) or 3 (stop).
void ImdctLong(const float* lines, float* out, float* overlap, int32_t stride, int32_t block_type);

// Three short windows, their lines interleaved (line 3k + w is line k of window w).
void ImdctShort(const float* lines, float* out, float* overlap, int32_t stride);

// Four neighbouring subbands of one long block type at once, starting at an even subband:
// `lines` holds their 4 x 18 lines one subband after another; output sample t of subband l
// goes to out[t * stride + l] (with the sign of odd samples of odd subbands inverted, as the
// synthesis expects) and its tail to overlap[t * stride + l].
void ImdctLongFour(const float* lines, float* out, float* overlap, int32_t stride,
                   int32_t block_type);
#if QM_MPEG_AVX2
// The same for eight subbands, for processors with AVX2 only (see UseAvx2).
void ImdctLongEight(const float* lines, float* out, float* overlap, int32_t stride,
                    int32_t block_type);
#endif

}  // namespace mpeg
