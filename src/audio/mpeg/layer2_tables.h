// Bit-allocation tables of layer II: per subband, the width of the allocation field and the
// quantiser each allocation value selects.
#pragma once

#include <cstdint>

namespace mpeg {

struct Layer2Quantizer {
    uint16_t levels;  // number of quantisation steps (3, 5, 7, 9, 15 ... 65535)
    uint8_t bits;     // bits per sample, or per group of three when grouped
    bool grouped;     // three samples share one code word
};

struct Layer2Table {
    int32_t sblimit;
    const uint8_t* allocation_bits;         // per subband
    const uint16_t* const* levels_by_band;  // per subband: levels of allocation 1, 2, ...
};

// The table of a stream: by sample rate and bit rate per channel (MPEG-1), or the single
// table of the lower sampling frequencies (MPEG-2).
const Layer2Table& SelectLayer2Table(bool lsf, int32_t sample_rate, int32_t bitrate_kbps,
                                     int32_t channels);

Layer2Quantizer QuantizerFor(uint16_t levels);

}  // namespace mpeg
