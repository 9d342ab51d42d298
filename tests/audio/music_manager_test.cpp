/*
 * Runs a music manager on real encoded files and measures what comes out of the mixer. The fixture
 * writes the files and a music list to a temporary directory. Its Run then stands in for the
 * worker thread and the audio output, in steps of a manual clock, so fades and stream ends fall at
 * known times. The last test instead lets real threads share the manager and the device.
 */
#include "audio/music_manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <set>
#include <thread>

#include "testkit/audio_probe.h"
#include "testkit/manual_clock.h"
#include "testkit/mpeg_streams.h"
#include "testkit/music_writer.h"
#include "testkit/temp_dir.h"

namespace {

constexpr uint32_t kRate = 44100;

// Encoded once for the whole suite: lame is slow under the sanitizers.
struct Mp3Files {
    std::vector<uint8_t> stereo;  // 440 Hz, 1 s, 44.1 kHz stereo at -6 dBFS
    std::vector<uint8_t> mono;    // 1000 Hz, 1 s, 22.05 kHz mono
};

const Mp3Files& Files() {
    // The lambda runs on the first call only. It keeps the encoded bytes in memory, so nothing
    // later depends on its temporary directory.
    static const Mp3Files files = [] {
        testkit::TempDir dir;
        Mp3Files f;
        f.stereo = testkit::MakeEncodedStream(dir, "rate 44100 synth 1 sine 440 gain -6 channels 2",
                                              "lame -t --quiet -m s -b 128 {in} {out}");
        f.mono = testkit::MakeEncodedStream(dir, "rate 22050 synth 1 sine 1000 gain -6 channels 1",
                                            "lame -t --quiet -m m -b 64 {in} {out}");
        return f;
    }();
    return files;
}

class MusicManagerTest : public ::testing::Test {
protected:
    // A skip here also skips the test body, so the tests can rely on manager_ being set.
    void SetUp() override {
        if (Files().stereo.empty() || Files().mono.empty()) {
            GTEST_SKIP() << "sox and lame make the test files";
        }
        // The decoder has to get past 300 bytes that are not MPEG audio before it finds the first
        // frame.
        std::vector<uint8_t> prefixed(300, 'T');
        prefixed.insert(prefixed.end(), Files().stereo.begin(), Files().stereo.end());
        dir_.Write("Music/Digital/tone.mp3", Files().stereo);
        // The list asks for "mono.mp3", so id 3 plays only if the file is found whatever its case.
        dir_.Write("Music/Digital/Mono.MP3", Files().mono);
        dir_.Write("Music/Digital/tagged.mp3", prefixed);
        // This holds a valid stream, so id 10 can be refused only for its name, not for its
        // content.
        dir_.Write("Music/Digital/tone.wav", Files().stereo);
        dir_.Write("Music/Digital/empty.mp3", {});
        dir_.Write("Music/Digital/text.mp3", std::vector<uint8_t>(500, 'x'));
        // Ids 1 to 5 can be played; each of 10 to 14 is refused for a reason of its own. The path
        // of id 14 leads back to the existing tone.mp3, so its refusal is about the path and not
        // about a missing file.
        dir_.WriteText("Music/Digital/config.txt", testkit::MusicConfigText({
                                                       {1, {"tone"}},
                                                       {2, {"tone,loop"}},
                                                       {3, {"mono.mp3"}},
                                                       {4, {"tagged"}},
                                                       {5, {"tone,loop", "mono"}},
                                                       {10, {"tone.wav"}},
                                                       {11, {"missing"}},
                                                       {12, {"empty"}},
                                                       {13, {"text"}},
                                                       {14, {"../Digital/tone"}},
                                                   }));
        manager_ =
            std::make_unique<CMusicManager>(device_, (dir_.Path() / "Music/Digital").string());
    }

    // Runs the worker's passes and the mixer for `ms` milliseconds, 15 ms at a time.
    std::vector<int16_t> Run(uint32_t ms) {
        std::vector<int16_t> all;
        // 44100 * 15 / 1000 is cut to 661 stereo frames, so a pass mixes slightly less than the 15
        // ms the clock moves.
        std::vector<int16_t> pull(2 * (kRate * 15 / 1000));
        for (uint32_t done = 0; done < ms; done += 15) {
            // The streams are serviced before the mix so that a new stream has data in the first
            // pull, and the clock moves last so that the first pass runs at the time of the call.
            // A length that is no multiple of 15 is rounded up: 1000 ms take 67 passes.
            manager_->ServiceStreams();
            device_.Mix(pull);
            all.insert(all.end(), pull.begin(), pull.end());
            clock_.Advance(15);
        }
        return all;
    }

    // Members are destroyed in reverse order, so the manager goes before the device it was given.
    testkit::ManualClock clock_{1000};
    testkit::TempDir dir_;
    platform::SoundDevice device_{kRate};
    std::unique_ptr<CMusicManager> manager_;
};

TEST_F(MusicManagerTest, PlaysAnMp3ThroughTheMixerFadingIn) {
    CMusicStream* stream = manager_->PlayById(1);
    ASSERT_TRUE(stream);
    EXPECT_TRUE(manager_->IsPlaying());
    const auto out = Run(1500);
    const auto left = testkit::Channel(out, 2, 0);
    // The windows cover 100 to 200 ms and 700 to 800 ms. Their middles, 150 and 750 ms, give the
    // 75 and 375 hundredths of a decibel added below.
    const auto early = std::span(left).subspan(kRate / 10, kRate / 10);
    const auto late = std::span(left).subspan(kRate * 7 / 10, kRate / 10);
    EXPECT_NEAR(testkit::ToneFrequency(late, kRate), 440.0, 1.0);
    // -6 dBFS, starting 10 dB under the target (-10) and rising 5 dB a second: at the middle of
    // each window.
    const double full = 16384 / std::sqrt(2.0);
    // A sine at -6 dBFS peaks near 16384, and its RMS is that over the square root of two, about
    // 11585. The early window should reach about 0.34 of it and the late one about 0.48.
    EXPECT_NEAR(testkit::Rms(early) / full, std::pow(10.0, (-1010 + 75) / 2000.0), 0.03);
    EXPECT_NEAR(testkit::Rms(late) / full, std::pow(10.0, (-1010 + 375) / 2000.0), 0.03);
    // The whole second is heard, its end too; then the stream goes, and with it the music.
    const auto last = std::span(left).subspan(kRate * 9 / 10, kRate / 20);
    EXPECT_GT(testkit::Rms(last), 0.3 * full) << "the end of the file is not cut off";
    EXPECT_EQ(testkit::Peak(std::span(left).subspan(kRate * 11 / 10)), 0);
    EXPECT_EQ(manager_->StreamCount(), 0u);
    EXPECT_FALSE(manager_->IsPlaying());
}

TEST_F(MusicManagerTest, MonoAndPrefixedFilesPlayAtTheirOwnPitch) {
    struct Case {
        int32_t id;
        // The pitch is measured at the device's rate: the 22.05 kHz file would come out at 2000 Hz
        // if its samples were played as 44.1 kHz.
        double frequency;
    } cases[] = {{3, 1000.0}, {4, 440.0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(manager_->PlayById(c.id)) << c.id;
        const auto left = testkit::Channel(Run(600), 2, 0);
        EXPECT_NEAR(testkit::ToneFrequency(std::span(left).subspan(kRate / 5), kRate), c.frequency,
                    2.0)
            << c.id;
        // A fade-out lasts two seconds, so 2100 ms leave nothing sounding under the next case.
        manager_->StopAll();
        Run(2100);
    }
}

TEST_F(MusicManagerTest, RefusesIdsWithoutAPlayableFile) {
    // Ids 0 and 6 are not on the list at all.
    for (int32_t id : {0, 6, 10, 11, 12, 13, 14}) {
        EXPECT_FALSE(manager_->PlayById(id)) << id;
    }
    EXPECT_EQ(manager_->StreamCount(), 0u);
    // A directory that does not exist gives an empty list, and every id tried on it is refused
    // like an unlisted one.
    CMusicManager none(device_, (dir_.Path() / "nowhere").string());
    EXPECT_TRUE(none.Files().empty());
    EXPECT_FALSE(none.PlayById(1));
}

TEST_F(MusicManagerTest, ANewIdFadesTheOldOutAndStopAllEndsEverything) {
    // Id 2 loops, so this stream outlives its one-second file and is still there to be faded out.
    CMusicStream* first = manager_->PlayById(2);
    ASSERT_TRUE(first);
    Run(2100);
    EXPECT_EQ(first->GetState(), CMusicStream::kPlaying);
    CMusicStream* second = manager_->PlayById(1);
    ASSERT_TRUE(second);
    EXPECT_EQ(first->GetState(), CMusicStream::kEnding);
    EXPECT_EQ(second->GetState(), CMusicStream::kStarting);
    // At 990 ms the fade has taken 10 * 495 off the start of -10, which makes -4960.
    Run(1000);
    // Serviced every 15 ms: the last pass came 990 ms into the fade-out.
    EXPECT_EQ(first->Buffer()->GetVolume(), -10 - 10 * (990 / 2));
    EXPECT_EQ(manager_->StreamCount(), 2u);

    manager_->StopAll();
    // No pass has run since StopAll, so streams that are fading out do not count as playing
    // although they are still being mixed.
    EXPECT_FALSE(manager_->IsPlaying());
    Run(2100);
    EXPECT_EQ(manager_->StreamCount(), 0u);
}

TEST_F(MusicManagerTest, VolumeChangesOnlyPlayingStreams) {
    CMusicStream* looping = manager_->PlayById(2);
    Run(2100);
    CMusicStream* starting = manager_->PlayById(1);
    manager_->SetVolume(128);
    EXPECT_EQ(looping->TargetVolume(), -10) << "now ending";
    EXPECT_EQ(starting->TargetVolume(), -10) << "starting streams keep theirs";
    // Starting this stream turns the one before it to ending, and 2100 ms bring it past its own
    // fade-in, so the second SetVolume finds it playing.
    CMusicStream* later = manager_->PlayById(2);
    EXPECT_EQ(later->TargetVolume(), -1250) << "new streams take the new volume";
    // The two older streams may be over and dropped during this run, so their pointers are not
    // used after it.
    Run(2100);
    manager_->SetVolume(0);
    EXPECT_EQ(later->TargetVolume(), -2500);
}

TEST_F(MusicManagerTest, AnIdWithSeveralFilesPicksOneAtRandom) {
    // A fixed seed makes the picks repeat from run to run. The two files differ in sample rate,
    // which shows the file picked without decoding anything.
    std::srand(7);
    std::set<uint32_t> rates;
    for (int i = 0; i < 12; ++i) {
        CMusicStream* stream = manager_->PlayById(5);
        ASSERT_TRUE(stream);
        rates.insert(stream->Buffer()->GetFrequency());
    }
    EXPECT_EQ(rates, (std::set<uint32_t>{22050, 44100}));
}

TEST_F(MusicManagerTest, ALoopingFileKeepsPlayingPastItsEnd) {
    ASSERT_TRUE(manager_->PlayById(2));
    const auto left = testkit::Channel(Run(3500), 2, 0);
    EXPECT_EQ(manager_->StreamCount(), 1u);
    // Past the fade-in the tone goes on through every loop point, but for the short quiet
    // stretch each one has where the decoder reads past the end of the file.
    const size_t window = kRate / 50;
    size_t heard = 0;
    size_t windows = 0;
    // 234 passes give 154674 frames; from frame 88200 on they hold 75 whole windows of 20 ms, of
    // which four may be quiet.
    for (size_t at = kRate * 2; at + window <= left.size(); at += window, ++windows) {
        const auto part = std::span(left).subspan(at, window);
        // At its target volume the tone has an RMS of about 11450, so 5000 tells it clearly from a
        // gap.
        heard += testkit::Rms(part) > 5000;
    }
    EXPECT_GE(heard, windows - 4);
}

// The worker thread refills while the main thread starts, stops and sets the volume, and the
// audio output's thread pulls the mix.
class MusicManagerThreaded : public MusicManagerTest {};

TEST_F(MusicManagerThreaded, WorkerMainThreadAndMixerShareTheStreams) {
    std::atomic<bool> stop{false};
    std::atomic<int> loud{0};
    // No ASSERT may follow while this thread runs: it would return early and destroy a joinable
    // std::thread, which ends the program.
    std::thread output([&] {
        std::vector<int16_t> pull(2 * 512);
        while (!stop.load()) {
            device_.Mix(pull);
            if (testkit::Peak(pull) > 1000) {
                loud.fetch_add(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    // Only Run advances the manual clock, so fades would stand still here. It is taken out before
    // the worker starts, not under it.
    platform::SetClock(nullptr);
    manager_->StartThread();
    for (int round = 0; round < 20; ++round) {
        // Even rounds play id 5 and odd rounds the looping id 2, so each round starts one stream
        // and sends the last one into its fade.
        manager_->PlayById(round % 2 ? 2 : 5);
        manager_->SetVolume(255 - round);
        manager_->IsPlaying();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (round % 5 == 4) {
            manager_->StopAll();
        }
    }
    // A slow machine gets up to 500 * 10 ms, five more seconds, to produce a loud block.
    for (int i = 0; i < 500 && loud.load() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The manager goes while the output thread is still mixing, so stream removal is tried against
    // a live mixer. The join has to come before the locals and the device go.
    manager_.reset();
    stop.store(true);
    output.join();
    EXPECT_GT(loud.load(), 0);
}

}  // namespace
