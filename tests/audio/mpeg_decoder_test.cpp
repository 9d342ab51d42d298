// The decoder's own behaviour: header parsing and refusals, frame sizes, the delay skip,
// rewinding, truncated and damaged input.
#include "audio/mpeg/mpeg_audio_decoder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "audio/mpeg/mpeg_header.h"
#include "testkit/mpeg_streams.h"
#include "testkit/mpg123_reference.h"
#include "tests/audio/mpeg_compare.h"

namespace {

struct HeaderFields {
    bool lsf = false;
    int layer = 3;
    int bitrate_index = 9;
    int rate_bits = 0;
    int mode = 1;
    int padding = 0;
    bool protect = false;
};

uint32_t MakeHeader(const HeaderFields& f) {
    return 0xFFF00000u | (f.lsf ? 0 : 1u << 19) | (static_cast<uint32_t>(4 - f.layer) & 3) << 17 |
           (f.protect ? 0 : 1u << 16) | static_cast<uint32_t>(f.bitrate_index) << 12 |
           static_cast<uint32_t>(f.rate_bits) << 10 | static_cast<uint32_t>(f.padding) << 9 |
           static_cast<uint32_t>(f.mode) << 6;
}

// One header followed by a zero payload of the size it announces, repeated.
std::vector<uint8_t> SilentFrames(const HeaderFields& f, int frames) {
    testkit::BitWriter w;
    int payload =
        mpeg::PayloadSize(f.lsf, f.layer, mpeg::BitrateKbps(f.lsf, f.layer, f.bitrate_index),
                          mpeg::SampleRateHz(f.rate_bits + (f.lsf ? 3 : 0)), f.padding);
    for (int i = 0; i < frames; ++i) {
        w.Put(MakeHeader(f), 32);
        for (int b = 0; b < payload; ++b) {
            w.Put(0, 8);
        }
    }
    return std::move(w.Bytes());
}

std::vector<uint8_t> Encode(const char* signal, const char* encoder) {
    testkit::TempDir dir;
    return testkit::MakeEncodedStream(dir, signal, encoder);
}

// Offsets of the frames of a stream, by walking the computed frame lengths.
std::vector<size_t> FrameOffsets(const std::vector<uint8_t>& stream) {
    std::vector<size_t> offsets;
    CMpegAudioDecoder d;
    if (d.Open(stream.data(), stream.size()) != 0) {
        return offsets;
    }
    for (size_t at = 0; at + 4 <= stream.size();) {
        offsets.push_back(at);
        std::vector<uint8_t> header(stream.begin() + static_cast<ptrdiff_t>(at),
                                    stream.begin() + static_cast<ptrdiff_t>(at) + 4);
        CMpegAudioDecoder one;
        if (one.Open(header.data(), header.size()) != 0) {
            break;
        }
        at += 4 + static_cast<size_t>(one.PayloadSize());
    }
    return offsets;
}

}  // namespace

TEST(MpegDecoder, FirstHeaderGivesRateChannelsAndSizes) {
    struct Case {
        HeaderFields f;
        int32_t rate, channels, pcm_bytes, payload;
    } cases[] = {
        // MPEG-1 layer III 128 kbit/s 44.1 kHz joint stereo: 417 bytes a frame.
        {{false, 3, 9, 0, 1, 0}, 44100, 2, 4608, 413},
        {{false, 3, 9, 0, 1, 1}, 44100, 2, 4608, 414},
        // MPEG-2 layer III 64 kbit/s 22.05 kHz: half the slots, half the samples.
        {{true, 3, 8, 0, 0, 0}, 22050, 2, 2304, 204},
        {{true, 3, 8, 2, 3, 0}, 16000, 1, 1152, 284},
        // Layer II is not halved in MPEG-2.
        {{true, 2, 14, 2, 0, 0}, 16000, 2, 4608, 1436},
        {{false, 2, 4, 2, 3, 1}, 32000, 1, 2304, 285},
        // Layer I counts four-byte slots.
        {{false, 1, 12, 1, 3, 0}, 48000, 1, 768, 380},
        {{true, 1, 14, 1, 0, 1}, 24000, 2, 1536, 512},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> stream = SilentFrames(c.f, 2);
        CMpegAudioDecoder d;
        ASSERT_EQ(d.Open(stream.data(), stream.size()), 0);
        EXPECT_EQ(d.SampleRate(), c.rate);
        EXPECT_EQ(d.OutputSampleRate(), c.rate);
        EXPECT_EQ(d.Channels(), c.channels);
        EXPECT_EQ(d.PcmBytesPerFrame(), c.pcm_bytes);
        EXPECT_EQ(d.PayloadSize(), c.payload);
        EXPECT_EQ(d.BitPosition(), 0u);
    }
}

TEST(MpegDecoder, RefusesFirstHeadersThatCannotBeDecoded) {
    HeaderFields good;
    struct Case {
        const char* why;
        uint32_t header;
    } cases[] = {
        {"no sync", 0x00000000},
        {"MPEG-2.5 sync", MakeHeader(good) & ~(1u << 20) & ~(1u << 19)},
        {"free format", MakeHeader({false, 3, 0, 0, 1})},
        {"bitrate index 15", MakeHeader({false, 3, 15, 0, 1})},
        {"sample-rate index 3", MakeHeader({false, 3, 9, 3, 1})},
        {"layer 00", MakeHeader(good) & ~(3u << 17)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> stream = SilentFrames(good, 3);
        for (int i = 0; i < 4; ++i) {
            stream[static_cast<size_t>(i)] = static_cast<uint8_t>(c.header >> (24 - 8 * i));
        }
        CMpegAudioDecoder d;
        EXPECT_EQ(d.Open(stream.data(), stream.size()), -1) << c.why;
        EXPECT_FALSE(d.IsOpen()) << c.why;
        uint8_t out[16];
        EXPECT_EQ(d.Read(out), 0u) << c.why;
    }
    CMpegAudioDecoder d;
    EXPECT_EQ(d.Open(nullptr, 0), -1);
    const uint8_t short_data[2] = {0xFF, 0xFB};
    EXPECT_EQ(d.Open(short_data, sizeof(short_data)), -1);
}

TEST(MpegDecoder, ForbiddenValueInALaterHeaderEndsTheData) {
    HeaderFields f{false, 2, 8, 1, 0};  // layer II 128k 48 kHz: every frame the same size
    std::vector<uint8_t> stream = SilentFrames(f, 6);
    size_t frame = stream.size() / 6;
    uint32_t bad = MakeHeader({false, 2, 15, 1, 0});
    for (int i = 0; i < 4; ++i) {
        stream[2 * frame + static_cast<size_t>(i)] = static_cast<uint8_t>(bad >> (24 - 8 * i));
    }
    CMpegAudioDecoder d;
    ASSERT_EQ(d.Open(stream.data(), stream.size()), 0);
    std::vector<uint8_t> pcm(static_cast<size_t>(d.PcmBytesPerFrame()));
    d.Read(pcm);  // the delay skip is less than a frame: frames 0 and 1 are decoded
    EXPECT_LT(d.BitPosition(), stream.size() * 8);
    d.Read(pcm);
    EXPECT_GE(d.BitPosition(), stream.size() * 8);
    EXPECT_EQ(d.Read(pcm), pcm.size());  // reading on still fills the request
}

TEST(MpegDecoder, DamagedHeadersDecodeWithTheParametersInForce) {
    // At 48 kHz without padding every frame has the same length, so a damaged header leaves
    // the following frames where the lengths say; their output must not change.
    std::vector<uint8_t> clean = Encode("rate 48000 synth 1 sine 300-3000 gain -6 channels 2",
                                        "twolame --quiet -b 192 {in} {out}");
    ASSERT_FALSE(clean.empty());
    std::vector<size_t> frames = FrameOffsets(clean);
    ASSERT_GT(frames.size(), 10u);
    std::vector<int16_t> expected = mpegtest::DecodeAll(clean);
    const size_t frame_samples = 1152 * 2;
    struct Case {
        const char* why;
        uint32_t header;
    } cases[] = {
        {"no sync", 0x12345678},
        {"free format", MakeHeader({false, 2, 0, 1, 0})},
        {"other layer", MakeHeader({false, 3, 11, 1, 0})},
        {"other sample rate", MakeHeader({false, 2, 11, 0, 0})},
        // A change of channel mode is decoded as such; at the same length the frames after
        // it stay in step.
        {"mono", MakeHeader({false, 2, 10, 1, 3})},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> damaged = clean;
        for (int i = 0; i < 4; ++i) {
            damaged[frames[4] + static_cast<size_t>(i)] =
                static_cast<uint8_t>(c.header >> (24 - 8 * i));
        }
        std::vector<int16_t> got = mpegtest::DecodeAll(damaged);
        ASSERT_EQ(got.size(), expected.size()) << c.why;
        // Output index 0 is decoded sample 481; frames from the sixth on must match exactly.
        size_t from = 6 * frame_samples;
        EXPECT_TRUE(std::equal(got.begin() + static_cast<ptrdiff_t>(from), got.end(),
                               expected.begin() + static_cast<ptrdiff_t>(from)))
            << c.why;
    }
}

TEST(MpegDecoder, DelaySkipOnlyOnTheFirstReadAfterOpen) {
    std::vector<uint8_t> stream = Encode("rate 22050 synth 1 sine 500 gain -6 channels 2",
                                         "lame -t --quiet -b 64 {in} {out}");
    ASSERT_FALSE(stream.empty());
    testkit::ReferencePcm ref = testkit::DecodeWithMpg123(stream);
    CMpegAudioDecoder d;
    ASSERT_EQ(d.Open(stream.data(), stream.size()), 0);
    ASSERT_EQ(d.PcmBytesPerFrame(), 2304);
    // 1105 samples per channel is more than one MPEG-2 frame: the first is dropped whole.
    std::vector<int16_t> first = mpegtest::DecodeAll(d, stream.size());
    EXPECT_GE(mpegtest::Compare(first, ref.samples, 1105 * 2).snr_db, 60);

    // Rewinding starts again at the first frame, with no skip; the filters keep their state,
    // so only the first frame's start differs from a fresh decode.
    d.Rewind();
    EXPECT_EQ(d.BitPosition(), 0u);
    std::vector<int16_t> again = mpegtest::DecodeAll(d, stream.size());
    EXPECT_EQ(again.size(), ref.samples.size());
    std::vector<int16_t> tail(again.begin() + 1152, again.end());
    std::vector<int16_t> ref_tail(ref.samples.begin() + 1152, ref.samples.end());
    EXPECT_GE(mpegtest::Compare(tail, ref_tail, 0).snr_db, 60);
}

TEST(MpegDecoder, CrcWordsAreSkippedNotChecked) {
    std::vector<uint8_t> stream = Encode("rate 44100 synth 1 sine 300-6000 gain -6 channels 2",
                                         "lame -t --quiet -p -b 128 {in} {out}");
    ASSERT_FALSE(stream.empty());
    std::vector<int16_t> clean = mpegtest::DecodeAll(stream);
    for (size_t at : FrameOffsets(stream)) {
        stream[at + 4] ^= 0xFF;  // the check word follows the header
    }
    EXPECT_EQ(mpegtest::DecodeAll(stream), clean);
}

TEST(MpegDecoder, TruncatedStreamReadsZerosPastItsEnd) {
    std::vector<uint8_t> stream = Encode("rate 44100 synth 1 sine 440 gain -6 channels 2",
                                         "lame -t --quiet -b 128 {in} {out}");
    ASSERT_FALSE(stream.empty());
    // Cut inside a frame; the exact-size copy lets the address sanitizer see any read past it.
    std::vector<uint8_t> cut(stream.begin(),
                             stream.begin() + static_cast<ptrdiff_t>(stream.size() * 3 / 5 + 77));
    CMpegAudioDecoder d;
    ASSERT_EQ(d.Open(cut.data(), cut.size()), 0);
    std::vector<int16_t> decoded = mpegtest::DecodeAll(d, cut.size());
    EXPECT_FALSE(decoded.empty());
    // Past the end the frames decode from zeros: after the filters' memory runs out, silence.
    std::vector<uint8_t> pcm(static_cast<size_t>(d.PcmBytesPerFrame()) * 3);
    EXPECT_EQ(d.Read(pcm), pcm.size());
    EXPECT_EQ(d.Read(pcm), pcm.size());
    EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](uint8_t b) { return b == 0; }));
}
