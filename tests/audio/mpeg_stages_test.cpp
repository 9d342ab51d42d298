// The decoder's stages against plain double-precision forms of the standard formulas, and the
// Huffman tables against their own code words.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "audio/mpeg/huffman.h"
#include "audio/mpeg/huffman_codes.h"
#include "audio/mpeg/imdct.h"
#include "audio/mpeg/simd.h"
#include "audio/mpeg/synthesis.h"
#include "audio/mpeg/synthesis_window.h"
#include "testkit/mpeg_streams.h"

namespace {

// The textbook synthesis: shift a 1024-value V, matrix with cos((16 + i)(2k + 1) pi / 64),
// gather U from V, window with D and add up.
class ReferenceSynthesis {
public:
    // Turns one block of 32 subband samples into 32 output samples. History lives in v_, so one
    // object must see every block of a stream in order, and a fresh one starts from silence.
    void Run(const double* s, double* out) {
        // Moves the history up by 64 from the top end down. Going upwards would overwrite
        // v_[64..127] before it had been copied on, smearing the newest block over the whole
        // history.
        for (int i = 1023; i >= 64; --i) {
            v_[i] = v_[i - 64];
        }
        for (int i = 0; i < 64; ++i) {
            double sum = 0;
            for (int k = 0; k < 32; ++k) {
                sum += std::cos((16 + i) * (2 * k + 1) * M_PI / 64) * s[k];
            }
            v_[i] = sum;
        }
        const auto& d = mpeg::SynthesisWindow();
        for (int j = 0; j < 32; ++j) {
            double sum = 0;
            for (int i = 0; i < 8; ++i) {
                // Each step of i spans two blocks of V: the first half of the newer one and the
                // second half of the older. For i = 1, j = 0 this is v_[128] * d[64] + v_[224] *
                // d[96].
                sum += v_[i * 128 + j] * d[i * 64 + j] + v_[i * 128 + 96 + j] * d[i * 64 + 32 + j];
            }
            // Scaled to 16-bit units but neither rounded nor clipped. Callers clamp it themselves
            // before comparing with a decoder's int16_t output.
            out[j] = sum * 32768;
        }
    }

private:
    double v_[1024] = {};
};

// Runs a check once with the processor's widest vector forms and once with SSE2 only.
template <typename Check>
void ForEachVectorForm(Check check) {
    // The check runs twice within one test, so it has to build its own generators and filter state
    // if both forms are to start alike.
    for (bool sse2 : {false, true}) {
        SCOPED_TRACE(sse2 ? "SSE2" : "widest");
        mpeg::ForceSse2ForTesting(sse2);
        check();
    }
    // Puts the widest forms back for later tests. A fatal assertion inside check() returns only
    // from the callable, so this line is still reached.
    mpeg::ForceSse2ForTesting(false);
}

}  // namespace

TEST(MpegStages, BitCursorReadsMostSignificantBitFirstAcrossBytes) {
    // 1011 0011 1000 1111 0101 0101 1111 0000, then the look-ahead padding.
    const uint8_t data[] = {0xB3, 0x8F, 0x55, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Steps run on from each other: after 1 and 3 bits, the next 6 are 0011 10 = 0x0E, and 13 more
    // from bit 10 cross two byte boundaries. The widths add up to 32, with empty reads both inside
    // and at the end of the data.
    struct Step {
        uint32_t bits, want;
    } steps[] = {{1, 1}, {3, 3}, {0, 0}, {6, 0x0E}, {13, 0x07AA}, {9, 0x1F0}, {0, 0}};
    mpeg::BitCursor c(data, 0);
    for (const Step& s : steps) {
        // Taken before Peek, so the last check of the step shows that Peek and Read together
        // advance by s.bits once, not twice.
        uint32_t at = c.Position();
        EXPECT_EQ(c.Peek(s.bits), s.want) << at;
        EXPECT_EQ(c.Read(s.bits), s.want) << at;
        EXPECT_EQ(c.Position(), at + s.bits);
    }
    // From bit 5: the word's last 27 bits, left-aligned in the look-ahead word.
    c.SetPosition(5);
    // The look-ahead word has 64 bits, so shifting by 64 - 27 = 37 leaves the 27 wanted ones. The
    // mask drops the word's first 5 bits, which lie before the cursor.
    EXPECT_EQ(c.PeekWord() >> 37, 0xB38F55F0u & 0x7FFFFFF);
    EXPECT_EQ(c.ReadLong(27), 0xB38F55F0u & 0x7FFFFFF);
    EXPECT_EQ(c.Position(), 32u);
}

TEST(MpegStages, WindowIsTheSmoothStandardPrototype) {
    const auto& d = mpeg::SynthesisWindow();
    // Spot values fix scale, sign and orientation: the peak at the centre tap, and taps 1 and 511,
    // which mirror each other with opposite signs because 511 falls in an odd, flipped group of
    // 64.
    EXPECT_NEAR(d[256], 1.144989014, 1e-9);
    EXPECT_NEAR(d[1], -0.000015259, 1e-9);
    EXPECT_NEAR(d[64], 0.003250122, 1e-9);
    EXPECT_NEAR(d[511], 0.000015259, 1e-9);
    // Undoing the sign flips every 64 taps gives a smooth lowpass: any mistyped tap would
    // stand out of the second differences.
    auto prototype = [&](int i) { return ((i / 64) & 1) ? -d[i] : d[i]; };
    // The range keeps i - 1 and i + 1 within taps 1 to 511. A single tap off by e changes its own
    // second difference by 2e and its neighbours' by e.
    for (int i = 2; i < 511; ++i) {
        double second = prototype(i - 1) - 2 * prototype(i) + prototype(i + 1);
        EXPECT_LT(std::abs(second), 0.0015) << i;
    }
}

TEST(MpegStages, Dct32MatchesTheDirectSum) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    // 21 blocks: groups of eight and four and a remainder.
    constexpr int kBlocks = 21;
    std::vector<float> in(kBlocks * 32), one(32), many(kBlocks * 32);
    for (float& v : in) {
        v = u(rng);
    }
    // The input is drawn once outside the check, so both vector forms transform the same blocks.
    ForEachVectorForm([&] {
        mpeg::Dct32Blocks(in.data(), many.data(), kBlocks);
        for (int b = 0; b < kBlocks; ++b) {
            const float* x = in.data() + b * 32;
            mpeg::Dct32(x, one.data());
            for (int m = 0; m < 32; ++m) {
                double want = 0;
                for (int k = 0; k < 32; ++k) {
                    // The sum carries no scale factor: for m = 0 it is simply the total of the 32
                    // inputs. Both the single and the batched transform must return it in that
                    // form.
                    want += x[k] * std::cos(M_PI * m * (2 * k + 1) / 64);
                }
                EXPECT_NEAR(one[m], want, 2e-5) << b << " " << m;
                EXPECT_NEAR(many[b * 32 + m], want, 2e-5) << b << " " << m;
            }
        }
    });
}

TEST(MpegStages, ImdctMatchesTheDirectTransformForEveryBlockType) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    // Window for the 36 outputs of a long transform. Type 1 rises over 18, holds 1 for 6, falls
    // over 6 and ends in 6 zeros; type 3 is its mirror image; the rest get the full sine. Type 2
    // never comes here, as its three short windows are applied below.
    auto long_window = [](int type, int i) {
        double l = std::sin(M_PI / 36 * (i + 0.5)), s = std::sin(M_PI / 12 * (i - 18 + 0.5));
        if (type == 1)
            return i < 18 ? l : i < 24 ? 1.0 : i < 30 ? s : 0.0;
        if (type == 3)
            return i < 6 ? 0.0 : i < 12 ? std::sin(M_PI / 12 * (i - 6 + 0.5)) : i < 18 ? 1.0 : l;
        return l;
    };
    for (int type = 0; type < 4; ++type) {
        float overlap[18] = {};
        double want_overlap[18] = {};
        // The first round overlaps with zeros. The later ones add the tail left by the round
        // before, so they also check what the transform stored in overlap.
        for (int round = 0; round < 3; ++round) {
            float lines[18], out[18];
            for (float& v : lines) {
                v = u(rng);
            }
            double z[36] = {};
            if (type == 2) {
                for (int w = 0; w < 3; ++w) {
                    for (int i = 0; i < 12; ++i) {
                        double x = 0;
                        for (int k = 0; k < 6; ++k) {
                            // The three short windows are interleaved line by line: window w owns
                            // lines w, w + 3, w + 6 and so on.
                            x += lines[3 * k + w] * std::cos(M_PI / 24 * (2 * i + 7) * (2 * k + 1));
                        }
                        // Short windows start at 6, 12 and 18 and are 12 long, so neighbours
                        // overlap by 6 and must be added, not assigned. Samples 0 to 5 and 30 to
                        // 35 stay zero.
                        z[6 + 6 * w + i] += x * std::sin(M_PI / 12 * (i + 0.5));
                    }
                }
                mpeg::ImdctShort(lines, out, overlap, 1);
            } else {
                for (int i = 0; i < 36; ++i) {
                    double x = 0;
                    for (int k = 0; k < 18; ++k) {
                        x += lines[k] * std::cos(M_PI / 72 * (2 * i + 19) * (2 * k + 1));
                    }
                    z[i] = x * long_window(type, i);
                }
                mpeg::ImdctLong(lines, out, overlap, 1, type);
            }
            for (int i = 0; i < 18; ++i) {
                EXPECT_NEAR(out[i], z[i] + want_overlap[i], 1e-4) << type << " " << i;
                // The second half of z becomes the next round's overlap. It may be replaced only
                // after the comparison above has used the old value.
                want_overlap[i] = z[18 + i];
            }
        }
    }
}

// Runs of these many blocks at a time: single blocks, partial and whole groups of four, and
// runs longer than one batch.
constexpr int kRuns[] = {1, 3, 4, 5, 7, 1, 2, 37};

TEST(MpegStages, FourSubbandImdctMatchesFourSingleOnes) {
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> u(-1.0f, 1.0f);
    // Block type 2 is left out, as it goes through ImdctShort rather than the long transform.
    for (int type : {0, 1, 3}) {
        // Time-major tails and output of four subbands; the single transforms keep their own.
        float tails4[18 * 4] = {}, tails1[4][18] = {};
        for (int round = 0; round < 3; ++round) {
            float lines[4 * 18], out4[18 * 4];
            for (float& v : lines) {
                v = u(rng);
            }
            // Input is grouped by subband, 18 lines each, while output and tails are grouped by
            // time: sample t of subband l is at t * 4 + l.
            mpeg::ImdctLongFour(lines, out4, tails4, 4, type);
            for (int l = 0; l < 4; ++l) {
                float out1[18];
                mpeg::ImdctLong(lines + 18 * l, out1, tails1[l], 1, type);
                for (int t = 0; t < 18; ++t) {
                    // Odd samples of odd subbands come out inverted.
                    float want = (l & 1) && (t & 1) ? -out1[t] : out1[t];
                    EXPECT_NEAR(out4[t * 4 + l], want, 1e-4) << type << " " << l << " " << t;
                    // The tails are compared without the sign change: inversion applies to the
                    // finished output, and a tail stored inverted would be added wrongly in the
                    // next round.
                    EXPECT_NEAR(tails4[t * 4 + l], tails1[l][t], 1e-4) << type << " " << l;
                }
            }
        }
    }
}

TEST(MpegStages, FloatSynthesisMatchesTheTextbookFilterToRounding) {
    ForEachVectorForm([] {
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> u(-0.3, 0.3);
        ReferenceSynthesis ref;
        mpeg::FloatSynthesis ours;
        int block = 0;
        // One pair of filters takes all runs, 60 blocks in total, so history must survive every
        // change of run length. A fault at a batch boundary shows up in the blocks after it.
        for (int run : kRuns) {
            std::vector<float> in(static_cast<size_t>(run) * 32);
            std::vector<double> want(in.size());
            for (int b = 0; b < run; ++b) {
                double s[32];
                for (int k = 0; k < 32; ++k) {
                    s[k] = k < 20 ? u(rng) : 0.0;
                    in[static_cast<size_t>(b * 32 + k)] = static_cast<float>(s[k]);
                }
                ref.Run(s, &want[static_cast<size_t>(b) * 32]);
            }
            std::vector<int16_t> got(in.size());
            ours.Run(in.data(), run, got.data());
            for (size_t i = 0; i < in.size(); ++i) {
                double clamped = std::clamp(want[i], -32768.0, 32767.0);
                // One step of 16-bit output covers the final rounding to an integer, at most half
                // a step, plus the single-precision error of the filter.
                EXPECT_LE(std::abs(got[i] - clamped), 1.0) << block + i / 32 << " " << i % 32;
            }
            block += run;
        }
    });
}

TEST(MpegStages, FixedSynthesisStaysWithinItsRoundingAndSaturatesOnlyAtTheOutput) {
    ForEachVectorForm([] {
        std::mt19937 rng(5);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        // Quiet, then loud: subband 0 near the top of the 16-bit form (nearly twice full
        // scale), then four subbands far beyond it. Loud runs give up fraction bits, so their
        // rounding grows, but the output must follow the filter and clip, never wrap.
        struct Pass {
            // Level is the constant sample value when one subband is used, otherwise the bound of
            // the random values. Tolerance is in 16-bit output steps.
            double level;
            int subbands;
            double tolerance;
        } passes[] = {{0.1, 32, 8.0}, {1.9, 1, 32.0}, {4.0, 4, 64.0}, {0.1, 32, 8.0}};
        ReferenceSynthesis ref;
        mpeg::FixedSynthesis ours;
        int block = 0;
        double previous_tolerance = 0;
        // All passes share one filter, so the change from quiet to loud and back happens with
        // history still in place.
        for (const Pass& pass : passes) {
            // The filter's history spans 16 blocks: until it has passed, the previous pass's
            // rounding still shows.
            const int settled_from = block + 16;
            for (int run : kRuns) {
                std::vector<float> in(static_cast<size_t>(run) * 32);
                std::vector<double> want(in.size());
                for (int b = 0; b < run; ++b) {
                    double s[32];
                    for (int k = 0; k < 32; ++k) {
                        // The single-subband pass holds a steady 1.9 instead of noise, keeping the
                        // filter near the top of its range block after block.
                        const bool used = k < pass.subbands;
                        const double v = !used                ? 0.0
                                         : pass.subbands == 1 ? pass.level
                                                              : pass.level * u(rng);
                        in[static_cast<size_t>(b * 32 + k)] = static_cast<float>(v);
                        // Below 2 the samples keep their 14 fraction bits: the reference
                        // takes them as rounded, to see only the filter's own rounding.
                        s[k] = pass.level < 2.0
                                   ? mpeg::FixedSynthesis::ToFixed(static_cast<float>(v)) / 16384.0
                                   : static_cast<float>(v);
                    }
                    ref.Run(s, &want[static_cast<size_t>(b) * 32]);
                }
                std::vector<int16_t> got(in.size());
                ours.Run(in.data(), run, got.data());
                for (size_t i = 0; i < in.size(); ++i) {
                    const int at = block + static_cast<int>(i / 32);
                    // Each pass lasts 60 blocks, so the last one starts at block 180: blocks 180
                    // to 195 may still be off by 64, and from 196 on the limit is 8 again.
                    const double tolerance =
                        std::max(pass.tolerance, at < settled_from ? previous_tolerance : 0.0);
                    // Clamping the reference is what exposes wrapping: a sample that wrapped to
                    // the other sign would differ by tens of thousands of steps.
                    double clamped = std::clamp(want[i], -32768.0, 32767.0);
                    EXPECT_LE(std::abs(got[i] - clamped), tolerance)
                        << "level " << pass.level << ", block " << at << " " << i % 32;
                }
                block += run;
            }
            previous_tolerance = pass.tolerance;
        }
        // The quiet pass after the loud ones is back at the full 14 fraction bits.
        EXPECT_EQ(ours.Headroom(), 0);
    });
}

TEST(MpegStages, ToFixedRoundsTiesToEvenAndSaturates) {
    // Inputs are scaled by 16384, so 1.5 / 16384 is a tie that goes to 2 and -2.5 / 16384 one that
    // goes to -2. 1.9999 gives 32766.4 and still fits, while 2.0 would be 32768 and is held at
    // 32767.
    struct Case {
        float in;
        int16_t out;
    } cases[] = {
        {0.5f / 16384, 0}, {1.5f / 16384, 2}, {-2.5f / 16384, -2},
        {0.25f, 4096},     {1.9999f, 32766},  {2.0f, 32767},
        {5.0f, 32767},     {-2.0f, -32768},   {-7.0f, -32768},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mpeg::FixedSynthesis::ToFixed(c.in), c.out) << c.in;
    }
}

TEST(MpegStages, HuffmanTablesAreCompletePrefixCodes) {
    for (const mpeg::HuffmanCodes& t : mpeg::kHuffmanCodes) {
        double kraft = 0;
        const int n = t.size * t.size;
        for (int i = 0; i < n; ++i) {
            // Each word of length n takes 2^-n of all bit strings. Lengths 1, 2, 3, 3 give 0.5 +
            // 0.25 + 0.125 + 0.125 = 1: no string is left without a meaning. Powers of two add
            // exactly here, so the sum can be tested for equality.
            kraft += std::ldexp(1.0, -t.lengths[i]);
            for (int j = 0; j < n; ++j) {
                // Only words at least as long as word i can start with it; the shorter ones are
                // covered when the roles are swapped. Equal lengths are kept, which catches
                // duplicate words.
                if (i == j || t.lengths[j] < t.lengths[i]) {
                    continue;
                }
                // No code word may start another one.
                EXPECT_NE(t.codes[j] >> (t.lengths[j] - t.lengths[i]), t.codes[i])
                    << "table " << t.table << " entries " << i << ", " << j;
            }
        }
        EXPECT_DOUBLE_EQ(kraft, 1.0) << "table " << t.table;
    }
}

TEST(MpegStages, HuffmanDecodesEveryCodeWordWithLinbitsAndSigns) {
    struct Case {
        int table, codes_index, linbits;
    } cases[] = {{1, 0, 0},   {2, 1, 0},   {3, 2, 0},    {5, 3, 0},   {6, 4, 0},   {7, 5, 0},
                 {8, 6, 0},   {9, 7, 0},   {10, 8, 0},   {11, 9, 0},  {12, 10, 0}, {13, 11, 0},
                 {15, 12, 0}, {16, 13, 1}, {23, 13, 13}, {24, 14, 4}, {31, 14, 13}};
    for (const Case& c : cases) {
        const mpeg::HuffmanCodes& t = mpeg::kHuffmanCodes[c.codes_index];
        // Tables 16 to 23 share one set of code words and 24 to 31 another, differing only in
        // linbits, so the set's own number is the first of its group.
        ASSERT_EQ(t.table, c.table <= 15 ? c.table : c.table < 24 ? 16 : 24);
        testkit::BitWriter w;
        std::vector<std::pair<int, int>> expected;
        for (int i = 0; i < t.size * t.size; ++i) {
            int x = i / t.size, y = i % t.size;
            // Escaped values take their largest extension; signs alternate.
            int ex = x == 15 && c.linbits ? (1 << c.linbits) - 1 : 0;
            // With 13 linbits the extension is 8191, making the value 15 + 8191 = 8206. Without
            // linbits 15 is an ordinary value and nothing follows it but its sign.
            int ey = y == 15 && c.linbits ? (1 << c.linbits) - 1 : 0;
            // The two periods, 2 and 3, bring up all four sign combinations within any six entries
            // in a row.
            bool nx = i % 2, ny = i % 3 == 0;
            // The order is fixed by the bit stream: code word, then x's extension and sign, then
            // y's. A zero value has no sign bit.
            w.Put(t.codes[i], t.lengths[i]);
            if (x == 15 && c.linbits)
                w.Put(static_cast<uint32_t>(ex), c.linbits);
            if (x)
                w.Put(nx, 1);
            if (y == 15 && c.linbits)
                w.Put(static_cast<uint32_t>(ey), c.linbits);
            if (y)
                w.Put(ny, 1);
            expected.push_back({nx ? -(x + ex) : x + ex, ny ? -(y + ey) : y + ey});
        }
        w.Put(0, 32);
        w.Put(0, 32);  // room for the 64-bit look-ahead
        mpeg::BitCursor bits(w.Bytes().data(), 0);
        mpeg::HuffmanDecoder h = mpeg::HuffmanDecoder::ForTable(c.table);
        for (const auto& [x, y] : expected) {
            int32_t gx, gy;
            h.DecodePair(bits, gx, gy);
            // Fatal, because after one wrong pair the cursor may be out of step and every later
            // mismatch would be noise.
            ASSERT_EQ(gx, x) << "table " << c.table;
            ASSERT_EQ(gy, y) << "table " << c.table;
        }
        // Everything but the 64 padding bits must be consumed, so a last pair that read too many
        // or too few bits is caught too.
        EXPECT_EQ(bits.Position(), w.BitCount() - 64);
    }
}

TEST(MpegStages, Count1QuadruplesOfBothTables) {
    for (int select = 0; select < 2; ++select) {
        testkit::BitWriter w;
        for (uint32_t v = 0; v < 16; ++v) {
            if (select == 0) {
                w.Put(mpeg::kQuadCodes[v], mpeg::kQuadLengths[v]);
            } else {
                // The second table is a plain 4-bit code with the bits inverted: v = 5 (0101) is
                // written as 10 (1010).
                w.Put(15 - v, 4);
            }
            // Signs follow the whole code word, first value first, and only for values that are
            // not zero. Bit 3 of v is the first value of the quadruple.
            for (int b = 3; b >= 0; --b) {
                if ((v >> b) & 1)
                    w.Put(b & 1, 1);  // odd positions negative
            }
        }
        w.Put(0, 32);
        w.Put(0, 32);  // room for the 64-bit look-ahead
        mpeg::BitCursor bits(w.Bytes().data(), 0);
        for (uint32_t v = 0; v < 16; ++v) {
            int32_t q[4];
            mpeg::HuffmanDecoder::DecodeQuad(bits, select, q);
            for (int i = 0; i < 4; ++i) {
                int b = 3 - i;
                // For v = 10 (1010) bits 3 and 1 are set, both odd, so the quadruple is -1, 0, -1,
                // 0; v = 5 gives 0, 1, 0, 1.
                int want = (v >> b) & 1 ? ((b & 1) ? -1 : 1) : 0;
                EXPECT_EQ(q[i], want) << select << " " << v << " " << i;
            }
        }
    }
}
