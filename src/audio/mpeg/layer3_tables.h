// Layer III tables: scale-factor band edges by sample rate, the pre-emphasis table, and the
// scale-factor lengths of MPEG-1 and MPEG-2.
#pragma once

#include <cstdint>

namespace mpeg {

struct BandEdges {
    int16_t long_edges[23];   // line where long band 0..22 starts; [22] = 576
    int16_t short_edges[14];  // line within one window where short band 0..13 starts; [13] = 192
};

// By sample-rate index 0..5 (44100, 48000, 32000, 22050, 24000, 16000).
const BandEdges& BandEdgesFor(int32_t sample_rate_index);

extern const uint8_t kPretab[22];

// MPEG-1: bit lengths of the two band groups by scalefac_compress (0..15).
extern const uint8_t kSlen[2][16];

// MPEG-2: bit lengths and band counts of the four scale-factor groups.
struct LsfScaleLayout {
    uint8_t slen[4];
    uint8_t count[4];  // scale factors in each group (bands x windows for short blocks)
    bool preflag;
};
// `block_kind`: 0 long, 1 short, 2 mixed; `intensity_right` for the right channel of a frame
// with intensity stereo, whose compression uses the other half of the table.
LsfScaleLayout LsfScaleLayoutFor(int32_t scalefac_compress, int32_t block_kind,
                                 bool intensity_right);

}  // namespace mpeg
