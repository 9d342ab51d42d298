// Hand-built layer III frames with intensity stereo (which the encoders here never use),
// alone and with mid/side, in long and short blocks, for MPEG-1 and MPEG-2: decoded by us and
// by libmpg123.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "audio/mpeg/huffman_codes.h"
#include "audio/mpeg/layer3_tables.h"
#include "audio/mpeg/mpeg_header.h"
#include "mpeg_compare.h"
#include "testkit/mpeg_streams.h"
#include "testkit/mpg123_reference.h"

namespace {

// Writes complete layer III frames bit by bit and requires the two decoders to agree on them
// within 60 dB. For each frame the builder first fills one GranuleBits per granule and channel,
// because the side information must state the bit length and pair count of data that comes after
// it. It then writes header, side information, main data and zero fill, in that order. The test
// runs each FrameSpec through this builder, decodes the stream twice and compares the PCM. The
// values are computed from line, frame, granule and channel numbers, so every run builds the same
// streams.
struct FrameSpec {
    const char* name;
    bool lsf;
    int mode_extension;  // 1: intensity, 3: intensity and mid/side
    bool short_blocks;
};

constexpr int kTable = 15;  // codes for values 0..15 without linbits

// Big-values pairs of table 15 with their signs.
void PutPairs(testkit::BitWriter& w, const std::vector<int>& values) {
    // The code array is not indexed by table number: entry 12 goes with the table number kTable
    // sends in the side information, so the two must change together.
    const mpeg::HuffmanCodes& t = mpeg::kHuffmanCodes[12];
    // Reads two values a step, so the count must be even; the callers pass 200, 24 or 40.
    for (size_t i = 0; i < values.size(); i += 2) {
        int x = std::abs(values[i]), y = std::abs(values[i + 1]);
        w.Put(t.codes[x * 16 + y], t.lengths[x * 16 + y]);
        // A sign bit follows the code only for a nonzero value, x before y. The pair (-6, 0) is
        // its code and a single 1 bit.
        if (x)
            w.Put(values[i] < 0, 1);
        if (y)
            w.Put(values[i + 1] < 0, 1);
    }
}

struct GranuleBits {
    testkit::BitWriter main;  // scale factors, then Huffman data
    int big_values = 0;
    int global_gain = 0;
    int scalefac_compress = 0;
};

// Every frame stands alone and has exactly the unpadded length its header implies, so a decoder
// finds the next header by length.
std::vector<uint8_t> MakeIntensityStream(const FrameSpec& spec, int frames) {
    const int rate_index = spec.lsf ? 3 : 0;  // 22050 or 44100 Hz
    const int bitrate_index = 14;             // the largest frames: room for every granule
    const int bitrate = mpeg::BitrateKbps(spec.lsf, 3, bitrate_index);
    const int payload = mpeg::PayloadSize(spec.lsf, 3, bitrate, mpeg::SampleRateHz(rate_index), 0);
    const int granules = spec.lsf ? 1 : 2;
    // Side information size for two channels; the bit count is checked against it below.
    const int side_bytes = spec.lsf ? 17 : 32;
    testkit::BitWriter out;
    for (int f = 0; f < frames; ++f) {
        GranuleBits g[2][2];
        for (int gr = 0; gr < granules; ++gr) {
            for (int ch = 0; ch < 2; ++ch) {
                GranuleBits& b = g[gr][ch];
                // Left: lines 0..199 carry values; right: only the lowest lines, so the bands
                // above take their positions from the right channel's scale factors.
                int lines = ch == 0 ? 200 : (spec.short_blocks ? 24 : 40);
                b.big_values = lines / 2;
                // Four gain steps double the amplitude, so the right channel's lines are scaled
                // twice as high as the left's for equal scale factors.
                b.global_gain = 180 + ch * 4;
                // Scale factors: right-channel values run over 0..7, 7 being illegal for
                // MPEG-1; MPEG-2 takes the lengths from its compression tables.
                int sf_count;
                std::vector<int> slen;
                if (!spec.lsf) {
                    b.scalefac_compress = 15;  // lengths 4 and 3
                    sf_count = spec.short_blocks ? 36 : 21;
                    for (int i = 0; i < sf_count; ++i) {
                        // Long blocks use 11 factors of 4 bits and 10 of 3, 74 bits in all; short
                        // blocks use 18 of each, 126 bits.
                        bool first_group = spec.short_blocks ? i < 18 : i < 11;
                        slen.push_back(first_group ? 4 : 3);
                    }
                } else {
                    const bool right = ch == 1;
                    // Left: lengths 3, 3, 2, 2; right (intensity): 3, 3, 3, 0.
                    b.scalefac_compress =
                        right ? 2 * (3 * 36 + 3 * 6 + 3) + (f & 1) : (3 * 5 + 3) * 16 + 2 * 4 + 2;
                    // The layout comes from the decoder's own tables. For the right channel the
                    // code is 258 or 259: half of it, 129, splits into 3, 3 and 3, while the low
                    // bit selects the intensity step, so successive frames try both.
                    mpeg::LsfScaleLayout layout = mpeg::LsfScaleLayoutFor(
                        b.scalefac_compress, spec.short_blocks ? 1 : 0, right);
                    for (int i = 0; i < 4; ++i) {
                        for (int j = 0; j < layout.count[i]; ++j) {
                            slen.push_back(layout.slen[i]);
                        }
                    }
                    sf_count = static_cast<int>(slen.size());
                }
                for (int i = 0; i < sf_count; ++i) {
                    // The largest value the field can hold; a wider one would not fit its bits.
                    int max = (1 << slen[static_cast<size_t>(i)]) - 1;
                    int v = ch == 1 ? (i * 3 + f + gr) % 8 : (i + f) % 3;
                    b.main.Put(static_cast<uint32_t>(std::min(v, max)),
                               slen[static_cast<size_t>(i)]);
                }
                std::vector<int> values(static_cast<size_t>(lines));
                for (int i = 0; i < lines; ++i) {
                    int v = (i * 7 + f * 3 + ch * 5 + gr) % 13 - 6;
                    values[static_cast<size_t>(i)] = v;
                }
                PutPairs(b.main, values);
            }
        }
        out.Put(0xFFF, 12);
        out.Put(spec.lsf ? 0 : 1, 1);
        out.Put(1, 2);  // layer III
        out.Put(1, 1);  // no check word
        out.Put(static_cast<uint32_t>(bitrate_index), 4);
        // The header carries only the index within its MPEG version, so 3 (22050 Hz) is sent as 0,
        // with the version bit telling it from 44100 Hz.
        out.Put(static_cast<uint32_t>(rate_index % 3), 2);
        out.Put(0, 1);
        out.Put(0, 1);
        out.Put(1, 2);  // joint stereo
        out.Put(static_cast<uint32_t>(spec.mode_extension), 2);
        out.Put(0, 4);
        const size_t side_start = out.BitCount();
        out.Put(0, spec.lsf ? 8 : 9);  // main_data_begin: every frame holds its own data
        out.Put(0, spec.lsf ? 2 : 3);
        if (!spec.lsf) {
            out.Put(0, 8);  // no scale-factor sharing
        }
        for (int gr = 0; gr < granules; ++gr) {
            for (int ch = 0; ch < 2; ++ch) {
                const GranuleBits& b = g[gr][ch];
                // Covers scale factors and Huffman data together. As it ends right after the last
                // pair, no count1 values follow and the higher lines are zero.
                out.Put(static_cast<uint32_t>(b.main.BitCount()), 12);
                out.Put(static_cast<uint32_t>(b.big_values), 9);
                out.Put(static_cast<uint32_t>(b.global_gain), 8);
                out.Put(static_cast<uint32_t>(b.scalefac_compress), spec.lsf ? 9 : 4);
                // Both branches take 23 bits, which keeps the side information the same size for
                // either block type.
                if (spec.short_blocks) {
                    out.Put(1, 1);
                    out.Put(2, 2);  // short blocks
                    out.Put(0, 1);  // not mixed
                    out.Put(kTable, 5);
                    out.Put(kTable, 5);
                    out.Put(0, 9);  // subblock gains
                } else {
                    out.Put(0, 1);
                    out.Put(kTable, 5);
                    out.Put(kTable, 5);
                    out.Put(kTable, 5);
                    // Region lengths. All three regions name the same table, so where they divide
                    // does not affect the decoding.
                    out.Put(7, 4);
                    out.Put(7, 3);
                }
                if (!spec.lsf) {
                    out.Put(0, 1);  // preflag
                }
                out.Put(0, 1);  // scalefac_scale
                out.Put(0, 1);  // count1 table
            }
        }
        // MPEG-1: 20 bits and four times 59 make 256; MPEG-2: 10 and twice 63 make 136. EXPECT is
        // used because ASSERT cannot appear in a function that returns a value.
        EXPECT_EQ(out.BitCount() - side_start, static_cast<size_t>(side_bytes) * 8);
        size_t main_start = out.BitCount();
        for (int gr = 0; gr < granules; ++gr) {
            for (int ch = 0; ch < 2; ++ch) {
                testkit::BitWriter& m = g[gr][ch].main;
                const auto& bytes = m.Bytes();
                // Copied bit by bit, highest first, because a granule may end inside a byte and
                // the next one starts at the very next bit.
                for (size_t bit = 0; bit < m.BitCount(); ++bit) {
                    out.Put((bytes[bit / 8] >> (7 - bit % 8)) & 1, 1);
                }
            }
        }
        size_t room = static_cast<size_t>(payload - side_bytes) * 8;
        EXPECT_LE(out.BitCount() - main_start, room) << spec.name;
        // Zeros fill the frame up to its announced length; without them the next header would come
        // too early.
        while (out.BitCount() < main_start + room) {
            out.Put(0, 1);
        }
    }
    return std::move(out.Bytes());
}

}  // namespace

TEST(MpegIntensityStereo, HandBuiltFramesMatchLibmpg123) {
    const FrameSpec specs[] = {
        {"MPEG-1 intensity, long blocks", false, 1, false},
        {"MPEG-1 intensity + mid/side, long blocks", false, 3, false},
        {"MPEG-1 intensity + mid/side, short blocks", false, 3, true},
        {"MPEG-2 intensity, long blocks", true, 1, false},
        {"MPEG-2 intensity + mid/side, long blocks", true, 3, false},
        {"MPEG-2 intensity, short blocks", true, 1, true},
    };
    for (const FrameSpec& spec : specs) {
        SCOPED_TRACE(spec.name);
        std::vector<uint8_t> stream = MakeIntensityStream(spec, 24);
        testkit::ReferencePcm ref = testkit::DecodeWithMpg123(stream);
        // A failed ASSERT ends the whole test, so the remaining specs are not run; the EXPECTs
        // below let the loop go on.
        ASSERT_TRUE(ref.ok);
        ASSERT_EQ(ref.channels, 2);
        std::vector<int16_t> ours = mpegtest::DecodeAll(stream);
        // Our first read starts 1105 samples per channel into the reference's output; the samples
        // are interleaved, hence the factor of two.
        mpegtest::Comparison c = mpegtest::Compare(ours, ref.samples, 1105 * 2);
        std::printf("[ snr      ] %-40s %7.2f dB, largest difference %d\n", spec.name, c.snr_db,
                    c.max_difference);
        // Keeps a good ratio over a few samples from passing. The skip alone takes 1105 of the
        // 13824 samples per channel in an MPEG-2 stream, about 8%.
        EXPECT_GT(c.samples, ref.samples.size() * 8 / 10);
        EXPECT_GE(c.snr_db, 60);
    }
}
