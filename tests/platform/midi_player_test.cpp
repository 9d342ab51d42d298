/*
 * Plays a generated one-note song with a generated sound font and judges the result by measuring
 * the mixed samples. Most tests drive the player by hand, calling Service and then Mix in steps of
 * 10 ms, which makes the timing exact and needs no audio hardware. The end of a song arrives
 * through the message queue, which is shared state, so the fixture clears it before and after each
 * test. The last test lets the player's own thread do the rendering.
 */
#include "platform/midi_player.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/message_queue.h"
#include "testkit/audio_probe.h"
#include "testkit/midi_writer.h"
#include "testkit/soundfont_writer.h"
#include "testkit/temp_dir.h"

namespace {

constexpr uint32_t kRate = 44100;

class MidiPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClearMessages();
        soundFont_ = dir_.Write("sine.sf2", testkit::WriteSineSoundFont());
        // Key 69 is the A at 440 Hz in standard MIDI tuning, the pitch measured later.
        const testkit::MidiNote note[] = {{69, 0, 1000}};
        song_ = dir_.Write("song.mid", testkit::WriteMidiFile(note));
        player_ = platform::MidiPlayer::Create(device_, soundFont_);
        ASSERT_TRUE(player_);
    }
    void TearDown() override {
        // The player goes first, so it cannot post anything after the queue has been cleared.
        player_.reset();
        platform::ClearMessages();
    }

    // Renders and mixes `ms` milliseconds the way the player's thread and the audio output do.
    std::vector<int16_t> Run(uint32_t ms) {
        std::vector<int16_t> all;
        // 441 frames of two channels are 10 ms at 44100 Hz, which matches the loop's step.
        std::vector<int16_t> pull(2 * 441);
        for (uint32_t done = 0; done < ms; done += 10) {
            // Rendering comes before mixing, so each pull finds sound waiting for it.
            player_->Service();
            device_.Mix(pull);
            all.insert(all.end(), pull.begin(), pull.end());
        }
        return all;
    }
    static std::span<const int16_t> Between(const std::vector<int16_t>& left, uint32_t fromMs,
                                            uint32_t toMs) {
        // Works on a single channel, where one sample is one frame: 100 to 700 ms becomes 26460
        // samples from index 4410. The caller must have run at least toMs milliseconds, as subspan
        // does not check the range.
        return std::span(left).subspan(fromMs * kRate / 1000, (toMs - fromMs) * kRate / 1000);
    }

    testkit::TempDir dir_;
    std::filesystem::path soundFont_;
    std::filesystem::path song_;
    // Declared before the player that is created on it, so it is also destroyed after the player.
    platform::SoundDevice device_{kRate};
    std::unique_ptr<platform::MidiPlayer> player_;
};

TEST_F(MidiPlayerTest, PlaysTheSongThroughTheMixerAndPostsItsEndOnce) {
    const uint32_t id = player_->Open(song_);
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(player_->IsPlaying());
    ASSERT_TRUE(player_->Play());
    const auto left = testkit::Channel(Run(700), 2, 0);
    EXPECT_TRUE(player_->IsPlaying());
    // The first 100 ms are left out so that the onset of the note does not distort the pitch and
    // level.
    const auto tone = Between(left, 100, 700);
    EXPECT_NEAR(testkit::ToneFrequency(tone, kRate), 440.0, 1.0);
    EXPECT_GT(testkit::Rms(tone), 1000.0);

    platform::Message message;
    EXPECT_FALSE(platform::PeekMessage(message)) << "no end while the note sounds";
    // This continues from 700 ms to 2200 ms, past the end of the song. Only the last half second
    // has to be silent, which leaves time for the note to die away.
    const auto rest = testkit::Channel(Run(1500), 2, 0);
    EXPECT_FALSE(player_->IsPlaying());
    EXPECT_LT(testkit::Peak(Between(rest, 1000, 1500)), 100) << "silence after the song";
    ASSERT_TRUE(platform::PeekMessage(message));
    EXPECT_EQ(message.message, platform::kMessageMciNotify);
    EXPECT_EQ(message.wParam, platform::kMciNotifySuccessful);
    EXPECT_EQ(message.lParam, static_cast<intptr_t>(id));
    Run(200);
    EXPECT_FALSE(platform::PeekMessage(message)) << "the end is posted once";
}

TEST_F(MidiPlayerTest, CloseSilencesAtOnceAndVolumeScalesTheLevel) {
    ASSERT_NE(player_->Open(song_), 0u);
    ASSERT_TRUE(player_->Play());
    const double full = testkit::Rms(Between(testkit::Channel(Run(500), 2, 0), 100, 500));

    uint16_t left = 0, right = 0;
    player_->GetVolume(&left, &right);
    EXPECT_EQ(left, 0xFFFF);
    EXPECT_EQ(right, 0xFFFF);
    player_->SetVolume(0x8000, 0x8000);
    const double half = testkit::Rms(Between(testkit::Channel(Run(300), 2, 0), 100, 300));
    // 0x8000 out of 0xFFFF is very nearly one half, and the ratio of the two levels makes the
    // check independent of the song's own loudness.
    EXPECT_NEAR(half / full, 0.5, 0.05);

    player_->Close();
    EXPECT_FALSE(player_->IsPlaying());
    const auto after = testkit::Channel(Run(300), 2, 0);
    EXPECT_LT(testkit::Peak(Between(after, 50, 300)), 100);
    platform::Message message;
    EXPECT_FALSE(platform::PeekMessage(message)) << "a closed song has no end to tell";
    EXPECT_FALSE(player_->Play()) << "nothing is open";
}

TEST_F(MidiPlayerTest, RefusesWhatIsNotAMidiFile) {
    EXPECT_EQ(player_->Open(dir_.Path() / "missing.mid"), 0u);
    // The tag differs from the real "MThd" in its last letter only, while the next case has the
    // right tag and nothing after it.
    EXPECT_EQ(player_->Open(dir_.WriteText("text.mid", "MThx and more bytes here")), 0u);
    EXPECT_EQ(player_->Open(dir_.WriteText("short.mid", "MThd")), 0u);
    EXPECT_FALSE(platform::MidiPlayer::Create(device_, dir_.WriteText("bad.sf2", "RIFF")));
}

// Adds nothing to the fixture, but gives the threaded test a suite name of its own that a filter
// can select.
class MidiPlayerThreaded : public MidiPlayerTest {};

TEST_F(MidiPlayerThreaded, FillsTheStreamByItselfAndPostsTheEnd) {
    ASSERT_NE(player_->Open(song_), 0u);
    ASSERT_TRUE(player_->Play());
    // From here the test no longer calls Service, so sound and end message depend on the thread
    // alone.
    player_->StartThread();
    std::vector<int16_t> pull(2 * 441);
    platform::Message message;
    bool ended = false;
    // The mixer runs here as fast as it can; the player's thread renders ahead of it.
    for (int i = 0; i < 2000 && !ended; ++i) {
        device_.Mix(pull);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The loop stops at the first message. Otherwise 2000 turns of at least 2 ms limit the
        // wait, so a lost message fails the test instead of hanging it.
        ended = platform::PeekMessage(message);
    }
    EXPECT_TRUE(ended);
}

}  // namespace
