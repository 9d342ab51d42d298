// Hand-built layer III frames with what the encoders here never write: intensity stereo (alone
// and with mid/side), mixed blocks, and a different Huffman table in each region; MPEG-1 and
// MPEG-2, decoded by us and by libmpg123.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "audio/mpeg/huffman_codes.h"
#include "audio/mpeg/layer3_tables.h"
#include "audio/mpeg/mpeg_header.h"
#include "testkit/mpeg_streams.h"
#include "testkit/mpg123_reference.h"
#include "tests/audio/mpeg_compare.h"

namespace {

enum class Blocks { Long, Short, Mixed };

struct FrameKind {
    const char* name;
    bool lsf;
    int mode_extension;  // 0: plain, 1: intensity, 2: mid/side, 3: both
    Blocks blocks;
};

// A different table in each region (index into kHuffmanCodes, table number): the values
// written here (|v| <= 6) need no linbits in any of them.
constexpr int kRegionCodes[3] = {12, 14, 11};
constexpr int kRegionTables[3] = {15, 24, 13};

// Big-values pairs with their signs, each pair in the table of its region.
void PutPairs(testkit::BitWriter& w, const std::vector<int>& values, const int region_ends[2]) {
    for (size_t i = 0; i < values.size(); i += 2) {
        const int at = static_cast<int>(i);
        const int region = at < region_ends[0] ? 0 : at < region_ends[1] ? 1 : 2;
        const mpeg::HuffmanCodes& t = mpeg::kHuffmanCodes[kRegionCodes[region]];
        int x = std::abs(values[i]), y = std::abs(values[i + 1]);
        w.Put(t.codes[x * t.size + y], t.lengths[x * t.size + y]);
        if (x) {
            w.Put(values[i] < 0, 1);
        }
        if (y) {
            w.Put(values[i + 1] < 0, 1);
        }
    }
}

struct GranuleBits {
    testkit::BitWriter main;  // scale factors, then Huffman data
    int big_values = 0;
    int global_gain = 0;
    int scalefac_compress = 0;
};

std::vector<uint8_t> MakeIntensityStream(const FrameKind& kind, int frames) {
    const int rate_index = kind.lsf ? 3 : 0;  // 22050 or 44100 Hz
    const int bitrate_index = 14;             // the largest frames: room for every granule
    const int bitrate = mpeg::BitrateKbps(kind.lsf, 3, bitrate_index);
    const int payload = mpeg::PayloadSize(kind.lsf, 3, bitrate, mpeg::SampleRateHz(rate_index), 0);
    const int granules = kind.lsf ? 1 : 2;
    const int side_bytes = kind.lsf ? 17 : 32;
    const mpeg::BandEdges& edges = mpeg::BandEdgesFor(rate_index);
    testkit::BitWriter out;
    for (int f = 0; f < frames; ++f) {
        GranuleBits g[2][2];
        for (int gr = 0; gr < granules; ++gr) {
            for (int ch = 0; ch < 2; ++ch) {
                GranuleBits& b = g[gr][ch];
                // Left: lines 0..199 carry values; right: only the lowest lines, so the bands
                // above take their positions from the right channel's scale factors.
                const bool window_switching = kind.blocks != Blocks::Long;
                int lines = ch == 0 ? 200 : (window_switching ? 24 : 40);
                b.big_values = lines / 2;
                b.global_gain = 184 + ch * 4;  // well above the fixed-point rounding floor
                // Scale factors: right-channel values run over 0..7, 7 being illegal for
                // MPEG-1; MPEG-2 takes the lengths from its compression tables.
                int sf_count;
                std::vector<int> slen;
                if (!kind.lsf) {
                    b.scalefac_compress = 15;  // lengths 4 and 3
                    // Long: bands 0-10 and 11-20; short: bands 0-5 and 6-11 of three windows;
                    // mixed: long bands 0-7, then short bands 3-5 and 6-11.
                    int first = kind.blocks == Blocks::Long    ? 11
                                : kind.blocks == Blocks::Short ? 18
                                                               : 17;
                    sf_count = kind.blocks == Blocks::Long    ? 21
                               : kind.blocks == Blocks::Short ? 36
                                                              : 35;
                    for (int i = 0; i < sf_count; ++i) {
                        slen.push_back(i < first ? 4 : 3);
                    }
                } else {
                    const bool right = ch == 1;
                    // Left: lengths 3, 3, 2, 2; right (intensity): 3, 3, 3, 0.
                    b.scalefac_compress =
                        right ? 2 * (3 * 36 + 3 * 6 + 3) + (f & 1) : (3 * 5 + 3) * 16 + 2 * 4 + 2;
                    const bool intensity_right = right && (kind.mode_extension & 1);
                    if (!intensity_right) {
                        b.scalefac_compress = (3 * 5 + 3) * 16 + 2 * 4 + 2;
                    }
                    mpeg::LsfScaleLayout layout = mpeg::LsfScaleLayoutFor(
                        b.scalefac_compress, static_cast<int>(kind.blocks), intensity_right);
                    for (int i = 0; i < 4; ++i) {
                        for (int j = 0; j < layout.count[i]; ++j) {
                            slen.push_back(layout.slen[i]);
                        }
                    }
                    sf_count = static_cast<int>(slen.size());
                }
                for (int i = 0; i < sf_count; ++i) {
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
                // Region ends as the side information below implies them.
                int region_ends[2];
                if (window_switching) {
                    region_ends[0] = 36;
                    region_ends[1] = 576;
                } else {
                    region_ends[0] = edges.long_edges[8];
                    region_ends[1] = edges.long_edges[16];
                }
                PutPairs(b.main, values, region_ends);
            }
        }
        out.Put(0xFFF, 12);
        out.Put(kind.lsf ? 0 : 1, 1);
        out.Put(1, 2);  // layer III
        out.Put(1, 1);  // no check word
        out.Put(static_cast<uint32_t>(bitrate_index), 4);
        out.Put(static_cast<uint32_t>(rate_index % 3), 2);
        out.Put(0, 1);
        out.Put(0, 1);
        out.Put(1, 2);  // joint stereo
        out.Put(static_cast<uint32_t>(kind.mode_extension), 2);
        out.Put(0, 4);
        const size_t side_start = out.BitCount();
        out.Put(0, kind.lsf ? 8 : 9);  // main_data_begin: every frame holds its own data
        out.Put(0, kind.lsf ? 2 : 3);
        if (!kind.lsf) {
            out.Put(0, 8);  // no scale-factor sharing
        }
        for (int gr = 0; gr < granules; ++gr) {
            for (int ch = 0; ch < 2; ++ch) {
                const GranuleBits& b = g[gr][ch];
                out.Put(static_cast<uint32_t>(b.main.BitCount()), 12);
                out.Put(static_cast<uint32_t>(b.big_values), 9);
                out.Put(static_cast<uint32_t>(b.global_gain), 8);
                out.Put(static_cast<uint32_t>(b.scalefac_compress), kind.lsf ? 9 : 4);
                if (kind.blocks != Blocks::Long) {
                    out.Put(1, 1);
                    out.Put(2, 2);  // short blocks
                    out.Put(kind.blocks == Blocks::Mixed, 1);
                    out.Put(kRegionTables[0], 5);
                    out.Put(kRegionTables[1], 5);
                    out.Put(1, 3);  // subblock gains
                    out.Put(0, 3);
                    out.Put(2, 3);
                } else {
                    out.Put(0, 1);
                    for (int table : kRegionTables) {
                        out.Put(static_cast<uint32_t>(table), 5);
                    }
                    out.Put(7, 4);  // region 1 from band 8
                    out.Put(7, 3);  // region 2 from band 16
                }
                if (!kind.lsf) {
                    out.Put(0, 1);  // preflag
                }
                out.Put(0, 1);  // scalefac_scale
                out.Put(0, 1);  // count1 table
            }
        }
        EXPECT_EQ(out.BitCount() - side_start, static_cast<size_t>(side_bytes) * 8);
        size_t main_start = out.BitCount();
        for (int gr = 0; gr < granules; ++gr) {
            for (int ch = 0; ch < 2; ++ch) {
                testkit::BitWriter& m = g[gr][ch].main;
                const auto& bytes = m.Bytes();
                for (size_t bit = 0; bit < m.BitCount(); ++bit) {
                    out.Put((bytes[bit / 8] >> (7 - bit % 8)) & 1, 1);
                }
            }
        }
        size_t room = static_cast<size_t>(payload - side_bytes) * 8;
        EXPECT_LE(out.BitCount() - main_start, room) << kind.name;
        while (out.BitCount() < main_start + room) {
            out.Put(0, 1);
        }
    }
    return std::move(out.Bytes());
}

}  // namespace

TEST(MpegLayer3Frames, HandBuiltFramesMatchLibmpg123) {
    const FrameKind kinds[] = {
        {"MPEG-1 intensity, long blocks", false, 1, Blocks::Long},
        {"MPEG-1 intensity + mid/side, long blocks", false, 3, Blocks::Long},
        {"MPEG-1 intensity + mid/side, short blocks", false, 3, Blocks::Short},
        {"MPEG-1 mixed blocks", false, 0, Blocks::Mixed},
        {"MPEG-1 intensity, mixed blocks", false, 1, Blocks::Mixed},
        {"MPEG-2 intensity, long blocks", true, 1, Blocks::Long},
        {"MPEG-2 intensity + mid/side, long blocks", true, 3, Blocks::Long},
        {"MPEG-2 intensity, short blocks", true, 1, Blocks::Short},
        {"MPEG-2 mid/side, mixed blocks", true, 2, Blocks::Mixed},
    };
    for (const FrameKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<uint8_t> stream = MakeIntensityStream(kind, 24);
        testkit::ReferencePcm ref = testkit::DecodeWithMpg123(stream);
        ASSERT_TRUE(ref.ok);
        ASSERT_EQ(ref.channels, 2);
        std::vector<int16_t> ours = mpegtest::DecodeAll(stream);
        mpegtest::Comparison c = mpegtest::Compare(ours, ref.samples, 1105 * 2);
        std::printf("[ snr      ] %-40s %7.2f dB, rms difference %.3f, largest %d\n", kind.name,
                    c.snr_db, c.rms_difference, c.max_difference);
        EXPECT_GT(c.samples, ref.samples.size() * 8 / 10);
        EXPECT_GE(c.snr_db, 60);
        EXPECT_LT(c.rms_difference, mpegtest::AllowedRmsDifference(3));
    }
}
