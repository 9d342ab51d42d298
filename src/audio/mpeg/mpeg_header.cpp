/*
 * Turns header indices into bit and sample rates, and those rates into a payload length; an index
 * outside its table yields 0, as does a sample rate of 0.
 */
#include "audio/mpeg/mpeg_header.h"

namespace mpeg {

namespace {

constexpr int16_t kBitrates[2][3][16] = {
    {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    },
    {
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
    },
};

constexpr int32_t kSampleRates[6] = {44100, 48000, 32000, 22050, 24000, 16000};

}  // namespace

int32_t BitrateKbps(bool lsf, int32_t layer, int32_t index) {
    if (layer < 1 || layer > 3 || index < 0 || index > 15) {
        return 0;
    }
    return kBitrates[lsf ? 1 : 0][layer - 1][index];
}

int32_t SampleRateHz(int32_t index) {
    return index >= 0 && index < 6 ? kSampleRates[index] : 0;
}

int32_t PayloadSize(bool lsf, int32_t layer, int32_t bitrate_kbps, int32_t sample_rate,
                    int32_t padding) {
    if (sample_rate <= 0) {
        return 0;
    }
    if (layer == 1) {
        // Padding counts 4-byte slots here, so the division must truncate before the
        // multiplication: 384 kbit/s at 44100 Hz gives 104 slots, 412 bytes.
        return (bitrate_kbps * 12000 / sample_rate + padding) * 4 - 4;
    }
    int32_t slots = bitrate_kbps * 144000 / sample_rate;
    if (lsf && layer == 3) {
        // These frames hold 576 samples instead of 1152: 64 kbit/s at 22050 Hz gives 417, halved
        // to 208.
        slots /= 2;
    }
    // With a bit rate of 0 this is negative, -4 unpadded.
    return slots + padding - 4;
}

}  // namespace mpeg
