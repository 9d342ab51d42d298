// End-to-end: streams made by Debian's encoders (and layer I frames built here) decoded by
// our decoder and by libmpg123, compared sample by sample after the decoder-delay skip.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "testkit/mpeg_streams.h"
#include "testkit/mpg123_reference.h"
#include "tests/audio/mpeg_compare.h"

namespace {

struct Case {
    const char* name;
    const char* signal;   // sox synthesis arguments
    const char* encoder;  // command with {in} and {out}
    int32_t layer;
    int32_t rate;
    int32_t channels;
    // Layers I and II use the single-precision synthesis: they should agree with the
    // reference to rounding (>= 100 dB, at most 1 apart). Layer III's 16-bit fixed-point
    // synthesis keeps 14 fraction bits at its input and in its history, a floor of about one
    // step of 16-bit output (rms) under any signal: the -6 dBFS test signals land near 75 dB,
    // louder noise higher, and a real fault (a wrong table, band or window) costs tens of dB.
    double min_snr_db;
    int max_difference;
};

// Tones and sweeps at -6 dBFS; noise and gated tones make the encoder switch to short blocks.
const Case kCases[] = {
    {"L3 stereo 44.1 kHz 128k", "rate 44100 synth 2 sine 440 sine 1234 gain -6 channels 2",
     "lame -t --quiet -m s -b 128 {in} {out}", 3, 44100, 2, 60, 32},
    {"L3 joint stereo sweep 44.1 kHz", "rate 44100 synth 2 sine 100-15000 gain -6 channels 2",
     "lame -t --quiet -m j -b 128 {in} {out}", 3, 44100, 2, 60, 32},
    {"L3 mono 48 kHz", "rate 48000 synth 2 sine 200-9000 gain -6 channels 1",
     "lame -t --quiet -m m -b 96 {in} {out}", 3, 48000, 1, 60, 32},
    {"L3 MPEG-2 22.05 kHz joint", "rate 22050 synth 2 sine 300-8000 gain -6 channels 2",
     "lame -t --quiet -m j -b 64 {in} {out}", 3, 22050, 2, 60, 32},
    {"L3 MPEG-2 24 kHz noise", "rate 24000 synth 2 noise gain -3 channels 2",
     "lame -t --quiet -b 64 {in} {out}", 3, 24000, 2, 60, 32},
    {"L3 MPEG-2 16 kHz mono", "rate 16000 synth 2 sine 300-6000 gain -6 channels 1",
     "lame -t --quiet -b 32 {in} {out}", 3, 16000, 1, 60, 32},
    {"L3 CRC 32 kHz", "rate 32000 synth 2 sine 200-9000 gain -6 channels 2",
     "lame -t --quiet -p -b 160 {in} {out}", 3, 32000, 2, 60, 32},
    {"L3 VBR gated tone", "rate 44100 synth 2 sine 1000 synth 2 square amod 3 gain -6 channels 2",
     "lame -t --quiet -V 2 {in} {out}", 3, 44100, 2, 60, 32},
    {"L3 loud noise 320k", "rate 44100 synth 2 noise gain -1 channels 2",
     "lame -t --quiet -b 320 {in} {out}", 3, 44100, 2, 60, 32},
    {"L2 stereo 44.1 kHz 192k", "rate 44100 synth 2 sine 440 sine 1234 gain -6 channels 2",
     "twolame --quiet -m s -b 192 {in} {out}", 2, 44100, 2, 100, 1},
    {"L2 joint stereo 48 kHz", "rate 48000 synth 2 sine 300-12000 gain -6 channels 2",
     "twolame --quiet -m j -b 256 {in} {out}", 2, 48000, 2, 100, 1},
    {"L2 mono 32 kHz 64k", "rate 32000 synth 2 noise gain -6 channels 1",
     "twolame --quiet -m m -b 64 {in} {out}", 2, 32000, 1, 100, 1},
    {"L2 stereo 44.1 kHz 64k (8 subbands)", "rate 44100 synth 2 sine 300-5000 gain -6 channels 2",
     "twolame --quiet -m s -b 64 {in} {out}", 2, 44100, 2, 100, 1},
    {"L2 stereo 32 kHz 96k (12 subbands)", "rate 32000 synth 2 sine 300-5000 gain -6 channels 2",
     "twolame --quiet -m s -b 96 {in} {out}", 2, 32000, 2, 100, 1},
    {"L2 MPEG-2 22.05 kHz", "rate 22050 synth 2 sine 300-6000 gain -6 channels 2",
     "twolame --quiet -b 96 {in} {out}", 2, 22050, 2, 100, 1},
};

void Report(const char* name, const mpegtest::Comparison& c) {
    std::printf("[ snr      ] %-40s %7.2f dB, rms difference %.3f, largest %d\n", name, c.snr_db,
                c.rms_difference, c.max_difference);
}

void ExpectMatchesReference(const char* name, const std::vector<uint8_t>& stream, int32_t layer,
                            int32_t rate, int32_t channels, double min_snr_db, int max_difference) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(stream.empty());
    testkit::ReferencePcm ref = testkit::DecodeWithMpg123(stream);
    ASSERT_TRUE(ref.ok);
    CMpegAudioDecoder decoder;
    ASSERT_EQ(decoder.Open(stream.data(), stream.size()), 0);
    EXPECT_EQ(decoder.Layer(), layer);
    EXPECT_EQ(decoder.SampleRate(), rate);
    EXPECT_EQ(decoder.Channels(), channels);
    EXPECT_EQ(ref.channels, channels);
    std::vector<int16_t> ours = mpegtest::DecodeAll(decoder, stream.size());
    // The first read starts this far into what the reference decodes from the first frame.
    size_t offset = static_cast<size_t>(mpegtest::DelaySamples(layer) * channels);
    mpegtest::Comparison c = mpegtest::Compare(ours, ref.samples, offset);
    Report(name, c);
    EXPECT_GT(c.samples, ref.samples.size() * 9 / 10);
    EXPECT_GE(c.snr_db, min_snr_db);
    EXPECT_LE(c.max_difference, max_difference);
    EXPECT_LT(c.rms_difference, mpegtest::AllowedRmsDifference(layer));
}

}  // namespace

TEST(MpegDecoderReference, EncodedStreamsMatchLibmpg123) {
    for (const Case& c : kCases) {
        testkit::TempDir dir;
        std::vector<uint8_t> stream = testkit::MakeEncodedStream(dir, c.signal, c.encoder);
        ExpectMatchesReference(c.name, stream, c.layer, c.rate, c.channels, c.min_snr_db,
                               c.max_difference);
    }
}

TEST(MpegDecoderReference, Layer1FramesMatchLibmpg123) {
    struct L1Case {
        const char* name;
        int rate_index, bitrate_index, mode, mode_extension;
        bool protect;
        int32_t rate, channels;
    } cases[] = {
        {"L1 stereo 44.1 kHz 384k", 0, 12, 0, 0, false, 44100, 2},
        {"L1 mono 48 kHz 192k", 1, 6, 3, 0, false, 48000, 1},
        {"L1 dual channel 32 kHz 448k CRC", 2, 14, 2, 0, true, 32000, 2},
        // Joint stereo: subbands from the bound up share allocation and samples.
        {"L1 joint stereo, bound 4", 0, 10, 1, 0, false, 44100, 2},
        {"L1 joint stereo, bound 8, CRC", 1, 12, 1, 1, true, 48000, 2},
        {"L1 joint stereo, bound 12", 2, 8, 1, 2, false, 32000, 2},
        {"L1 joint stereo, bound 16", 0, 14, 1, 3, false, 44100, 2},
    };
    for (const L1Case& c : cases) {
        std::vector<uint8_t> stream = testkit::MakeLayer1Stream(
            60, c.rate_index, c.bitrate_index, c.mode, c.protect, c.mode_extension);
        ExpectMatchesReference(c.name, stream, 1, c.rate, c.channels, 100, 1);
    }
}
