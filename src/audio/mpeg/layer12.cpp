// Layers I and II of CMpegAudioDecoder: bit allocation, scale factors and requantised samples
// through the single-precision synthesis.
#include <algorithm>
#include <cmath>

#include "audio/mpeg/layer2_tables.h"
#include "audio/mpeg/mpeg_audio_decoder.h"

namespace {

// Scale factor index i multiplies by 2^(1 - i/3).
struct ScaleTable {
    float value[64];
    ScaleTable() {
        for (int i = 0; i < 64; ++i) {
            value[i] = static_cast<float>(std::pow(2.0, 1.0 - i / 3.0));
        }
    }
};

const ScaleTable kScale;

// A code c of a quantiser with `levels` steps stands for (2c - (levels - 1)) / levels.
inline float Dequantize(uint32_t code, uint32_t levels) {
    return (2.0f * static_cast<float>(code) - static_cast<float>(levels - 1)) /
           static_cast<float>(levels);
}

}  // namespace

void CMpegAudioDecoder::DecodeLayer1() {
    const int32_t nch = channels_;
    uint8_t alloc[2][32] = {};
    float scale[2][32] = {};
    for (int sb = 0; sb < 32; ++sb) {
        for (int ch = 0; ch < nch; ++ch) {
            uint8_t a = static_cast<uint8_t>(bits_.Read(4));
            alloc[ch][sb] = a == 15 ? 0 : a;  // 15 is forbidden: read as silence
        }
    }
    for (int sb = 0; sb < 32; ++sb) {
        for (int ch = 0; ch < nch; ++ch) {
            if (alloc[ch][sb]) {
                scale[ch][sb] = kScale.value[bits_.Read(6)];
            }
        }
    }
    for (int block = 0; block < 12; ++block) {
        float s[2][32] = {};
        for (int sb = 0; sb < 32; ++sb) {
            for (int ch = 0; ch < nch; ++ch) {
                if (uint32_t a = alloc[ch][sb]) {
                    uint32_t nb = a + 1;
                    s[ch][sb] = Dequantize(bits_.Read(nb), (1u << nb) - 1) * scale[ch][sb];
                }
            }
        }
        for (int ch = 0; ch < nch; ++ch) {
            float_synthesis_[ch].Run(s[ch], pcm_ + block * 32 * nch + ch, nch);
        }
    }
}

void CMpegAudioDecoder::DecodeLayer2() {
    const int32_t nch = channels_;
    const mpeg::Layer2Table& table =
        mpeg::SelectLayer2Table(lsf_, sample_rate_, bitrate_, channels_);
    const int32_t sblimit = table.sblimit;
    int32_t bound = sblimit;
    if (nch == 2 && mode_ == 1) {
        bound = std::min(sblimit, (mode_extension_ + 1) * 4);
    }

    uint16_t levels[2][32] = {};
    for (int sb = 0; sb < sblimit; ++sb) {
        int32_t bits = table.allocation_bits[sb];
        for (int ch = 0; ch < nch; ++ch) {
            if (ch == 0 || sb < bound) {
                uint32_t a = bits_.Read(static_cast<uint32_t>(bits));
                levels[ch][sb] = a ? table.levels_by_band[sb][a - 1] : 0;
            } else {
                levels[ch][sb] = levels[0][sb];
            }
        }
    }
    uint8_t scfsi[2][32] = {};
    for (int sb = 0; sb < sblimit; ++sb) {
        for (int ch = 0; ch < nch; ++ch) {
            if (levels[ch][sb]) {
                scfsi[ch][sb] = static_cast<uint8_t>(bits_.Read(2));
            }
        }
    }
    float scale[2][3][32] = {};
    for (int sb = 0; sb < sblimit; ++sb) {
        for (int ch = 0; ch < nch; ++ch) {
            if (!levels[ch][sb]) {
                continue;
            }
            uint32_t s0 = bits_.Read(6), s1 = s0, s2 = s0;
            switch (scfsi[ch][sb]) {
                case 0:
                    s1 = bits_.Read(6), s2 = bits_.Read(6);
                    break;
                case 1:
                    s2 = bits_.Read(6);
                    break;
                case 2:
                    break;
                default:
                    s1 = s2 = bits_.Read(6);
                    break;
            }
            scale[ch][0][sb] = kScale.value[s0];
            scale[ch][1][sb] = kScale.value[s1];
            scale[ch][2][sb] = kScale.value[s2];
        }
    }

    for (int gr = 0; gr < 12; ++gr) {
        const int part = gr >> 2;
        float s[2][3][32] = {};
        for (int sb = 0; sb < sblimit; ++sb) {
            float v[3] = {};
            for (int ch = 0; ch < nch; ++ch) {
                uint32_t l = levels[ch][sb];
                if (!l) {
                    continue;
                }
                // Above the bound both channels share the samples, each with its own scale.
                if (ch == 0 || sb < bound) {
                    mpeg::Layer2Quantizer q = mpeg::QuantizerFor(static_cast<uint16_t>(l));
                    if (q.grouped) {
                        uint32_t code = bits_.Read(q.bits);
                        for (int i = 0; i < 3; ++i) {
                            v[i] = Dequantize(code % l, l);
                            code /= l;
                        }
                    } else {
                        for (int i = 0; i < 3; ++i) {
                            v[i] = Dequantize(bits_.Read(q.bits), l);
                        }
                    }
                }
                for (int i = 0; i < 3; ++i) {
                    s[ch][i][sb] = v[i] * scale[ch][part][sb];
                }
            }
        }
        for (int i = 0; i < 3; ++i) {
            for (int ch = 0; ch < nch; ++ch) {
                float_synthesis_[ch].Run(s[ch][i], pcm_ + (gr * 3 + i) * 32 * nch + ch, nch);
            }
        }
    }
}
