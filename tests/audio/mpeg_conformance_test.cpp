// Streams an encoder's own output never is: cut out of a longer stream inside the bit
// reservoir, joined from mono and stereo parts, and louder than full scale. Each is checked
// against libmpg123 where it decodes the same thing, else against what must hold (silence).
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "testkit/mpeg_streams.h"
#include "testkit/mpg123_reference.h"
#include "tests/audio/mpeg_compare.h"

namespace {

std::vector<uint8_t> Encode(const char* signal, const char* encoder) {
    testkit::TempDir dir;
    return testkit::MakeEncodedStream(dir, signal, encoder);
}

// Byte offsets of the frames, walked by the lengths their headers give.
std::vector<size_t> FrameOffsets(const std::vector<uint8_t>& stream) {
    std::vector<size_t> offsets;
    for (size_t at = 0; at + 4 <= stream.size();) {
        CMpegAudioDecoder one;
        if (one.Open(stream.data() + at, 4) != 0) {
            break;
        }
        offsets.push_back(at);
        at += 4 + static_cast<size_t>(one.PayloadSize());
    }
    return offsets;
}

void Report(const char* name, const mpegtest::Comparison& c) {
    std::printf("[ snr      ] %-40s %7.2f dB, rms difference %.3f, largest %d\n", name, c.snr_db,
                c.rms_difference, c.max_difference);
}

}  // namespace

TEST(MpegConformance, FramesWhoseReservoirReachesBeforeTheDataAreSilent) {
    struct Case {
        const char* name;
        const char* signal;
        const char* encoder;
        bool lsf;
        int channels;
        int samples_per_frame;
    } cases[] = {
        {"MPEG-1 stereo", "rate 44100 synth 4 pinknoise sine 300-5000 gain -6 channels 2",
         "lame -t --quiet -b 128 {in} {out}", false, 2, 1152},
        {"MPEG-2 mono", "rate 22050 synth 4 pinknoise sine 300-5000 gain -6 channels 1",
         "lame -t --quiet -b 32 {in} {out}", true, 1, 576},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> whole = Encode(c.signal, c.encoder);
        ASSERT_FALSE(whole.empty());
        std::vector<size_t> frames = FrameOffsets(whole);
        ASSERT_GT(frames.size(), 60u);
        // Each frame's main_data_begin and main data bytes.
        const size_t side = c.lsf ? (c.channels == 1 ? 9 : 17) : (c.channels == 1 ? 17 : 32);
        std::vector<int> begin, bytes;
        for (size_t f = 0; f + 1 < frames.size(); ++f) {
            const uint8_t* s = whole.data() + frames[f] + 4;
            begin.push_back(c.lsf ? s[0] : (s[0] << 1 | s[1] >> 7));
            bytes.push_back(static_cast<int>(frames[f + 1] - frames[f] - 4 - side));
        }
        // Cut where the most leading frames reach back before the cut (at least the whole
        // delay skip, so that one of them shows in the output).
        const int needed = (mpegtest::DelaySamples(3) + c.samples_per_frame) / c.samples_per_frame;
        size_t cut = 0;
        int silent = 0;
        for (size_t f = 10; f + 40 < begin.size(); ++f) {
            int held = 0, n = 0;
            while (begin[f + static_cast<size_t>(n)] > held) {
                held += bytes[f + static_cast<size_t>(n)];
                ++n;
            }
            if (n > silent) {
                cut = f, silent = n;
            }
        }
        ASSERT_GE(silent, needed);
        std::vector<uint8_t> part(whole.begin() + static_cast<ptrdiff_t>(frames[cut]), whole.end());
        std::vector<int16_t> ours = mpegtest::DecodeAll(part);

        // Output index i is decoded sample i + delay of the part, and the part's sample j is
        // the whole stream's sample j + cut * frame.
        const size_t frame = static_cast<size_t>(c.samples_per_frame * c.channels);
        const size_t delay = static_cast<size_t>(mpegtest::DelaySamples(3) * c.channels);
        const size_t silent_end = static_cast<size_t>(silent) * frame - delay;
        ASSERT_GT(ours.size(), silent_end);
        EXPECT_TRUE(std::all_of(ours.begin(), ours.begin() + static_cast<ptrdiff_t>(silent_end),
                                [](int16_t v) { return v == 0; }));

        // The first granule with its main data lacks the silent one's overlap, and the
        // synthesis filter remembers it through the next: from the granule after that on the
        // output is the whole stream's.
        testkit::ReferencePcm ref = testkit::DecodeWithMpg123(whole);
        ASSERT_TRUE(ref.ok);
        const size_t from = silent_end + (c.lsf ? 2 : 1) * frame;
        std::vector<int16_t> settled(ours.begin() + static_cast<ptrdiff_t>(from), ours.end());
        mpegtest::Comparison cmp =
            mpegtest::Compare(settled, ref.samples, cut * frame + delay + from);
        Report(c.name, cmp);
        EXPECT_GT(cmp.samples, settled.size() * 9 / 10);
        EXPECT_GE(cmp.snr_db, 60);
        EXPECT_LT(cmp.rms_difference, mpegtest::AllowedRmsDifference(3));
    }
}

TEST(MpegConformance, ChannelModeChangesKeepTheStreamsOutputFormat) {
    // Three parts joined, the middle one in the other channel mode: the output keeps the first
    // part's channels, the middle part duplicated into both or mixed down to one.
    const char* kStereo = "rate 44100 synth 1 sine 440 sine 1234 gain -6 channels 2";
    const char* kMono = "rate 44100 synth 1 sine 300-3000 gain -6 channels 1";
    struct Case {
        const char* name;
        int32_t layer;
        bool stereo_first;
        const char* stereo_encoder;
        const char* mono_encoder;
    } cases[] = {
        {"L3 stereo-mono-stereo", 3, true, "lame -t --quiet -m s -b 128 {in} {out}",
         "lame -t --quiet -m m -b 64 {in} {out}"},
        {"L3 mono-stereo-mono", 3, false, "lame -t --quiet -m j -b 128 {in} {out}",
         "lame -t --quiet -m m -b 64 {in} {out}"},
        {"L2 stereo-mono-stereo", 2, true, "twolame --quiet -m s -b 192 {in} {out}",
         "twolame --quiet -m m -b 96 {in} {out}"},
        {"L2 mono-stereo-mono", 2, false, "twolame --quiet -m j -b 192 {in} {out}",
         "twolame --quiet -m m -b 96 {in} {out}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> stereo = Encode(kStereo, c.stereo_encoder);
        std::vector<uint8_t> mono = Encode(kMono, c.mono_encoder);
        ASSERT_FALSE(stereo.empty() || mono.empty());
        const std::vector<uint8_t>& outer = c.stereo_first ? stereo : mono;
        const std::vector<uint8_t>& inner = c.stereo_first ? mono : stereo;
        const int out_channels = c.stereo_first ? 2 : 1;

        // What each part decodes to alone, in the output's channels, one after another.
        std::vector<uint8_t> joined;
        std::vector<int16_t> expected;
        std::vector<size_t> part_ends;  // in output samples
        for (const std::vector<uint8_t>* part : {&outer, &inner, &outer}) {
            joined.insert(joined.end(), part->begin(), part->end());
            testkit::ReferencePcm ref = testkit::DecodeWithMpg123(*part);
            ASSERT_TRUE(ref.ok);
            ASSERT_EQ(ref.samples.size() % static_cast<size_t>(ref.channels), 0u);
            for (size_t i = 0; i < ref.samples.size(); i += static_cast<size_t>(ref.channels)) {
                if (ref.channels == out_channels) {
                    expected.insert(expected.end(), ref.samples.begin() + static_cast<ptrdiff_t>(i),
                                    ref.samples.begin() + static_cast<ptrdiff_t>(i) + out_channels);
                } else if (out_channels == 2) {
                    expected.insert(expected.end(), 2, ref.samples[i]);
                } else {
                    expected.push_back(
                        static_cast<int16_t>((ref.samples[i] + ref.samples[i + 1]) / 2));
                }
            }
            part_ends.push_back(expected.size());
        }

        CMpegAudioDecoder d;
        ASSERT_EQ(d.Open(joined.data(), joined.size()), 0);
        EXPECT_EQ(d.Channels(), out_channels);
        std::vector<int16_t> ours = mpegtest::DecodeAll(d, joined.size());
        const size_t delay = static_cast<size_t>(mpegtest::DelaySamples(c.layer) * out_channels);
        const size_t frame = static_cast<size_t>(1152 * out_channels);
        // Reads are whole frames from the delay on: the last frame shows only in part.
        ASSERT_GE(ours.size() + delay + frame, expected.size());

        // Each part from its third frame on: a change meets the filters' memory of the other
        // mode, which settles within two frames.
        size_t start = 0;
        for (size_t end : part_ends) {
            end = std::min(end, ours.size() + delay);
            const size_t from = std::max(start + 2 * frame, delay);
            std::span<const int16_t> got(ours.data() + (from - delay), end - from);
            mpegtest::Comparison cmp = mpegtest::Compare(got, expected, from);
            Report(c.name, cmp);
            EXPECT_EQ(cmp.samples, end - from);
            EXPECT_GE(cmp.snr_db, c.layer == 3 ? 60 : 90);
            EXPECT_LE(cmp.max_difference, c.layer == 3 ? 32 : 1);
            EXPECT_LT(cmp.rms_difference, mpegtest::AllowedRmsDifference(c.layer));
            start = end;
        }
    }
}

TEST(MpegConformance, LoudFramesSaturateOnlyAtTheOutput) {
    // Square waves at and past full scale: the subband samples reach 2 and more, beyond the
    // 16-bit fixed-point form of the synthesis.
    struct Case {
        const char* name;
        const char* signal;
        const char* encoder;
    } cases[] = {
        {"full-scale square 440 Hz", "rate 44100 synth 2 square 440 gain 0 channels 2",
         "lame -t --quiet -b 320 {in} {out}"},
        {"square 1 kHz at twice full scale", "rate 44100 synth 2 square 1000 gain -6 channels 2",
         "lame -t --quiet --scale 4 -b 320 {in} {out}"},
        {"square 1 kHz at 8 x full scale", "rate 44100 synth 2 square 1000 gain -6 channels 2",
         "lame -t --quiet --scale 16 -b 320 {in} {out}"},
        {"MPEG-2 mono square 200 Hz at 8 x full scale",
         "rate 22050 synth 2 square 200 gain -6 channels 1",
         "lame -t --quiet --scale 16 -b 64 {in} {out}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> stream = Encode(c.signal, c.encoder);
        ASSERT_FALSE(stream.empty());
        testkit::ReferencePcm ref = testkit::DecodeWithMpg123(stream);
        ASSERT_TRUE(ref.ok);
        std::vector<int16_t> ours = mpegtest::DecodeAll(stream);
        const size_t offset = static_cast<size_t>(mpegtest::DelaySamples(3) * ref.channels);
        mpegtest::Comparison cmp = mpegtest::Compare(ours, ref.samples, offset);
        Report(c.name, cmp);
        // A sign flip is a loud sample of the other sign than the reference's.
        size_t flips = 0;
        for (size_t i = 0; i < ours.size() && i + offset < ref.samples.size(); ++i) {
            const int r = ref.samples[i + offset];
            flips += std::abs(r) > 4096 && (ours[i] < 0) != (r < 0);
        }
        EXPECT_EQ(flips, 0u);
        EXPECT_GT(cmp.samples, ref.samples.size() * 9 / 10);
        EXPECT_LT(cmp.rms_difference, mpegtest::AllowedRmsDifference(3));
    }
}
