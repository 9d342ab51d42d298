/*
 * Drives one stream by hand with a source of constant level, so that volume, state and end can be
 * checked step by step. A step moves the manual clock, lets the mixer consume the matching amount
 * of sound, and then calls Service, which refills the ring, sets the fade volume and tells whether
 * the stream is over. Both the clock and the mixer have to move: fades follow the time, but a
 * refill waits until sound has been played.
 */
#include "audio/music_stream.h"

#include <gtest/gtest.h>

#include <cstring>

#include "testkit/manual_clock.h"

namespace {

constexpr uint32_t kRate = 44100;

// A source of a steady level, `frames` stereo frames long (0: nothing at all).
class LevelSource : public CMusicSource {
public:
    LevelSource(uint32_t frames, bool loop, int32_t rate = 44100, int32_t channels = 2)
        : frames_(frames) {
        sampleRate_ = rate;
        channels_ = channels;
        loop_ = loop;
    }
    bool Open(const std::string&) override { return true; }
    size_t Read(std::span<uint8_t> buffer) override {
        const size_t frameBytes = 2 * static_cast<size_t>(channels_);
        // Only whole frames are given out, and never more than are left: with 10 stereo frames
        // left, a 64-byte buffer gets 40 bytes. At the end the result is 0 until Rewind.
        size_t n = std::min(buffer.size() / frameBytes, size_t{frames_ - position_}) * frameBytes;
        for (size_t i = 0; i + 1 < n; i += 2) {
            const int16_t v = 1000;
            std::memcpy(buffer.data() + i, &v, 2);
        }
        position_ += static_cast<uint32_t>(n / frameBytes);
        reads_++;
        return n;
    }
    void Rewind() override {
        position_ = 0;
        rewinds_++;
    }
    // Counters let a test see rewinds and reads after the stream has taken the source over.
    int rewinds_ = 0;
    int reads_ = 0;

private:
    uint32_t frames_;
    uint32_t position_ = 0;
};

class MusicStreamTest : public ::testing::Test {
protected:
    // Lets the mixer play `ms` milliseconds, then services the stream; true when it is over.
    bool After(uint32_t ms) {
        clock_.Advance(ms);
        // The extra frame makes the mixer move even for 0 ms; without it After(0) would mix
        // nothing.
        std::vector<int16_t> out(2 * (kRate * ms / 1000 + 1));
        device_.Mix(out);
        return stream_.Service();
    }
    CMusicStream& Starting(std::unique_ptr<CMusicSource> source, int32_t target) {
        stream_.SetTargetVolume(target);
        stream_.SetState(CMusicStream::kStarting);
        EXPECT_TRUE(stream_.Open(std::move(source)));
        return stream_;
    }
    int32_t Volume() const { return stream_.Buffer()->GetVolume(); }

    testkit::ManualClock clock_{5000};
    platform::SoundDevice device_{kRate};
    CMusicStream stream_{device_};
};

// Values are hundredths of a decibel. Volume 0 gives -2500, which is 25 dB down and still well
// above the -10000 a fade-out sinks to.
TEST(MusicStreamVolume, FollowsTheVolumeLaw) {
    EXPECT_EQ(MusicStreamVolume(255), -10);
    EXPECT_EQ(MusicStreamVolume(128), -1250);
    EXPECT_EQ(MusicStreamVolume(1), -2491);
    EXPECT_EQ(MusicStreamVolume(0), -2500);
}

TEST_F(MusicStreamTest, FadesInOverTwoSecondsThenPlaysAtItsTarget) {
    // The source lasts 60 seconds, so it cannot run out during the fade.
    Starting(std::make_unique<LevelSource>(kRate * 60, false), -10);
    EXPECT_EQ(Volume(), platform::kSoundVolumeMin) << "silent until the first refill";
    // The times add up from step to step. With t as half the elapsed milliseconds, the volume is
    // the target - 1000 + t: at 500 ms t is 250, so -10 - 1000 + 250 = -760. At 2001 ms t is still
    // 1000 by integer division, and only 1001 ends the fade.
    struct Step {
        uint32_t afterMs;
        int32_t volume;
        int32_t state;
    } steps[] = {
        {0, -1010, CMusicStream::kStarting},  // the fade's clock starts at the first refill
        {500, -760, CMusicStream::kStarting}, {1000, -260, CMusicStream::kStarting},
        {500, -10, CMusicStream::kStarting},  // 2000 ms: t = 1000 is not yet past the fade
        {1, -10, CMusicStream::kStarting},    {1, -10, CMusicStream::kPlaying},  // 2002 ms
        {1000, -10, CMusicStream::kPlaying},
    };
    for (const Step& s : steps) {
        EXPECT_FALSE(After(s.afterMs));
        EXPECT_EQ(Volume(), s.volume) << s.afterMs;
        EXPECT_EQ(stream_.GetState(), s.state) << s.afterMs;
    }
}

TEST_F(MusicStreamTest, FadesOutOverTwoSecondsAndIsThenOver) {
    Starting(std::make_unique<LevelSource>(kRate * 60, true), -1250);
    After(0);
    // One refill past the two seconds is enough to reach the playing state; the refills in between
    // are not needed.
    After(2100);
    ASSERT_EQ(stream_.GetState(), CMusicStream::kPlaying);
    stream_.StartEnding(platform::GetTickCount());
    // The fade-out takes 10 off for each t: 10 ms make t 5 and -1250 - 50 = -1300, and 1000 ms
    // make -1250 - 5000 = -6250. At 2000 ms the sum would be -11250, so it is held at -10000.
    struct Step {
        uint32_t afterMs;
        int32_t volume;
    } steps[] = {{10, -1300}, {990, -6250}, {1000, -10000}};
    for (const Step& s : steps) {
        EXPECT_FALSE(After(s.afterMs)) << s.afterMs;
        EXPECT_EQ(Volume(), s.volume) << s.afterMs;
    }
    EXPECT_FALSE(After(1)) << "2001 ms: t is 1000";
    EXPECT_TRUE(After(1)) << "2002 ms: over";
}

TEST_F(MusicStreamTest, NothingHappensUntilTheRingHasPlayed) {
    Starting(std::make_unique<LevelSource>(kRate * 60, false), -10);
    After(0);
    const int32_t before = Volume();
    // The clock alone moves here; After would also run the mixer.
    clock_.Advance(1500);
    EXPECT_FALSE(stream_.Service()) << "the mixer has not moved: no refill, no volume step";
    EXPECT_EQ(Volume(), before);
}

TEST_F(MusicStreamTest, ASourceThatRunsOutEndsTheStreamUnlessItLoops) {
    struct Case {
        uint32_t frames;
        bool loop;
        bool overSoon;
    } cases[] = {
        {kRate / 2, false, true},  // half a second of music: over at the first refill past it
        {kRate / 2, true, false},  // the same, looping: rewound as often as needed
        {0, true, true},           // looping but empty even after a rewind: over, not stuck
        {0, false, true},
    };
    for (const Case& c : cases) {
        CMusicStream stream(device_);
        stream.SetState(CMusicStream::kStarting);
        auto source = std::make_unique<LevelSource>(c.frames, c.loop);
        // The stream owns the source from Open on. This pointer is good for as long as the stream
        // lives, to the end of the case.
        LevelSource* raw = source.get();
        ASSERT_TRUE(stream.Open(std::move(source)));
        bool over = stream.Service();
        // Up to 20 rounds of 100 ms play two seconds. Half a second of music then has to be
        // rewound more than twice.
        for (int i = 0; i < 20 && !over; ++i) {
            clock_.Advance(100);
            std::vector<int16_t> out(2 * kRate / 10);
            device_.Mix(out);
            over = stream.Service();
        }
        EXPECT_EQ(over, c.overSoon) << c.frames << " " << c.loop;
        if (c.loop && c.frames > 0) {
            EXPECT_GT(raw->rewinds_, 2);
        }
        // An empty looping source gives 0 bytes after each rewind too, so a refill that kept on
        // trying would never return. The bound holds for every case.
        EXPECT_LT(raw->reads_, 100) << "reading stops";
    }
}

TEST_F(MusicStreamTest, MonoPlaysAsMonoAtItsOwnRate) {
    Starting(std::make_unique<LevelSource>(kRate, false, 22050, 1), -10);
    // The buffer takes the source's own format; matching it to the 44.1 kHz stereo output is left
    // to the mixer.
    EXPECT_EQ(stream_.Buffer()->Format().channels, 1);
    EXPECT_EQ(stream_.Buffer()->GetFrequency(), 22050u);
    CMusicStream bad(device_);
    // Open refuses a format it cannot play, here three channels or a negative rate.
    EXPECT_FALSE(bad.Open(std::make_unique<LevelSource>(kRate, false, 44100, 3)));
    EXPECT_FALSE(bad.Open(std::make_unique<LevelSource>(kRate, false, -1, 2)));
}

}  // namespace
