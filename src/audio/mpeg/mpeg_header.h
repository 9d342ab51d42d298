// The fixed tables of the MPEG audio frame header: bit rates by version and layer, sample rates,
// and the payload size that follows a header.
#pragma once

#include <cstdint>

namespace mpeg {

// Bit rate in kbit/s for a bitrate index (0 = free format, 15 = forbidden: both give 0).
// `lsf` selects the MPEG-2 lower sampling frequencies table; layer is 1..3.
int32_t BitrateKbps(bool lsf, int32_t layer, int32_t index);

// Sample rate in Hz for the combined index (the two header bits, plus 3 for MPEG-2): 0..5.
int32_t SampleRateHz(int32_t index);

// Bytes that follow the 4-byte header of a frame, padding included.
int32_t PayloadSize(bool lsf, int32_t layer, int32_t bitrate_kbps, int32_t sample_rate,
                    int32_t padding);

}  // namespace mpeg
