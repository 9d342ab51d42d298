// Hand-built layer III frames with what the encoders here never write: intensity stereo (alone
// and with mid/side), mixed blocks, and a different Huffman table in each region; MPEG-1 and
// MPEG-2, decoded by us and by libmpg123.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "audio/mpeg/huffman_codes.h"
#include "audio/mpeg/layer3_tables.h"
#include "audio/mpeg/mpeg_header.h"
#include "testkit/mpeg_streams.h"
#include "testkit/mpg123_reference.h"
#include "tests/audio/mpeg_compare.h"

namespace {

// Switching runs the granules through normal, start, short and stop blocks, the mixed flag
// set on all but the normal ones.
enum class Blocks { Long, Short, Mixed, Switching };

// Intensity: the right channel's values end with the last band that has its own scale factor
// (20 long, 11 short), so that intensity stereo covers only the top band (21 long, 12 short),
// which carries no position of its own. Coded: the same frames with that band coded in the
// right channel as the left channel's values, what the top band's default position gives.
enum class TopBand { Plain, Intensity, Coded };

struct FrameKind {
    const char* name;
    bool lsf;
    int mode_extension;  // 0: plain, 1: intensity, 2: mid/side, 3: both
    Blocks blocks;
    TopBand top_band = TopBand::Plain;
};

struct BlockShape {
    bool window_switching;
    int block_type;
    bool mixed;
    // Scale-factor layout: 0 long, 1 short, 2 mixed.
    int ScaleKind() const { return block_type != 2 ? 0 : mixed ? 2 : 1; }
};

BlockShape ShapeOf(Blocks blocks, int granule) {
    switch (blocks) {
        case Blocks::Long:
            return {false, 0, false};
        case Blocks::Short:
            return {true, 2, false};
        case Blocks::Mixed:
            return {true, 2, true};
        case Blocks::Switching:
            break;
    }
    const int type = granule % 4;
    return {type != 0, type, type != 0};
}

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
    // 44100 Hz, or 16000 Hz for MPEG-2: its long frames hold the top-band case's many values.
    const int rate_index = kind.lsf ? 5 : 0;
    const int bitrate_index = 14;  // the largest frames: room for every granule
    const int bitrate = mpeg::BitrateKbps(kind.lsf, 3, bitrate_index);
    const int payload = mpeg::PayloadSize(kind.lsf, 3, bitrate, mpeg::SampleRateHz(rate_index), 0);
    const int granules = kind.lsf ? 1 : 2;
    const int side_bytes = kind.lsf ? 17 : 32;
    const mpeg::BandEdges& edges = mpeg::BandEdgesFor(rate_index);
    testkit::BitWriter out;
    for (int f = 0; f < frames; ++f) {
        GranuleBits g[2][2];
        BlockShape shapes[2];
        for (int gr = 0; gr < granules; ++gr) {
            const BlockShape shape = ShapeOf(kind.blocks, f * granules + gr);
            shapes[gr] = shape;
            for (int ch = 0; ch < 2; ++ch) {
                GranuleBits& b = g[gr][ch];
                // Left: lines 0..199 carry values; right: only the lowest lines, so the bands
                // above take their positions from the right channel's scale factors.
                int lines = ch == 0 ? 200 : (shape.window_switching ? 24 : 40);
                // The top-band case: the left channel fills the granule, the right one ends
                // with a run of ones in the band below the top one.
                const bool top_band = kind.top_band != TopBand::Plain;
                int right_top_from = 576, right_top_to = 576;
                if (top_band) {
                    lines = 576;
                    if (ch == 1) {
                        right_top_from = shape.block_type == 2 ? 3 * edges.short_edges[11]
                                                               : edges.long_edges[20];
                        right_top_to = shape.block_type == 2 ? 3 * edges.short_edges[12]
                                                             : edges.long_edges[21];
                        lines = kind.top_band == TopBand::Intensity ? right_top_to : 576;
                    }
                }
                b.big_values = lines / 2;
                // Well above the fixed-point rounding floor; block switching runs 12 dB lower,
                // as its plain-stereo short windows would reach full scale. The top-band frames
                // give both channels one gain, so that a band coded in either is the same.
                b.global_gain =
                    top_band ? 184 : 184 + ch * 4 - (kind.blocks == Blocks::Switching ? 8 : 0);
                // Scale factors: right-channel values run over 0..7, 7 being illegal for
                // MPEG-1; MPEG-2 takes the lengths from its compression tables.
                const int scale_kind = shape.ScaleKind();
                std::vector<int> slen;
                std::vector<size_t> unsent;  // bands the intensity frame sends no value for
                if (!kind.lsf) {
                    b.scalefac_compress = 15;  // lengths 4 and 3
                    // Long: bands 0-10 and 11-20; short: bands 0-5 and 6-11 of three windows;
                    // mixed: long bands 0-7, then short bands 3-5 and 6-11.
                    const int first[3] = {11, 18, 17};
                    const int count[3] = {21, 36, 35};
                    for (int i = 0; i < count[scale_kind]; ++i) {
                        slen.push_back(i < first[scale_kind] ? 4 : 3);
                    }
                } else {
                    // Left: lengths 3, 3, 2, 2; right (intensity): 3, 3, 3, 0.
                    const int plain = (3 * 5 + 3) * 16 + 2 * 4 + 2;
                    const int intensity = 2 * (3 * 36 + 3 * 6 + 3) + (f & 1);
                    const bool intensity_right = ch == 1 && (kind.mode_extension & 1);
                    b.scalefac_compress = intensity_right ? intensity : plain;
                    mpeg::LsfScaleLayout layout =
                        mpeg::LsfScaleLayoutFor(b.scalefac_compress, scale_kind, intensity_right);
                    for (int i = 0; i < 4; ++i) {
                        for (int j = 0; j < layout.count[i]; ++j) {
                            slen.push_back(layout.slen[i]);
                        }
                    }
                    // The coded twin gives each band the value the intensity frame gives it.
                    layout = mpeg::LsfScaleLayoutFor(intensity, scale_kind, true);
                    for (int i = 0, at = 0; i < 4; ++i) {
                        for (int j = 0; j < layout.count[i]; ++j, ++at) {
                            if (ch == 1 && top_band && layout.slen[i] == 0) {
                                unsent.push_back(static_cast<size_t>(at));
                            }
                        }
                    }
                }
                for (size_t i = 0; i < slen.size(); ++i) {
                    int max = (1 << slen[i]) - 1;
                    int v = ch == 1 ? (static_cast<int>(i) * 3 + f + gr) % 8
                                    : (static_cast<int>(i) + f) % 3;
                    if (top_band) {
                        // The right channel's are plain scale factors, each a legal position.
                        bool sent = std::find(unsent.begin(), unsent.end(), i) == unsent.end();
                        v = ch == 1 ? (sent ? 2 + (f & 1) : 0) : 1;
                    }
                    b.main.Put(static_cast<uint32_t>(std::min(v, max)), slen[i]);
                }
                auto value = [&](int channel, int i) {
                    int v = (i * 7 + f * 3 + channel * 5 + gr) % 13 - 6;
                    if (top_band && i >= 120) {
                        // Small values above the lowest bands keep the granule in the frame;
                        // the right channel's run of ones makes its band count as coded.
                        v = channel == 1 ? (i >= right_top_from ? 1 - 2 * (i & 1) : 0) : v % 2;
                    }
                    return v;
                };
                std::vector<int> values(static_cast<size_t>(lines));
                for (int i = 0; i < lines; ++i) {
                    values[static_cast<size_t>(i)] = value(i >= right_top_to ? 0 : ch, i);
                }
                // Region ends as the side information below implies them.
                int region_ends[2];
                if (shape.window_switching) {
                    region_ends[0] = shape.block_type == 2 ? 36 : edges.long_edges[8];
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
            const BlockShape& shape = shapes[gr];
            for (int ch = 0; ch < 2; ++ch) {
                const GranuleBits& b = g[gr][ch];
                out.Put(static_cast<uint32_t>(b.main.BitCount()), 12);
                out.Put(static_cast<uint32_t>(b.big_values), 9);
                out.Put(static_cast<uint32_t>(b.global_gain), 8);
                out.Put(static_cast<uint32_t>(b.scalefac_compress), kind.lsf ? 9 : 4);
                if (shape.window_switching) {
                    out.Put(1, 1);
                    out.Put(static_cast<uint32_t>(shape.block_type), 2);
                    out.Put(shape.mixed, 1);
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
        // Intensity only in the top band: decoded like its twin with the band coded.
        {"MPEG-2 intensity top band, long", true, 1, Blocks::Long, TopBand::Intensity},
        {"MPEG-2 intensity top band, short", true, 1, Blocks::Short, TopBand::Intensity},
        // Start and stop blocks with the mixed flag: normal windows in the two lowest
        // subbands, the block type's own above them.
        {"MPEG-1 switching, mixed start/stop", false, 0, Blocks::Switching},
        {"MPEG-1 switching, mixed, mid/side", false, 2, Blocks::Switching},
        {"MPEG-2 switching, mixed start/stop", true, 0, Blocks::Switching},
    };
    for (const FrameKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::vector<uint8_t> stream = MakeIntensityStream(kind, 24);
        FrameKind twin = kind;
        if (kind.top_band == TopBand::Intensity) {
            twin.mode_extension = 0;
            twin.top_band = TopBand::Coded;
        }
        testkit::ReferencePcm ref = testkit::DecodeWithMpg123(MakeIntensityStream(twin, 24));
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
