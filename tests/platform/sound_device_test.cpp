/*
 * Drives SoundDevice mostly without audio hardware: a test fills a buffer through Lock and Unlock,
 * starts it, and calls Mix itself, so playback advances by exactly the frames pulled and positions
 * can be checked to the byte. Samples are 16-bit and the output is interleaved stereo, while
 * positions and lock ranges count bytes of the buffer. The threaded tests let another thread or
 * the system output do the pulling, and there only bounds are checked. Buffers are released before
 * the device that made them.
 */
#include "platform/sound_device.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "testkit/audio_probe.h"
#include "testkit/scoped_env.h"

namespace {

using platform::SoundBuffer;
using platform::SoundDevice;
using platform::SoundFormat;

// Buffers created at this same rate advance one frame per output frame, which lets tests compare
// single samples and positions exactly.
constexpr uint32_t kOutputRate = 44100;

// A looping-friendly tone: a whole number of periods fills the buffer.
std::unique_ptr<SoundBuffer> ToneBuffer(SoundDevice& device, const SoundFormat& format,
                                        std::span<const int16_t> samples) {
    auto buffer = device.CreateBuffer(format, static_cast<uint32_t>(samples.size() * 2));
    EXPECT_TRUE(buffer);
    // A lock of the full size from offset 0 cannot wrap, so region.first covers the whole buffer
    // and the second part needs no copy.
    platform::SoundRegion region;
    EXPECT_TRUE(buffer->Lock(0, buffer->Size(), region));
    std::memcpy(region.first.data(), samples.data(), region.first.size());
    buffer->Unlock(region);
    return buffer;
}

std::vector<int16_t> Pull(SoundDevice& device, size_t frames) {
    // Two samples per frame, filled beforehand with a value that is not silence, so a Mix that
    // left part of the output unwritten would show up in the checks for zero.
    std::vector<int16_t> out(frames * 2, 0x5555);
    device.Mix(out);
    return out;
}

TEST(SoundDevice, PlaysAToneAtItsPitchWithVolumeAndPanGains) {
    // Volume and pan add up as attenuation, with gain = 10^(value / 2000): -600 gives 10^-0.3 =
    // 0.501. A positive pan lowers the left side and a negative one the right. With volume -2000
    // and pan 2000 the left gets 10^-2 = 0.01 and the right 10^-1 = 0.1. The extreme values are
    // expected to give true zero, not merely a small gain.
    struct Case {
        int32_t volume;
        int32_t pan;
        double left;
        double right;
    } cases[] = {
        {0, 0, 1.0, 1.0},
        {-600, 0, 0.501, 0.501},
        {0, -600, 1.0, 0.501},
        {0, 600, 0.501, 1.0},
        {-2000, 2000, 0.01, 0.1},
        {0, platform::kSoundPanLeft, 1.0, 0.0},
        {platform::kSoundVolumeMin, 0, 0.0, 0.0},
    };
    const auto tone = testkit::SineTone(441.0, 22050, 22050, 16000);
    // The RMS of a sine is its peak divided by the square root of 2, here about 11314. Dividing a
    // measured RMS by this leaves the gain alone.
    const double full = 16000 / std::sqrt(2.0);
    for (const Case& c : cases) {
        SoundDevice device(kOutputRate);
        auto buffer = ToneBuffer(device, {1, 22050}, tone);
        ASSERT_TRUE(buffer->SetVolume(c.volume));
        ASSERT_TRUE(buffer->SetPan(c.pan));
        buffer->Play(true);
        const auto out = Pull(device, kOutputRate / 2);
        const auto left = testkit::Channel(out, 2, 0);
        const auto right = testkit::Channel(out, 2, 1);
        // One percent relative tolerance plus a small fixed part, without which the cases
        // expecting 0.0 would have no tolerance at all.
        EXPECT_NEAR(testkit::Rms(left) / full, c.left, 0.01 * c.left + 0.001)
            << c.volume << " " << c.pan;
        EXPECT_NEAR(testkit::Rms(right) / full, c.right, 0.01 * c.right + 0.001)
            << c.volume << " " << c.pan;
        // Pitch is measured only where enough signal is left, which skips the 0.01 and 0.0 cases.
        if (c.left > 0.05) {
            EXPECT_NEAR(testkit::ToneFrequency(left, kOutputRate), 441.0, 0.5);
        }
        // The RMS tolerance would still let through a level of about 11, so a muted side must also
        // have no sample other than zero.
        if (c.right == 0.0) {
            EXPECT_EQ(testkit::Peak(right), 0);
        }
    }
}

TEST(SoundDevice, FrequencyChangesPitchAndHowFastThePlayPositionMoves) {
    SoundDevice device(kOutputRate);
    auto buffer = ToneBuffer(device, {1, 22050}, testkit::SineTone(441.0, 22050, 22050, 8000));
    buffer->Play(true);
    EXPECT_EQ(buffer->GetFrequency(), 22050u);
    Pull(device, 4410);
    uint32_t play = 0;
    buffer->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 2205u * 2);  // half a frame of the buffer per output frame, in bytes

    // Playing 22050 Hz data at 44100 doubles the pitch from 441 to 882 Hz. The change is made
    // while the buffer plays, and kSoundFrequencyOriginal later brings back the rate it was
    // created with.
    ASSERT_TRUE(buffer->SetFrequency(44100));
    EXPECT_EQ(buffer->GetFrequency(), 44100u);
    auto out = Pull(device, kOutputRate / 4);
    EXPECT_NEAR(testkit::ToneFrequency(testkit::Channel(out, 2, 0), kOutputRate), 882.0, 1.0);

    ASSERT_TRUE(buffer->SetFrequency(platform::kSoundFrequencyOriginal));
    EXPECT_EQ(buffer->GetFrequency(), 22050u);
    out = Pull(device, kOutputRate / 4);
    EXPECT_NEAR(testkit::ToneFrequency(testkit::Channel(out, 2, 1), kOutputRate), 441.0, 0.5);
}

TEST(SoundDevice, StereoBufferKeepsItsChannelsApart) {
    // The two sides differ in both pitch and level, so swapped or blended channels fail. The 48000
    // Hz source also makes the mixer resample by a ratio that is not a whole number.
    const auto left = testkit::SineTone(300.0, 48000, 48000, 10000);
    const auto right = testkit::SineTone(1200.0, 48000, 48000, 5000);
    std::vector<int16_t> both;
    for (size_t i = 0; i < left.size(); ++i) {
        both.push_back(left[i]);
        both.push_back(right[i]);
    }
    SoundDevice device(kOutputRate);
    auto buffer = ToneBuffer(device, {2, 48000}, both);
    buffer->Play(true);
    const auto out = Pull(device, kOutputRate / 2);
    const auto outLeft = testkit::Channel(out, 2, 0);
    const auto outRight = testkit::Channel(out, 2, 1);
    EXPECT_NEAR(testkit::ToneFrequency(outLeft, kOutputRate), 300.0, 0.5);
    EXPECT_NEAR(testkit::ToneFrequency(outRight, kOutputRate), 1200.0, 1.0);
    EXPECT_NEAR(testkit::Rms(outLeft), 10000 / std::sqrt(2.0), 100);
    EXPECT_NEAR(testkit::Rms(outRight), 5000 / std::sqrt(2.0), 60);
}

TEST(SoundDevice, BufferThatDoesNotLoopStopsAtItsEndAndGoesBackToTheStart) {
    SoundDevice device(kOutputRate);
    const std::vector<int16_t> level(1000, 12000);
    // At the output rate each buffer frame becomes one output frame, so output index 999 is the
    // last frame of the buffer and index 1000 is past its end.
    auto buffer = ToneBuffer(device, {1, kOutputRate}, level);
    buffer->Play(false);
    EXPECT_EQ(buffer->GetStatus(), platform::kSoundStatusPlaying);
    const auto out = Pull(device, 3000);
    const auto left = testkit::Channel(out, 2, 0);
    EXPECT_EQ(left[0], 12000);
    EXPECT_EQ(left[998], 12000);
    // After the last frame nothing more is heard.
    for (size_t i = 1000; i < left.size(); ++i) {
        ASSERT_EQ(left[i], 0) << i;
    }
    EXPECT_EQ(buffer->GetStatus(), 0u);
    // Both start at 1 so that the zeros below must have been written by the call.
    uint32_t play = 1, write = 1;
    buffer->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 0u);
    EXPECT_EQ(write, 0u);

    // A looping buffer goes round and on.
    buffer->Play(true);
    EXPECT_EQ(buffer->GetStatus(), platform::kSoundStatusPlaying | platform::kSoundStatusLooping);
    // 2500 frames over a 1000-frame buffer make two full rounds and 500 frames more, hence the
    // play position of 500 * 2 bytes. Index 1500 falls in the second round.
    const auto again = testkit::Channel(Pull(device, 2500), 2, 0);
    EXPECT_EQ(again[1500], 12000);
    EXPECT_EQ(buffer->GetStatus() & platform::kSoundStatusPlaying, platform::kSoundStatusPlaying);
    buffer->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 500u * 2);
}

TEST(SoundDevice, DataWrittenAtTheWritePositionIsHeardAfterWhatIsAlreadyMixing) {
    SoundDevice device(kOutputRate);
    // 8192 bytes hold 4096 mono frames. Nothing is written to them before the first pulls, and the
    // zeros expected further down rely on a new buffer being silent.
    auto buffer = device.CreateBuffer({1, kOutputRate}, 8192);
    ASSERT_TRUE(buffer);
    buffer->Play(true);
    Pull(device, 100);
    uint32_t play = 0, write = 0;
    buffer->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 200u);
    // The lead in frames: how far beyond the play position new data must go to be heard. It is at
    // least one mixing chunk and less than two.
    const uint32_t lead = (write - play) / 2;
    EXPECT_GE(lead, SoundDevice::kChunkFrames);
    EXPECT_LT(lead, 2 * SoundDevice::kChunkFrames);

    // Write a marker over the rest of the ring from the write position, wrapping at the end.
    platform::SoundRegion region;
    // The lock runs from the write position round to the play position, leaving out only the lead.
    // It therefore wraps: the first part reaches the end of the buffer, and the second covers
    // bytes 0 to play, here 200.
    ASSERT_TRUE(buffer->Lock(write, buffer->Size() - (write - play), region));
    EXPECT_EQ(region.first.size(), buffer->Size() - write);
    EXPECT_EQ(region.second.size(), play);
    for (auto part : {region.first, region.second}) {
        for (size_t i = 0; i + 1 < part.size(); i += 2) {
            const int16_t v = 7000;
            std::memcpy(part.data() + i, &v, 2);
        }
    }
    buffer->Unlock(region);
    // This pull begins at frame 100, so index i is buffer frame 100 + i and the marker starts at
    // index lead. Index 4000 is frame 4100, which wraps to frame 4 and so proves that the second
    // part of the lock was written too.
    const auto left = testkit::Channel(Pull(device, 4096), 2, 0);
    EXPECT_EQ(left[0], 0);
    EXPECT_EQ(left[lead - 2], 0);
    EXPECT_EQ(left[lead], 7000);
    EXPECT_EQ(left[4000], 7000);

    // A stopped buffer has no lead; positions can be set while stopped.
    buffer->Stop();
    // Byte 1001 lies inside a 2-byte frame and is rounded down to 1000. Pulling from a stopped
    // buffer gives silence and leaves the position where it was.
    ASSERT_TRUE(buffer->SetCurrentPosition(1001));
    buffer->GetCurrentPosition(&play, &write);
    EXPECT_EQ(play, 1000u);
    EXPECT_EQ(write, 1000u);
    EXPECT_EQ(testkit::Peak(Pull(device, 64)), 0);
    buffer->GetCurrentPosition(&play, nullptr);
    EXPECT_EQ(play, 1000u);
}

TEST(SoundDevice, PassesOverBytesStillLockedInSilence) {
    SoundDevice device(kOutputRate);
    auto buffer = ToneBuffer(device, {1, kOutputRate}, std::vector<int16_t>(4096, 5000));
    buffer->Play(true);
    platform::SoundRegion region;
    // Locks frames 1000 to 1099. Both silent checks below need the second and the third chunk to
    // touch this range, so it has to be chosen anew if kChunkFrames changes.
    ASSERT_TRUE(buffer->Lock(1000 * 2, 100 * 2, region));
    // Frames 0..999 are free, the chunk that reaches the locked ones is silent.
    auto left = testkit::Channel(Pull(device, SoundDevice::kChunkFrames * 3), 2, 0);
    EXPECT_EQ(left[0], 5000);
    EXPECT_EQ(left[SoundDevice::kChunkFrames + 10], 0);
    EXPECT_EQ(left[2 * SoundDevice::kChunkFrames + 10], 0);
    buffer->Unlock(region);
    left = testkit::Channel(Pull(device, 10), 2, 0);
    EXPECT_EQ(left[0], 5000);
    uint32_t play = 0;
    buffer->GetCurrentPosition(&play, nullptr);
    // The silent chunks count as played: the position has moved on by all three chunks and the 10
    // frames after the unlock, so a lock never delays the sound.
    EXPECT_EQ(play, (SoundDevice::kChunkFrames * 3 + 10) * 2);
}

TEST(SoundDevice, RefusesWhatItCannotDo) {
    // The second argument limits how many buffers may exist at once.
    SoundDevice device(kOutputRate, 2);
    // Covers channel counts 0 and 3, rates that are too low and too high, an empty buffer, and 6
    // bytes, which is not a whole number of 4-byte stereo frames.
    struct BadFormat {
        SoundFormat format;
        uint32_t bytes;
    } badFormats[] = {
        {{0, 22050}, 64},  {{3, 22050}, 64}, {{1, 50}, 64},
        {{1, 300000}, 64}, {{1, 22050}, 0},  {{2, 22050}, 6},
    };
    for (const BadFormat& b : badFormats) {
        EXPECT_FALSE(device.CreateBuffer(b.format, b.bytes))
            << b.format.channels << " " << b.format.sampleRate << " " << b.bytes;
    }

    auto first = device.CreateBuffer({1, 22050}, 64);
    auto second = device.CreateBuffer({2, 22050}, 64);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(device.CreateBuffer({1, 22050}, 64)) << "the device holds two buffers at most";
    second.reset();
    EXPECT_TRUE(device.CreateBuffer({1, 22050}, 64)) << "a released buffer frees its place";

    // Refused values must leave the settings as they were, which the getters below confirm. The
    // limits -10000 and 10000 themselves are accepted.
    EXPECT_FALSE(first->SetVolume(1));
    EXPECT_FALSE(first->SetVolume(-10001));
    EXPECT_FALSE(first->SetPan(10001));
    EXPECT_FALSE(first->SetPan(-10001));
    EXPECT_FALSE(first->SetFrequency(99));
    EXPECT_FALSE(first->SetFrequency(200001));
    EXPECT_EQ(first->GetVolume(), 0);
    EXPECT_EQ(first->GetPan(), 0);
    EXPECT_EQ(first->GetFrequency(), 22050u);
    EXPECT_TRUE(first->SetVolume(-10000));
    EXPECT_TRUE(first->SetPan(10000));
    EXPECT_EQ(first->GetVolume(), -10000);
    EXPECT_EQ(first->GetPan(), 10000);

    platform::SoundRegion region;
    // An offset equal to the size is already outside, as is a length above the size or of zero.
    EXPECT_FALSE(first->Lock(64, 2, region));
    EXPECT_FALSE(first->Lock(0, 65, region));
    EXPECT_FALSE(first->Lock(0, 0, region));
    EXPECT_FALSE(first->SetCurrentPosition(64));
    // Offset 63 with the full length of 64 is allowed and wraps into 1 byte at the end and 63 from
    // the start. A lock need not begin on a frame boundary.
    EXPECT_TRUE(first->Lock(63, 64, region));
    EXPECT_EQ(region.first.size(), 1u);
    EXPECT_EQ(region.second.size(), 63u);
}

TEST(SoundDevice, SumsVoicesSaturatesAndKeepsSilentVoicesMoving) {
    SoundDevice device(kOutputRate);
    const std::vector<int16_t> loud(4096, 20000);
    auto a = ToneBuffer(device, {1, kOutputRate}, loud);
    auto b = ToneBuffer(device, {1, kOutputRate}, loud);
    auto quiet = ToneBuffer(device, {1, kOutputRate}, loud);
    ASSERT_TRUE(quiet->SetVolume(platform::kSoundVolumeMin));
    for (auto* buffer : {a.get(), b.get(), quiet.get()}) {
        buffer->Play(true);
    }
    const auto out = Pull(device, 1000);
    // 20000 + 20000 = 40000 is held at 32767 instead of wrapping to a negative sample. The muted
    // third voice adds nothing.
    EXPECT_EQ(out[500], 32767);
    a->Stop();
    EXPECT_EQ(Pull(device, 10)[0], 20000);
    uint32_t play = 0;
    quiet->GetCurrentPosition(&play, nullptr);
    // The muted voice moved through all 1000 + 10 frames, so turning its volume up later would be
    // heard at the right place, not where it was muted.
    EXPECT_EQ(play, 1010u * 2);
}

// Runs the mixer on its own thread, as the audio output does, while another thread makes,
// fills, changes and drops buffers.
TEST(SoundDeviceThreaded, BuffersChangeAndGoWhileTheMixerPulls) {
    SoundDevice device(kOutputRate);
    std::atomic<bool> stop{false};
    std::atomic<int> pulls{0};
    std::thread mixer([&] {
        std::vector<int16_t> out(2 * 700);
        while (!stop.load()) {
            device.Mix(out);
            pulls.fetch_add(1);
        }
    });
    const auto tone = testkit::SineTone(441.0, 22050, 2205, 9000);
    for (int round = 0; round < 200; ++round) {
        auto buffer = ToneBuffer(device, {1, 22050}, tone);
        // Over the rounds the volume runs from 0 to -3900, the pan from -4000 to 4000 and the rate
        // from 11025 to 20975, all within the accepted ranges. Odd rounds play without looping.
        buffer->SetVolume(-(round % 40) * 100);
        buffer->SetPan((round % 9 - 4) * 1000);
        buffer->SetFrequency(11025 + round * 50);
        buffer->Play(round % 2 == 0);
        uint32_t play = 0, write = 0;
        buffer->GetCurrentPosition(&play, &write);
        platform::SoundRegion region;
        // Everything but the lead, in bytes. Adding the size before subtracting keeps the unsigned
        // result from going below zero: with size 4410, play 200 and write 1200 it is 3410. When
        // both positions are equal, as in a stopped buffer, it is 0 and the lock is skipped.
        const uint32_t free = (play + buffer->Size() - write) % buffer->Size();
        if (free > 0 && buffer->Lock(write, free, region)) {
            std::memset(region.first.data(), 0, region.first.size());
            std::memset(region.second.data(), 0, region.second.size());
            buffer->Unlock(region);
        }
        // Let at least one pull happen while this buffer exists.
        const int seen = pulls.load();
        while (pulls.load() == seen) {
            std::this_thread::yield();
        }
    }
    // The mixer loop ends only through this flag, so it must be set before the join. Each round
    // waited for the count to rise, so 200 rounds guarantee at least 200 pulls.
    stop.store(true);
    mixer.join();
    EXPECT_GE(pulls.load(), 200);
}

// The system output with SDL's dummy driver (the tests' environment) pulls the mix in real time.
TEST(SoundDeviceThreaded, SystemOutputPullsTheMix) {
    auto device = SoundDevice::OpenSystemOutput();
    if (!device) {
        GTEST_SKIP() << "no audio output on this machine";
    }
    EXPECT_GE(device->OutputRate(), 8000u);
    // One second of audio, left unfilled because only the movement of the play position matters
    // here.
    auto buffer = device->CreateBuffer({1, 22050}, 22050 * 2);
    ASSERT_TRUE(buffer);
    buffer->Play(true);
    uint32_t play = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The output pulls on its own schedule, so the test polls until the position moves, and the
    // deadline keeps a stalled output from hanging it.
    while (play == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        buffer->GetCurrentPosition(&play, nullptr);
    }
    EXPECT_GT(play, 0u);
    buffer.reset();
    device.reset();
}

// Without a usable driver the dummy one stands in, so the mix is still pulled.
TEST(SoundDeviceThreaded, SystemOutputFallsBackToTheDummyDriver) {
    // SDL reads this variable when its audio starts, so it has to be set before the device is
    // opened. Unlike in the test above, getting no device is a failure here, not a reason to skip.
    testkit::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    auto device = SoundDevice::OpenSystemOutput();
    ASSERT_TRUE(device);
    auto buffer = device->CreateBuffer({1, 22050}, 22050 * 2);
    buffer->Play(true);
    uint32_t play = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (play == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        buffer->GetCurrentPosition(&play, nullptr);
    }
    EXPECT_GT(play, 0u);
}

}  // namespace
