// Layer III of CMpegAudioDecoder: side information, bit reservoir, scale factors, Huffman
// decoding, requantisation, stereo processing, reordering and the hybrid filter bank.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "audio/mpeg/huffman.h"
#include "audio/mpeg/imdct.h"
#include "audio/mpeg/layer3_tables.h"
#include "audio/mpeg/mpeg_audio_decoder.h"
#include "audio/mpeg/simd.h"

#if QM_MPEG_AVX2
#include <immintrin.h>
#endif

namespace {

// Must stay a power of two, because positions are turned into buffer offsets by masking with the
// size minus one.
constexpr int32_t kReservoirSize = 4096;
constexpr int32_t kMaxBigValues = 288;

struct Tables {
    // The largest index is 15 plus 13 linbits of ones, 15 + 8191 = 8206, hence 8207 entries.
    float pow43[8207];  // |value|^(4/3) for every value the Huffman tables can produce
    float quarter[4];   // 2^(i/4)
    float alias_cs[8], alias_ca[8];
    float is_left[7], is_right[7];  // MPEG-1 intensity ratios by position 0..6
    Tables() {
        for (int i = 0; i < 8207; ++i) {
            pow43[i] = static_cast<float>(std::pow(static_cast<double>(i), 4.0 / 3.0));
        }
        for (int i = 0; i < 4; ++i) {
            quarter[i] = static_cast<float>(std::pow(2.0, i / 4.0));
        }
        const double c[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
        for (int i = 0; i < 8; ++i) {
            // Dividing by the root makes cs^2 + ca^2 = 1, so each alias butterfly in
            // HybridSynthesis is a plain rotation and keeps the energy of its two lines.
            double sq = std::sqrt(1.0 + c[i] * c[i]);
            alias_cs[i] = static_cast<float>(1.0 / sq);
            alias_ca[i] = static_cast<float>(c[i] / sq);
        }
        for (int p = 0; p < 7; ++p) {
            // Position 6 is a right angle, where the tangent has no finite value, so the limits 1
            // and 0 are set directly. The other ratios add up to 1: position 3 has tangent 1 and
            // gives 0.5 to both sides.
            if (p == 6) {
                is_left[p] = 1.0f, is_right[p] = 0.0f;
                continue;
            }
            double t = std::tan(p * M_PI / 12.0);
            is_left[p] = static_cast<float>(t / (1.0 + t));
            is_right[p] = static_cast<float>(1.0 / (1.0 + t));
        }
    }
};

const Tables kTables;

// Returns 2^(q/4). The shift rounds down and the mask keeps the remainder in 0..3 for negative q
// too: q = -5 gives e = -2 and remainder 3, that is 2^0.75 / 4 = 2^-1.25.
inline float Pow2Quarter(int32_t q) {
    const int32_t e = q >> 2;
    // Outside this range e + 127 is no longer the exponent field of a normal float, so ldexp has
    // to deal with subnormal and overflowing results.
    if (e < -126 || e > 127) {
        return std::ldexp(kTables.quarter[q & 3], e);
    }
    // A normal power of two as a factor: the same value as ldexp, without the call.
    return kTables.quarter[q & 3] * std::bit_cast<float>(static_cast<uint32_t>(e + 127) << 23);
}

#if QM_MPEG_AVX2
// Requantisation of values [start, end) eight at a time, as the plain loop in Requantize does
// it; returns where the plain loop goes on.
QM_MPEG_AVX2_TARGET int32_t ScaleRunAvx2(const int32_t* values, int32_t start, int32_t end,
                                         float gain, float* xr) {
    const __m256 g = _mm256_set1_ps(gain);
    const __m256i sign = _mm256_set1_epi32(static_cast<int32_t>(0x80000000u));
    int32_t i = start;
    for (; i + 8 <= end; i += 8) {
        __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(values + i));
        // The table is indexed by magnitude, with a scale of 4 bytes per float. The product is
        // never negative, so OR-ing in the integer's top bit is enough to give it the sign.
        __m256 m = _mm256_mul_ps(_mm256_i32gather_ps(kTables.pow43, _mm256_abs_epi32(v), 4), g);
        __m256 signed_m = _mm256_or_ps(m, _mm256_castsi256_ps(_mm256_and_si256(v, sign)));
        _mm256_storeu_ps(xr + i, signed_m);
    }
    // Fewer than eight values are left from here on; loading another full vector would read past
    // the end of the run.
    return i;
}
#endif

constexpr float kInvSqrt2 = 0.70710678118654752f;

// Turns mid and side into left and right in place. The factor keeps the energy: m = 1 and s = 0
// give about 0.707 in both channels. Both inputs are read before either is overwritten.
void MidSide(float* l, float* r, int32_t start, int32_t end) {
    for (int32_t i = start; i < end; ++i) {
        float m = l[i], s = r[i];
        l[i] = (m + s) * kInvSqrt2;
        r[i] = (m - s) * kInvSqrt2;
    }
}

}  // namespace

void CMpegAudioDecoder::ReadSideInfo() {
    const int32_t nch = channels_;
    if (lsf_) {
        main_data_begin_ = static_cast<int32_t>(bits_.Read(8));
        bits_.Skip(nch == 1 ? 1 : 2);
    } else {
        main_data_begin_ = static_cast<int32_t>(bits_.Read(9));
        bits_.Skip(nch == 1 ? 5 : 3);
        for (int ch = 0; ch < nch; ++ch) {
            for (int b = 0; b < 4; ++b) {
                scfsi_[ch][b] = static_cast<uint8_t>(bits_.Read(1));
            }
        }
    }
    for (int gr = 0; gr < granules_; ++gr) {
        for (int ch = 0; ch < nch; ++ch) {
            Granule& g = granules_info_[gr][ch];
            // Clears the previous frame's values, since each branch below leaves some fields
            // unread, such as subblock_gain for a normal window or table_select[2] for a switched
            // one.
            g = Granule{};
            g.part2_3_length = static_cast<uint16_t>(bits_.Read(12));
            // More than 288 pairs would not fit the granule's 576 values.
            g.big_values = static_cast<uint16_t>(std::min<uint32_t>(bits_.Read(9), kMaxBigValues));
            g.global_gain = static_cast<uint16_t>(bits_.Read(8));
            g.scalefac_compress = static_cast<uint16_t>(bits_.Read(lsf_ ? 9 : 4));
            g.window_switching = static_cast<uint8_t>(bits_.Read(1));
            // Both branches consume 22 bits, so the flags after them lie at the same distance
            // whichever is taken.
            if (g.window_switching) {
                g.block_type = static_cast<uint8_t>(bits_.Read(2));
                g.mixed_block = static_cast<uint8_t>(bits_.Read(1));
                for (int i = 0; i < 2; ++i) {
                    g.table_select[i] = static_cast<uint8_t>(bits_.Read(5));
                }
                for (int i = 0; i < 3; ++i) {
                    g.subblock_gain[i] = static_cast<uint8_t>(bits_.Read(3));
                }
                g.region0_count = g.block_type == 2 && !g.mixed_block ? 8 : 7;
                g.region1_count = static_cast<uint8_t>(20 - g.region0_count);
            } else {
                for (int i = 0; i < 3; ++i) {
                    g.table_select[i] = static_cast<uint8_t>(bits_.Read(5));
                }
                g.region0_count = static_cast<uint8_t>(bits_.Read(4));
                g.region1_count = static_cast<uint8_t>(bits_.Read(3));
            }
            // The lower sampling frequencies do not transmit this flag; ReadScaleFactors sets it
            // later from the scale factor layout.
            g.preflag = lsf_ ? 0 : static_cast<uint8_t>(bits_.Read(1));
            g.scalefac_scale = static_cast<uint8_t>(bits_.Read(1));
            g.count1_table = static_cast<uint8_t>(bits_.Read(1));
        }
    }
}

// Copies the frame's main data into the ring and moves the read position to where this frame's
// data begins. It needs main_data_begin_ from ReadSideInfo. The positions count bytes and bits
// across frames and are only masked when the buffer is accessed.
bool CMpegAudioDecoder::AppendMainData() {
    // These byte counts match what ReadSideInfo consumes. For MPEG-1 mono that is 9 + 5 + 4 bits
    // and two granules of 59, 136 bits or 17 bytes. A change to the fields there has to be matched
    // here.
    int32_t side = lsf_ ? (channels_ == 1 ? 9 : 17) : (channels_ == 1 ? 17 : 32);
    int32_t n = payload_size_ - side - (protection_bit_ == 0 ? 2 : 0);
    n = std::max(n, 0);
    const uint8_t* src = frame_ + (protection_bit_ == 0 ? 2 : 0) + side;
    for (int32_t done = 0; done < n;) {
        // Each byte is stored twice, one ring size apart, so that a reader starting anywhere in
        // the first copy can run on across the wrap without masking. A write that reaches the
        // ring's end is split: 200 bytes at offset 4000 go in as 96 and then 104 at offset 0.
        int32_t at = static_cast<int32_t>(reservoir_bytes_ & (kReservoirSize - 1));
        int32_t run = std::min(n - done, kReservoirSize - at);
        std::memcpy(reservoir_ + at, src + done, static_cast<size_t>(run));
        std::memcpy(reservoir_ + kReservoirSize + at, src + done, static_cast<size_t>(run));
        done += run;
        reservoir_bytes_ += run;
    }
    // The previous frame may have stopped inside a byte, while main data starts on a byte
    // boundary, so the position is rounded up.
    int64_t aligned = (reservoir_bit_ + 7) >> 3;
    // Where this frame's main data begins relative to the byte the reader has reached. Below
    // zero it lies before the data the reservoir holds (the first frames of a stream cut out
    // of a longer one, or damage): the frame has nothing to decode and stays silent.
    int64_t discard = frame_start_ - aligned - main_data_begin_;
    // With frame_start_ at 1000 and the reader at byte 700, a main_data_begin_ of 250 gives 1000 -
    // 700 - 250 = 50 bytes to skip. A value of 320 gives -20, so the start lies behind the reader
    // and the frame is not decodable.
    bool held = discard >= 0;
    frame_start_ += n;
    // Takes one ring size off all three positions to keep them small. Their differences and their
    // masked offsets do not change, so `discard` still holds; leaving one of them out would break
    // both.
    if (aligned > kReservoirSize) {
        frame_start_ -= kReservoirSize;
        reservoir_bytes_ -= kReservoirSize;
        aligned -= kReservoirSize;
    }
    if (discard > 0) {
        aligned += discard;
    }
    reservoir_bit_ = aligned * 8;
    return held;
}

// Fills the granule's scale factors and, with them, the limits from which IntensityBand tells a
// position from a band without intensity. The cursor must stand at the start of the granule's data
// for this channel, and granule 0 has to be read before granule 1.
void CMpegAudioDecoder::ReadScaleFactors(int32_t gr, int32_t ch, mpeg::BitCursor& bits) {
    const Granule& g = granules_info_[gr][ch];
    ScaleFactors& sf = scale_factors_[gr][ch];
    const bool is_short = g.window_switching && g.block_type == 2;
    if (!lsf_) {
        uint32_t slen1 = mpeg::kSlen[0][g.scalefac_compress & 15];
        uint32_t slen2 = mpeg::kSlen[1][g.scalefac_compress & 15];
        if (is_short) {
            // In a mixed block, eight long bands take the place of short bands 0 to 2, so the
            // short ones start at 3.
            int first_short = 0;
            if (g.mixed_block) {
                for (int sfb = 0; sfb < 8; ++sfb) {
                    sf.long_sf[sfb] = static_cast<uint8_t>(bits.Read(slen1));
                }
                first_short = 3;
            }
            for (int sfb = first_short; sfb < 12; ++sfb) {
                for (int w = 0; w < 3; ++w) {
                    sf.short_sf[sfb][w] = static_cast<uint8_t>(bits.Read(sfb < 6 ? slen1 : slen2));
                }
            }
            // The top band carries no scale factor, yet Requantize reads one for it. Zero leaves
            // its gain unchanged and removes what an earlier frame may have left.
            for (int w = 0; w < 3; ++w) {
                sf.short_sf[12][w] = 0;
            }
        } else {
            constexpr int kGroups[5] = {0, 6, 11, 16, 21};
            for (int i = 0; i < 4; ++i) {
                // The second granule can take a group of bands over from the first without
                // spending bits on it. With only the flag for group 1 set, bands 6 to 10 are
                // copied and the rest are read.
                bool reuse = gr == 1 && scfsi_[ch][i];
                for (int sfb = kGroups[i]; sfb < kGroups[i + 1]; ++sfb) {
                    sf.long_sf[sfb] = reuse
                                          ? scale_factors_[0][ch].long_sf[sfb]
                                          : static_cast<uint8_t>(bits.Read(i < 2 ? slen1 : slen2));
                }
            }
            sf.long_sf[21] = 0;
        }
        // In MPEG-1, position 7 marks a band without intensity, so IntensityBand gets 7 as the
        // limit for all bands.
        std::memset(sf.long_max, 7, sizeof(sf.long_max));
        std::memset(sf.short_max, 7, sizeof(sf.short_max));
        return;
    }

    const bool intensity_right = ch == 1 && mode_ == 1 && (mode_extension_ & 1);
    const int32_t kind = is_short ? (g.mixed_block ? 2 : 1) : 0;
    mpeg::LsfScaleLayout layout =
        mpeg::LsfScaleLayoutFor(g.scalefac_compress, kind, intensity_right);
    // Written through the array because `g` is const here; it refers to the same granule, and
    // Requantize picks the flag up from there.
    granules_info_[gr][ch].preflag = layout.preflag ? 1 : 0;
    uint8_t values[40] = {}, maxima[40] = {};
    int n = 0;
    // Reads the fields in stream order into a flat list, each with the largest value its width can
    // hold: 3 bits give 7. That largest value is the one that marks a band without intensity. The
    // bound of 40 protects the arrays; the code below uses at most 36 entries, 12 bands of 3
    // windows.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < layout.count[i] && n < 40; ++j, ++n) {
            values[n] = static_cast<uint8_t>(bits.Read(layout.slen[i]));
            maxima[n] = static_cast<uint8_t>((1u << layout.slen[i]) - 1);
        }
    }
    // Bands that the block kind does not fill must read as zero and not keep values from an
    // earlier frame.
    std::memset(&sf, 0, sizeof(sf));
    if (kind == 0) {
        for (int sfb = 0; sfb < 21; ++sfb) {
            sf.long_sf[sfb] = values[sfb];
            sf.long_max[sfb] = maxima[sfb];
        }
        sf.long_max[21] = sf.long_max[20];
        return;
    }
    int at = 0, first_short = 0;
    if (kind == 2) {
        for (int sfb = 0; sfb < 6; ++sfb, ++at) {
            sf.long_sf[sfb] = values[at];
            sf.long_max[sfb] = maxima[at];
        }
        first_short = 3;
    }
    for (int sfb = first_short; sfb < 12; ++sfb) {
        for (int w = 0; w < 3; ++w, ++at) {
            sf.short_sf[sfb][w] = values[at];
        }
        // One limit serves all three windows of the band; `at` has already moved on, so the last
        // window's entry is at - 1.
        sf.short_max[sfb] = maxima[at - 1];
    }
    sf.short_max[12] = sf.short_max[11];
}

// Decodes the pairs of up to three regions, each with its own table, and then the quadruples.
// Entries of `values` from the returned count on are unspecified, so callers must not read them.
// `end` is the bit position just after this channel's granule data.
int32_t CMpegAudioDecoder::DecodeSpectrum(const Granule& g, mpeg::BitCursor& bits, uint32_t end,
                                          int32_t* values) {
    const mpeg::BandEdges& edges = mpeg::BandEdgesFor(sample_rate_index_);
    const int32_t big = g.big_values * 2;
    int32_t region1, region2;
    if (g.window_switching) {
        region1 = g.block_type == 2 ? 36 : edges.long_edges[8];
        region2 = 576;
    } else {
        // The two counts can add up to 15 + 7 + 2 = 24, beyond the last edge at index 22, so the
        // index is clamped.
        region1 = edges.long_edges[std::min(g.region0_count + 1, 22)];
        region2 = edges.long_edges[std::min(g.region0_count + g.region1_count + 2, 22)];
    }
    // Clipping to the pair area can leave later regions empty. With edges 36 and 576 and 100
    // values, the limits are 36, 100 and 100, and the loop skips the third region.
    const int32_t limits[3] = {std::min(region1, big), std::min(region2, big), big};
    int32_t i = 0;
    for (int r = 0; r < 3; ++r) {
        if (limits[r] > i) {
            mpeg::HuffmanDecoder::ForTable(g.table_select[r])
                .DecodePairs(bits, values + i, limits[r] - i);
            i = limits[r];
        }
    }
    // A quadruple that runs past the granule's bits is not part of it.
    i += mpeg::HuffmanDecoder::DecodeQuads(bits, g.count1_table, end, values + i, 576 - i);
    // Skips stuffing bits, and steps back if the pairs ran past the end, so the next channel
    // starts at its own place even after damaged codes.
    bits.SetPosition(end);
    return i;
}

// Computes sign(v) * |v|^(4/3) * 2^(q/4) band by band, with q made of the global gain, the scale
// factor and, for short windows, the subblock gain. It also sets nonzero_, which bounds the work
// of the later stages.
void CMpegAudioDecoder::Requantize(int32_t gr, int32_t ch, const int32_t* values, int32_t count,
                                   float* xr) {
    const Granule& g = granules_info_[gr][ch];
    const ScaleFactors& sf = scale_factors_[gr][ch];
    const mpeg::BandEdges& edges = mpeg::BandEdgesFor(sample_rate_index_);
    std::memset(xr, 0, 576 * sizeof(float));
    // Exponents are kept in quarter powers of two, and a global gain of 210 means a factor of 1.
    // With that gain, no preflag and scalefac_scale 0, a scale factor of 2 gives q = -(2 << 1) =
    // -4, a factor of 1/2; with scalefac_scale 1 it gives -8, or 1/4.
    const int32_t base = g.global_gain - 210;
    const int32_t shift = 1 + g.scalefac_scale;
    auto scale_run = [&](int32_t start, int32_t end, int32_t q) {
        // Only the first `count` values are decoded. The rest of the band keeps the zeros from the
        // memset.
        end = std::min(end, count);
        if (start >= end) {
            return;
        }
        float gain = Pow2Quarter(q);
#if QM_MPEG_AVX2
        if (mpeg::UseAvx2()) {
            start = ScaleRunAvx2(values, start, end, gain, xr);
        }
#endif
        for (int32_t i = start; i < end; ++i) {
            // The sign goes straight into the float's sign bit: signs are random, branches
            // on them would mispredict half the time.
            int32_t v = values[i];
            uint32_t m = std::bit_cast<uint32_t>(kTables.pow43[std::abs(v)] * gain);
            xr[i] = std::bit_cast<float>(m | (static_cast<uint32_t>(v) & 0x80000000u));
        }
    };
    const bool is_short = g.window_switching && g.block_type == 2;
    int32_t long_bands = is_short ? (g.mixed_block ? (lsf_ ? 6 : 8) : 0) : 22;
    for (int sfb = 0; sfb < long_bands; ++sfb) {
        int32_t s = sf.long_sf[sfb] + (g.preflag ? mpeg::kPretab[sfb] : 0);
        scale_run(edges.long_edges[sfb], edges.long_edges[sfb + 1], base - (s << shift));
    }
    int32_t nonzero = count;
    if (is_short) {
        for (int sfb = g.mixed_block ? 3 : 0; sfb < 13; ++sfb) {
            int32_t width = edges.short_edges[sfb + 1] - edges.short_edges[sfb];
            int32_t start = 3 * edges.short_edges[sfb];
            for (int w = 0; w < 3; ++w) {
                // One step of subblock gain is 8 quarter powers, a factor of 1/4 for that window
                // alone.
                int32_t q = base - 8 * g.subblock_gain[w] - (sf.short_sf[sfb][w] << shift);
                scale_run(start + w * width, start + (w + 1) * width, q);
            }
            // Reordering moves values within a band's three windows: the whole band counts.
            if (count > start) {
                nonzero = std::max(nonzero, 3 * static_cast<int32_t>(edges.short_edges[sfb + 1]));
            }
        }
    }
    nonzero_[ch] = std::min(nonzero, 576);
}

// Spreads the left channel's band over both channels by the ratio that `pos` selects. The right
// channel's own lines are overwritten. A position at or above `max` means that the band is not
// intensity-coded, and it gets mid/side decoding if that is switched on.
void CMpegAudioDecoder::IntensityBand(int32_t gr, float* left, float* right, int32_t start,
                                      int32_t width, int32_t pos, int32_t max) {
    const bool ms = mode_extension_ & 2;
    float kl, kr;
    if (pos >= max || (!lsf_ && pos > 6)) {
        if (ms) {
            MidSide(left, right, start, start + width);
        }
        return;
    }
    if (!lsf_) {
        kl = kTables.is_left[pos];
        kr = kTables.is_right[pos];
    } else {
        // The base is 2^(-1/2) or 2^(-1/4), by the lowest bit of the right channel's
        // scalefac_compress. Odd positions attenuate the left side and even ones the right:
        // position 3 with the first base gives kl = base^2 = 0.5 and kr = 1.
        float io = (granules_info_[gr][1].scalefac_compress & 1) ? kInvSqrt2 : 0.84089641525f;
        kl = kr = 1.0f;
        if (pos & 1) {
            kl = std::pow(io, static_cast<float>((pos + 1) / 2));
        } else if (pos) {
            kr = std::pow(io, static_cast<float>(pos / 2));
        }
    }
    for (int32_t i = start; i < start + width; ++i) {
        float v = left[i];
        left[i] = v * kl;
        right[i] = v * kr;
    }
}

// Needs both channels of the granule requantised but not yet reordered, because it finds the lines
// of a short window as one contiguous run at 3 * edge + w * width.
void CMpegAudioDecoder::StereoProcess(int32_t gr) {
    float* l = xr_[0];
    float* r = xr_[1];
    const int32_t nonzero = std::max(nonzero_[0], nonzero_[1]);
    // Mixing can put lines into either channel up to the higher of the two bounds, so both take
    // it. With its own lower bound, a channel would lose the lines it gained here.
    nonzero_[0] = nonzero_[1] = nonzero;
    const bool ms = mode_extension_ & 2;
    if (!(mode_extension_ & 1)) {
        if (ms) {
            MidSide(l, r, 0, nonzero);
        }
        return;
    }
    // Intensity stereo covers the bands above the right channel's last non-zero value, with
    // the right channel's scale factors as positions. The top band (21 long, 12 short) has no
    // scale factor: it takes its neighbour's position when the neighbour is intensity-coded
    // too. Where MPEG-2 intensity starts in the top band the neighbour's scale factor is a
    // plain one, and the band takes the default position 0 (both channels at the left's
    // level).
    const Granule& g = granules_info_[gr][1];
    const ScaleFactors& sf = scale_factors_[gr][1];
    const mpeg::BandEdges& edges = mpeg::BandEdgesFor(sample_rate_index_);
    auto any_nonzero = [&](int32_t start, int32_t end) {
        for (int32_t i = start; i < end; ++i) {
            if (r[i] != 0.0f) {
                return true;
            }
        }
        return false;
    };
    auto long_bands = [&](int32_t first, int32_t last) {
        // Bands [first, last): intensity from the first band above the last non-zero one.
        int32_t is_from = first;
        // Searches from the top down and stops at the first band with a non-zero line. If the
        // right channel is silent throughout, is_from stays at `first` and every band is treated
        // as intensity.
        for (int32_t sfb = last - 1; sfb >= first; --sfb) {
            if (any_nonzero(edges.long_edges[sfb], edges.long_edges[sfb + 1])) {
                is_from = sfb + 1;
                break;
            }
        }
        for (int32_t sfb = first; sfb < last; ++sfb) {
            int32_t start = edges.long_edges[sfb];
            int32_t width = edges.long_edges[sfb + 1] - start;
            if (sfb < is_from) {
                if (ms) {
                    MidSide(l, r, start, start + width);
                }
            } else if (lsf_ && sfb == 21 && is_from == 21) {
                IntensityBand(gr, l, r, start, width, 0, 1);
            } else {
                // Band 21 borrows the position and limit of band 20.
                int32_t b = std::min(sfb, 20);
                IntensityBand(gr, l, r, start, width, sf.long_sf[b], sf.long_max[b]);
            }
        }
    };
    if (!(g.window_switching && g.block_type == 2)) {
        long_bands(0, 22);
        return;
    }
    const int32_t first_short = g.mixed_block ? 3 : 0;
    int32_t is_from[3];
    bool short_part_silent = true;
    // Each window finds its own starting band. If window 0 has its last non-zero line in band 5,
    // its intensity starts at band 6, while a silent window 1 starts at first_short.
    for (int w = 0; w < 3; ++w) {
        is_from[w] = first_short;
        for (int32_t sfb = 12; sfb >= first_short; --sfb) {
            int32_t width = edges.short_edges[sfb + 1] - edges.short_edges[sfb];
            int32_t start = 3 * edges.short_edges[sfb] + w * width;
            if (any_nonzero(start, start + width)) {
                is_from[w] = sfb + 1;
                short_part_silent = false;
                break;
            }
        }
    }
    if (g.mixed_block) {
        int32_t long_count = lsf_ ? 6 : 8;
        // The long bands lie below all short ones, so a non-zero line in any window rules out
        // intensity for the whole long part, which then gets at most mid/side decoding.
        if (short_part_silent) {
            long_bands(0, long_count);
        } else if (ms) {
            MidSide(l, r, 0, edges.long_edges[long_count]);
        }
    }
    for (int32_t sfb = first_short; sfb < 13; ++sfb) {
        int32_t width = edges.short_edges[sfb + 1] - edges.short_edges[sfb];
        for (int w = 0; w < 3; ++w) {
            int32_t start = 3 * edges.short_edges[sfb] + w * width;
            if (sfb < is_from[w]) {
                if (ms) {
                    MidSide(l, r, start, start + width);
                }
            } else if (lsf_ && sfb == 12 && is_from[w] == 12) {
                IntensityBand(gr, l, r, start, width, 0, 1);
            } else {
                int32_t b = std::min(sfb, 11);
                IntensityBand(gr, l, r, start, width, sf.short_sf[b][w], sf.short_max[b]);
            }
        }
    }
}

void CMpegAudioDecoder::Reorder(int32_t ch, const Granule& g, float* xr) {
    const mpeg::BandEdges& edges = mpeg::BandEdgesFor(sample_rate_index_);
    float tmp[576];
    for (int sfb = g.mixed_block ? 3 : 0; sfb < 13; ++sfb) {
        int32_t start = edges.short_edges[sfb];
        int32_t width = edges.short_edges[sfb + 1] - start;
        // Bands from here up hold only zeros, which reordering would not change.
        if (3 * start >= nonzero_[ch]) {
            break;
        }
        for (int w = 0; w < 3; ++w) {
            for (int32_t i = 0; i < width; ++i) {
                tmp[3 * (start + i) + w] = xr[3 * start + w * width + i];
            }
        }
        // The moves within a band overlap, so the band is built in `tmp` and copied back whole.
        std::memcpy(xr + 3 * start, tmp + 3 * start, 3 * width * sizeof(float));
    }
}

// Turns one channel's 576 lines into 18 time slots of 32 subband samples and runs them through the
// synthesis. The granules of a channel must come in order, since each one adds the tail left by
// the one before and leaves its own.
void CMpegAudioDecoder::HybridSynthesis(int32_t gr, int32_t ch, float* xr) {
    const Granule& g = granules_info_[gr][ch];
    const bool is_short = g.window_switching && g.block_type == 2;
    const bool all_short = is_short && !g.mixed_block;
    // The block type's window; with the mixed flag the two lowest subbands take the normal one.
    const int32_t type = g.window_switching ? g.block_type : 0;
    // Rounds up to whole subbands: 100 lines give 117 / 18 = 6.
    int32_t subbands = (nonzero_[ch] + 17) / 18;
    if (!all_short) {
        // Alias reduction between neighbouring long-block subbands; mixed short blocks only
        // between their two long subbands.
        int32_t last = is_short ? 1 : std::min(subbands, 31);
        for (int32_t sb = 1; sb <= last; ++sb) {
            float* lo = xr + 18 * sb - 1;
            float* hi = xr + 18 * sb;
            for (int i = 0; i < 8; ++i) {
                // Both lines are read first because each result needs both old values.
                float bu = lo[-i], bd = hi[i];
                lo[-i] = bu * kTables.alias_cs[i] - bd * kTables.alias_ca[i];
                hi[i] = bd * kTables.alias_cs[i] + bu * kTables.alias_ca[i];
            }
        }
        if (last == subbands) {
            subbands = std::min(subbands + 1, 32);
        }
    }
    // The tails are kept time-major, like the samples: value t of subband sb at 32 t + sb.
    float* overlap = overlap_[ch];
    alignas(16) float samples[18][32];
    const int32_t tails = std::max(subbands, overlap_subbands_[ch]);
    auto one_subband = [&](int32_t sb) {
        float out[18];
        if (sb < subbands) {
            if (g.mixed_block && sb < 2) {
                mpeg::ImdctLong(xr + 18 * sb, out, overlap + sb, 32, 0);
            } else if (is_short) {
                mpeg::ImdctShort(xr + 18 * sb, out, overlap + sb, 32);
            } else {
                mpeg::ImdctLong(xr + 18 * sb, out, overlap + sb, 32, type);
            }
        } else if (sb < tails) {
            // No lines here, but the previous granule left a tail: it is played out and cleared,
            // so that it is not added a second time.
            for (int t = 0; t < 18; ++t) {
                out[t] = overlap[32 * t + sb];
                overlap[32 * t + sb] = 0.0f;
            }
        } else {
            for (int t = 0; t < 18; ++t) {
                samples[t][sb] = 0.0f;
            }
            return;
        }
        // Frequency inversion: odd samples of odd subbands change sign.
        const float odd = (sb & 1) ? -1.0f : 1.0f;
        for (int t = 0; t < 18; t += 2) {
            samples[t][sb] = out[t];
            samples[t + 1][sb] = out[t + 1] * odd;
        }
    };
    int32_t sb = 0;
    // Done one at a time because their window differs from the rest. Continuing at 2 keeps the
    // groups on an even subband, as ImdctLongFour requires; groups of four then end at 30, and the
    // last loop handles 30 and 31.
    if (g.mixed_block) {
        one_subband(0);
        one_subband(1);
        sb = 2;
    }
    if (!is_short) {
        // Four subbands at a time (two such groups with AVX2); those past the last non-zero
        // line only give out their tails.
#if QM_MPEG_AVX2
        if (mpeg::UseAvx2()) {
            for (; sb + 4 < subbands && sb + 8 <= 32; sb += 8) {
                mpeg::ImdctLongEight(xr + 18 * sb, &samples[0][sb], overlap + sb, 32, type);
            }
        }
#endif
        for (; sb < subbands && sb + 4 <= 32; sb += 4) {
            mpeg::ImdctLongFour(xr + 18 * sb, &samples[0][sb], overlap + sb, 32, type);
        }
    }
    for (; sb < 32; ++sb) {
        one_subband(sb);
    }
    // From this subband up all tails are zero, also where a group of four reached further, since
    // its extra lines were zero. The next granule relies on this when it writes silence above
    // `tails`.
    overlap_subbands_[ch] = subbands;
    fixed_synthesis_[ch].Run(&samples[0][0], 18, planes_[ch] + gr * 576);
}

void CMpegAudioDecoder::SilenceLayer3Frame() {
    // The filters start again from silence, so that the next frame does not add the tails of
    // the frames before this one.
    std::memset(planes_, 0, sizeof(planes_));
    std::memset(overlap_, 0, sizeof(overlap_));
    // With all tails cleared any count would be correct; 32 makes the next granule go through the
    // stored tails of every subband.
    overlap_subbands_[0] = overlap_subbands_[1] = 32;
    for (mpeg::FixedSynthesis& synthesis : fixed_synthesis_) {
        synthesis.Reset();
    }
}

// Runs the stages of one frame in a fixed order: the side information gives the start of the main
// data, and the granules are then read back to back from the reservoir.
void CMpegAudioDecoder::DecodeLayer3() {
    ReadSideInfo();
    if (!AppendMainData()) {
        SilenceLayer3Frame();
        return;
    }
    const int64_t aligned = reservoir_bit_ >> 3;
    // The cursor starts at bit 0 of the aligned byte, so its positions are relative to `aligned`
    // until the last line adds that back.
    mpeg::BitCursor bits(reservoir_ + (aligned & (kReservoirSize - 1)), 0);
    const int32_t nch = channels_;
    int32_t values[576];
    for (int gr = 0; gr < granules_; ++gr) {
        for (int ch = 0; ch < nch; ++ch) {
            const Granule& g = granules_info_[gr][ch];
            // Taken before the scale factors are read, because part2_3_length covers them as well
            // as the Huffman codes.
            uint32_t start = bits.Position();
            ReadScaleFactors(gr, ch, bits);
            int32_t count = DecodeSpectrum(g, bits, start + g.part2_3_length, values);
            Requantize(gr, ch, values, count, xr_[ch]);
        }
        // Stereo processing needs both channels, which is why the filter bank has its own loop
        // after it instead of following Requantize directly.
        if (nch == 2 && mode_ == 1 && mode_extension_) {
            StereoProcess(gr);
        }
        for (int ch = 0; ch < nch; ++ch) {
            const Granule& g = granules_info_[gr][ch];
            if (g.window_switching && g.block_type == 2) {
                Reorder(ch, g, xr_[ch]);
            }
            HybridSynthesis(gr, ch, xr_[ch]);
        }
    }
    // Leaves the reader just after the last granule, possibly inside a byte; AppendMainData rounds
    // it up and skips any filler before the next frame's data.
    reservoir_bit_ = aligned * 8 + bits.Position();
}
