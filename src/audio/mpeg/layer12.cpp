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

// Grouped codes of three samples with 3, 5 or 9 levels, split once at start-up; codes beyond
// the last group (damage) split by the same rule and stay within the levels.
struct DegroupTables {
    uint8_t by3[32][3], by5[128][3], by9[1024][3];
    DegroupTables() {
        Fill(by3, 32, 3);
        Fill(by5, 128, 5);
        Fill(by9, 1024, 9);
    }
    static void Fill(uint8_t (*t)[3], uint32_t codes, uint32_t levels) {
        for (uint32_t code = 0; code < codes; ++code) {
            uint32_t c = code;
            for (int i = 0; i < 3; ++i) {
                t[code][i] = static_cast<uint8_t>(c % levels);
                c /= levels;
            }
        }
    }
};

const DegroupTables kDegroup;

// The split table of a grouped quantiser and the mask that keeps its codes in range.
struct GroupTable {
    const uint8_t (*split)[3];
    uint32_t mask;
};

GroupTable GroupTableFor(uint32_t levels) {
    switch (levels) {
        case 3:
            return {kDegroup.by3, 31};
        case 5:
            return {kDegroup.by5, 127};
        default:
            return {kDegroup.by9, 1023};
    }
}

// A code c of a quantiser with `levels` steps stands for (2c - (levels - 1)) / levels.
inline float Dequantize(uint32_t code, uint32_t levels) {
    return (2.0f * static_cast<float>(code) - static_cast<float>(levels - 1)) /
           static_cast<float>(levels);
}

}  // namespace

void CMpegAudioDecoder::DecodeLayer1() {
    const int32_t nch = channels_;
    // Joint stereo: from the bound up one allocation and one set of samples serve both
    // channels, each scaled by its own scale factor.
    const int32_t bound = nch == 2 && mode_ == 1 ? (mode_extension_ + 1) * 4 : 32;
    uint8_t alloc[2][32] = {};
    float scale[2][32] = {};
    for (int sb = 0; sb < 32; ++sb) {
        for (int ch = 0; ch < nch; ++ch) {
            if (ch == 1 && sb >= bound) {
                alloc[1][sb] = alloc[0][sb];
                continue;
            }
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
    float s[2][12][32] = {};
    for (int block = 0; block < 12; ++block) {
        for (int sb = 0; sb < 32; ++sb) {
            float value = 0.0f;
            for (int ch = 0; ch < nch; ++ch) {
                uint32_t a = alloc[ch][sb];
                if (!a) {
                    continue;
                }
                if (ch == 0 || sb < bound) {
                    uint32_t nb = a + 1;
                    value = Dequantize(bits_.Read(nb), (1u << nb) - 1);
                }
                s[ch][block][sb] = value * scale[ch][sb];
            }
        }
    }
    for (int ch = 0; ch < nch; ++ch) {
        float_synthesis_[ch].Run(&s[ch][0][0], 12, planes_[ch]);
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

    // Per part (a third of the frame) and subband: a code c stands for c * mul + add, that is
    // (2c - (levels - 1)) / levels times the scale factor; without an allocation both are 0.
    mpeg::Layer2Quantizer quantizers[2][32] = {};
    alignas(16) float mul[2][3][32] = {}, add[2][3][32] = {};
    for (int ch = 0; ch < nch; ++ch) {
        for (int sb = 0; sb < sblimit; ++sb) {
            if (uint32_t l = levels[ch][sb]) {
                quantizers[ch][sb] = mpeg::QuantizerFor(static_cast<uint16_t>(l));
                const float step = 2.0f / static_cast<float>(l);
                const float offset = -static_cast<float>(l - 1) / static_cast<float>(l);
                for (int part = 0; part < 3; ++part) {
                    mul[ch][part][sb] = step * scale[ch][part][sb];
                    add[ch][part][sb] = offset * scale[ch][part][sb];
                }
            }
        }
    }
    // Every granule holds the same fields: one per allocated subband and channel that carries
    // codes of its own, each at the same place. Above the bound the left channel's codes
    // serve both channels, each with its own scale. With the places known, the fields of a
    // granule are read independently of each other, grouped and plain ones apart.
    struct Field {
        uint32_t offset;  // in bits from the granule's start
        uint8_t sb, ch;
        bool shared;
        uint8_t bits;  // per group of three, or per plain code
        GroupTable group;
    };
    Field grouped[64], plain[64];
    int32_t grouped_count = 0, plain_count = 0;
    uint32_t granule_bits = 0;
    for (int sb = 0; sb < sblimit; ++sb) {
        for (int ch = 0; ch < nch; ++ch) {
            if (!levels[ch][sb] || (ch == 1 && sb >= bound)) {
                continue;
            }
            const mpeg::Layer2Quantizer& q = quantizers[ch][sb];
            Field f{granule_bits,
                    static_cast<uint8_t>(sb),
                    static_cast<uint8_t>(ch),
                    nch == 2 && sb >= bound,
                    q.bits,
                    GroupTable{nullptr, 0}};
            if (q.grouped) {
                f.group = GroupTableFor(q.levels);
                grouped[grouped_count++] = f;
                granule_bits += q.bits;
            } else {
                plain[plain_count++] = f;
                granule_bits += 3u * q.bits;
            }
        }
    }
    auto store = [&](const Field& f, const int32_t c[3], int32_t(*codes)[3][32]) {
        for (int i = 0; i < 3; ++i) {
            codes[f.ch][i][f.sb] = c[i];
        }
        if (f.shared) {
            for (int i = 0; i < 3; ++i) {
                codes[1][i][f.sb] = c[i];
            }
        }
    };
    // Subbands without an allocation keep code 0, which their zero factors turn into 0.
    alignas(16) int32_t codes[2][3][32] = {};
    alignas(16) float s[2][36][32];
    const uint32_t first_granule = bits_.Position();
    for (int gr = 0; gr < 12; ++gr) {
        const uint32_t at = first_granule + static_cast<uint32_t>(gr) * granule_bits;
        for (int32_t k = 0; k < grouped_count; ++k) {
            const Field& f = grouped[k];
            mpeg::BitCursor field(bits_.Data(), at + f.offset);
            const uint8_t* three = f.group.split[field.Peek(f.bits) & f.group.mask];
            const int32_t c[3] = {three[0], three[1], three[2]};
            store(f, c, codes);
        }
        for (int32_t k = 0; k < plain_count; ++k) {
            const Field& f = plain[k];
            // Three codes of at most 16 bits fit one look-ahead word.
            const uint64_t word = mpeg::BitCursor(bits_.Data(), at + f.offset).PeekWord();
            const uint32_t n = f.bits;
            int32_t c[3];
            for (int i = 0; i < 3; ++i) {
                c[i] = static_cast<int32_t>((word << (i * n)) >> (64 - n));
            }
            store(f, c, codes);
        }
        // Then the samples, all 32 subbands alike.
        const int part = gr >> 2;
        for (int ch = 0; ch < nch; ++ch) {
            for (int i = 0; i < 3; ++i) {
                float* out = s[ch][gr * 3 + i];
                for (int sb = 0; sb < 32; ++sb) {
                    out[sb] = static_cast<float>(codes[ch][i][sb]) * mul[ch][part][sb] +
                              add[ch][part][sb];
                }
            }
        }
    }
    bits_.SetPosition(first_granule + 12 * granule_bits);
    for (int ch = 0; ch < nch; ++ch) {
        float_synthesis_[ch].Run(&s[ch][0][0], 36, planes_[ch]);
    }
}
