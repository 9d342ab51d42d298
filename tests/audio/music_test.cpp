/*
 * Tests the rules that decide which music plays: requests from the server, combat, the end of a
 * song and the player's settings. Requests are kept on a stack with the base track at the bottom
 * and an override or combat track above it, and a track on top that goes away brings back the one
 * below. Songs come from MIDI files or, for ids on the music list, from MP3 streams. The tests
 * feed both themselves through Pump, and they pass end-of-song messages on by hand, so nothing
 * advances between two checks unless the test asks for it.
 */
#include "audio/music.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "app/settings/settings.h"
#include "app/shell/startup.h"
#include "audio/music_manager.h"
#include "platform/message_queue.h"
#include "platform/midi_player.h"
#include "testkit/audio_probe.h"
#include "testkit/manual_clock.h"
#include "testkit/midi_writer.h"
#include "testkit/mpeg_streams.h"
#include "testkit/music_writer.h"
#include "testkit/scoped_env.h"
#include "testkit/scoped_value.h"
#include "testkit/soundfont_writer.h"
#include "tests/audio/sound_fixture.h"

namespace {

// Music on the sound fixture's device: every MIDI song of ids 0 to 56 is one second of A4 on the
// sine soundfont, streams are fed by the test, and the player stands at peace.
class MusicTest : public SoundTest {
protected:
    // The base fixture goes first, as the songs are written to its directory. The songs and the
    // soundfont have to be in place before a test calls Start.
    void SetUp() override {
        SoundTest::SetUp();
        platform::ClearMessages();
        const testkit::MidiNote note[] = {{69, 0, 1000}};
        const auto song = testkit::WriteMidiFile(note);
        for (int32_t id = 0; id < kMidiSongCount; ++id) {
            dir_.Write("Music/" + GetMidiName(id), song);
        }
        // The variable stays set for the life of this object, which covers each InitMusic a test
        // makes.
        soundFontEnv_ = std::make_unique<testkit::ScopedEnv>(
            "QM_SOUNDFONT", dir_.Write("sine.sf2", testkit::WriteSineSoundFont()).c_str());
        StartSound();
    }
    // Music is shut down before the base fixture takes the sound device away. The exiting flag is
    // cleared because one test sets it, and a flag left set would make PlayMusic refuse in the
    // tests after it.
    void TearDown() override {
        ShutdownMusic();
        platform::ClearMessages();
        ClearExitingFlag();
        SoundTest::TearDown();
    }

    void Start() {
        // With kCaller the test does the feeding, so songs and streams advance only in Pump.
        InitMusic(MusicFeeding::kCaller);
        ASSERT_TRUE(GetMidiPlayer());
    }
    // Renders, streams and mixes `ms` milliseconds as the feeding threads and the output do.
    std::vector<int16_t> Pump(uint32_t ms) {
        std::vector<int16_t> all;
        // One pull is 10 ms of stereo, the same step the clock takes. Both feeders run before the
        // mix so that their new data is in it.
        std::vector<int16_t> pull(2 * (kOutputRate / 100));
        for (uint32_t done = 0; done < ms; done += 10) {
            GetMidiPlayer()->Service();
            GetMusicManager()->ServiceStreams();
            GetSoundDevice()->Mix(pull);
            all.insert(all.end(), pull.begin(), pull.end());
            clock_.Advance(10);
        }
        return all;
    }
    // Delivers the end-of-song messages as the main window does.
    int DeliverMessages() {
        // All waiting messages are taken off the queue, but only end-of-song ones are passed on
        // and counted.
        int delivered = 0;
        platform::Message message;
        while (platform::PeekMessage(message)) {
            if (message.message == platform::kMessageMciNotify) {
                PlayNextMusic();
                ++delivered;
            }
        }
        return delivered;
    }
    void UpdateRequests() {
        // The request check runs on every 36th call, so 36 calls hold exactly one check wherever
        // the count stood.
        for (int i = 0; i < 36; ++i) {
            UpdateMusic();
        }
    }
    std::vector<MusicRequest> Requests() { return GetMusicRequestStack().requests; }

    testkit::ManualClock clock_{100000};
    std::unique_ptr<testkit::ScopedEnv> soundFontEnv_;

private:
    // These globals get known values for each test and their old ones back afterwards, so a test
    // may assign to them freely.
    testkit::ScopedValue<uint8_t> music_{g_Music, 1};
    testkit::ScopedValue<int32_t> musicVol_{g_MusicVol, 255};
    testkit::ScopedValue<uint8_t> combat_{g_CombatMusic, 1};
    testkit::ScopedValue<uint8_t> facet_{CurrentFacet, 0};
};

TEST_F(MusicTest, StartsWithARandomSongOfTheFirstNine) {
    Start();
    EXPECT_GE(GetCurrentMusicId(), 0);
    EXPECT_LE(GetCurrentMusicId(), 8);
    EXPECT_TRUE(GetMidiPlayer()->IsPlaying());
}

TEST_F(MusicTest, AYoungBaseTrackStaysButAnOverrideReplacesIt) {
    Start();
    // The start-up track has only just begun, so this request is noted as the base but does not
    // play yet. Ten seconds later a new base request may replace the track.
    RequestMusic(10, 0);
    clock_.Advance(10000);
    RequestMusic(11, 0);
    EXPECT_EQ(GetCurrentMusicId(), 11) << "the start-up track was 10 s old";
    clock_.Advance(5000);
    RequestMusic(12, 0);
    EXPECT_EQ(GetCurrentMusicId(), 11) << "5 s old: kept";
    EXPECT_EQ(Requests(), (std::vector<MusicRequest>{{kBaseMusic, 12}}));
    RequestMusic(13, 1);
    EXPECT_EQ(GetCurrentMusicId(), 13) << "an override replaces a young track";
    EXPECT_EQ(Requests(), (std::vector<MusicRequest>{{kBaseMusic, 12}, {kOverrideMusic, 13}}));
    // 0xFFFF is -1 in 16 bits, the id for silence. The base noted above starts although the
    // override has only just begun: the age rule does not hold it back.
    RequestMusic(0xFFFF, 1);
    EXPECT_EQ(GetCurrentMusicId(), 12) << "the override's end brings the base back at once";
}

// A repeated override restarts its song but does not add a second entry to the stack. The stack
// has no base here, since the start-up song is not a request.
TEST_F(MusicTest, AnOverrideForTheTopIdStartsItOver) {
    Start();
    RequestMusic(20, 1);
    clock_.Advance(3000);
    const uint32_t started = GetMusicTrackStart();
    RequestMusic(20, 1);
    EXPECT_EQ(GetCurrentMusicId(), 20);
    EXPECT_EQ(GetMusicTrackStart(), started + 3000);
    EXPECT_EQ(Requests(), (std::vector<MusicRequest>{{kOverrideMusic, 20}}));
}

TEST_F(MusicTest, SilenceRequestsEndTheOverrideOrElseTheBase) {
    Start();
    RequestMusic(5, 0);
    // Without these ten seconds the young start-up track would stay and the request for 6 would
    // only be noted.
    clock_.Advance(10000);
    RequestMusic(6, 0);
    ASSERT_EQ(GetCurrentMusicId(), 6);
    // The silence is itself kept as the base request, with id -1.
    RequestMusic(-1, 1);
    EXPECT_EQ(GetCurrentMusicId(), -1) << "no override: the base is silenced";
    EXPECT_EQ(Requests(), (std::vector<MusicRequest>{{kBaseMusic, -1}}));
    EXPECT_FALSE(GetMidiPlayer()->IsPlaying());
    RequestMusic(7, 3);
    EXPECT_EQ(Requests(), (std::vector<MusicRequest>{{kBaseMusic, -1}})) << "other modes: ignored";
}

TEST_F(MusicTest, PlayMusicRules) {
    Start();
    StopMusic();
    // 67 is past the last id; the song counter further down also goes back to 0 there. 57 is a
    // valid id, but MIDI songs end at 56 and no music list exists in this test.
    EXPECT_EQ(PlayMusic(67, 1, 1), 0);
    EXPECT_EQ(PlayMusic(57, 1, 1), 0) << "no MIDI song and no MP3";
    EXPECT_EQ(GetCurrentMusicId(), -1);
    // Nothing is playing after the refusals, so this song starts without being forced.
    EXPECT_EQ(PlayMusic(30, 1, 0), 1);
    const uint32_t started = GetMusicTrackStart();
    clock_.Advance(20000);
    EXPECT_EQ(PlayMusic(30, 1, 1), 1) << "the current id";
    EXPECT_EQ(GetMusicTrackStart(), started) << "...is not started again, even when forced";
    EXPECT_EQ(PlayMusic(0xFFFF, 1, 1), 1);
    EXPECT_EQ(GetCurrentMusicId(), -1);
    // With music off the call reports success but takes no new id, whereas the exiting flag below
    // makes it report failure.
    EnableMusic(false);
    EXPECT_EQ(PlayMusic(31, 1, 1), 1) << "music off: nothing to refuse";
    EXPECT_EQ(GetCurrentMusicId(), -1);
    EnableMusic(true);
    SetExitingFlag();
    EXPECT_EQ(PlayMusic(31, 1, 1), 0);
}

TEST_F(MusicTest, IdZeroIsARandomSongUnlessAnOverrideIsOnTop) {
    Start();
    std::set<int16_t> seen;
    for (int i = 0; i < 60; ++i) {
        // Stopping clears the current id, so each call draws anew.
        StopMusic();
        ASSERT_EQ(PlayMusic(0, 1, 1), 1);
        seen.insert(GetCurrentMusicId());
    }
    EXPECT_GT(seen.size(), 4u);
    // The set is sorted, so its first and last elements are the lowest and highest id drawn.
    EXPECT_GE(*seen.begin(), 0);
    EXPECT_LE(*seen.rbegin(), 8);
    StopMusic();
    // With an override on top, 0 is taken literally as song 0 and nothing is drawn.
    RequestMusic(0, 1);
    EXPECT_EQ(GetCurrentMusicId(), 0);
}

TEST_F(MusicTest, CombatMusicFollowsWarModeAndPlace) {
    // Facet 3 gives 51 at the first two points but one of 38 to 40 at (300, 500), and facet 0
    // gives 38 to 40 at the very point where facet 3 gives 51. So both the facet and the position
    // count.
    struct Case {
        uint8_t facet;
        MapPoint at;
        int16_t low;
        int16_t high;
    } cases[] = {
        {3, {270, 700}, 51, 51},  {3, {300, 700}, 51, 51}, {3, {300, 500}, 38, 40},
        {4, {5000, 100}, 51, 51}, {0, {270, 700}, 38, 40},
    };
    Start();
    RequestMusic(3, 0);
    for (const Case& c : cases) {
        CurrentFacet = c.facet;
        player_.position = c.at;
        player_.warMode = 1;
        clock_.Advance(10000);
        UpdateRequests();
        // The combat request sits above the base; the size is asserted first because the lines
        // below index the second entry.
        ASSERT_EQ(Requests().size(), 2u);
        EXPECT_EQ(Requests()[1].kind, kCombatMusic);
        EXPECT_GE(Requests()[1].id, c.low) << int(c.facet) << " " << c.at.x << "," << c.at.y;
        EXPECT_LE(Requests()[1].id, c.high) << int(c.facet) << " " << c.at.x << "," << c.at.y;
        EXPECT_EQ(GetCurrentMusicId(), Requests()[1].id) << "combat replaces a young base track";
        // Peace takes the combat entry away at the next check, and the base comes back although
        // the combat track has only just begun.
        player_.warMode = 0;
        UpdateRequests();
        EXPECT_EQ(Requests(), (std::vector<MusicRequest>{{kBaseMusic, 3}}));
        EXPECT_EQ(GetCurrentMusicId(), 3);
    }
    g_CombatMusic = 0;
    player_.warMode = 1;
    UpdateRequests();
    EXPECT_EQ(Requests().size(), 1u) << "combat music switched off";
}

TEST_F(MusicTest, TheRequestCheckRunsEveryThirtySixthUpdate) {
    Start();
    RequestMusic(3, 0);
    player_.warMode = 1;
    // The exact number matters. Every test here calls UpdateMusic in multiples of 36, this one as
    // 35 and 1, so none leaves the count part way for the next.
    for (int i = 0; i < 35; ++i) {
        UpdateMusic();
    }
    EXPECT_EQ(Requests().size(), 1u);
    UpdateMusic();
    EXPECT_EQ(Requests().size(), 2u);
}

TEST_F(MusicTest, ASongsEndPlaysTheNextIdOfTheCounter) {
    Start();
    StopMusic();
    ASSERT_EQ(PlayMusic(20, 1, 1), 1);
    // The song's note lasts one second, so 1600 ms are enough for it to end and post its message.
    Pump(1600);
    EXPECT_EQ(DeliverMessages(), 1) << "one end for one song";
    // The counter's first id, 0, whatever the server asked: one of the first nine songs.
    EXPECT_GE(GetCurrentMusicId(), 0);
    EXPECT_LE(GetCurrentMusicId(), 8);
    EXPECT_TRUE(GetMidiPlayer()->IsPlaying());
    // Taking id 0 has moved the counter on to 1. The ignored end below must not move it.
    EXPECT_EQ(GetNextMusicId(), 1);

    // Under an override the end is ignored.
    RequestMusic(25, 1);
    Pump(1600);
    EXPECT_EQ(DeliverMessages(), 1);
    EXPECT_EQ(GetCurrentMusicId(), 25);
    EXPECT_EQ(GetNextMusicId(), 1);
}

TEST_F(MusicTest, TheCounterWrapsByWhereThePlayerIs) {
    // Without a player the counter runs through all 67 ids, and at peace through the first nine.
    // In war it counts up to 40 and goes back to 38: the 41st call makes that jump, and the 44th
    // makes it again three calls later.
    struct Case {
        bool player;
        uint32_t war;
        int calls;
        uint16_t next;
    } cases[] = {
        {false, 0, 66, 66}, {false, 0, 67, 0}, {true, 0, 8, 8},
        {true, 0, 9, 0},    {true, 1, 41, 38}, {true, 1, 44, 38},
    };
    for (const Case& c : cases) {
        Start();
        g_Player = c.player ? &player_ : nullptr;
        player_.warMode = c.war;
        // The start-up track is young and playing: every call counts without playing.
        for (int i = 0; i < c.calls; ++i) {
            PlayNextMusic();
        }
        EXPECT_EQ(GetNextMusicId(), c.next) << c.player << " " << c.war << " " << c.calls;
        // Each case needs the counter to begin at 0 again, so music is shut down and started anew.
        ShutdownMusic();
    }
}

TEST_F(MusicTest, AnOverThatEndsGivesWayToTheBase) {
    Start();
    RequestMusic(8, 0);
    clock_.Advance(10000);
    RequestMusic(9, 1);
    ASSERT_EQ(GetCurrentMusicId(), 9);
    // A check made while the override still plays must leave it alone.
    UpdateRequests();
    EXPECT_EQ(Requests().size(), 2u) << "still playing";
    Pump(1600);
    // No messages are delivered here, so it is the request check that notices the finished
    // override, drops it and starts the base.
    UpdateRequests();
    EXPECT_EQ(Requests(), (std::vector<MusicRequest>{{kBaseMusic, 8}}));
    EXPECT_EQ(GetCurrentMusicId(), 8);
}

TEST_F(MusicTest, MidiPlaysThroughTheMixerWithItsVolume) {
    Start();
    StopMusic();
    ASSERT_EQ(PlayMusic(33, 1, 1), 1);
    const auto left = testkit::Channel(Pump(600), 2, 0);
    // The window from 100 to 500 ms lies well inside the one-second note, clear of its attack.
    const auto tone = std::span(left).subspan(kOutputRate / 10, kOutputRate * 4 / 10);
    EXPECT_NEAR(testkit::ToneFrequency(tone, kOutputRate), 440.0, 1.0);
    const double full = testkit::Rms(tone);
    EXPECT_GT(full, 1000.0);
    // 128 of 255 is about half, and the test expects the amplitude to follow. The 300 ms end at
    // 900 ms, still inside the note, so the drop comes from the volume and not from the song's
    // end.
    SetMusicVolume(128);
    const auto half = testkit::Channel(Pump(300), 2, 0);
    EXPECT_NEAR(testkit::Rms(std::span(half).subspan(kOutputRate / 20)) / full, 0.5, 0.05);
    EnableMusic(false);
    const auto off = testkit::Channel(Pump(200), 2, 0);
    // The first 50 ms after a change are left out of the measurement, here as for the volume
    // above.
    EXPECT_LT(testkit::Peak(std::span(off).subspan(kOutputRate / 20)), 100);
    EXPECT_EQ(GetCurrentMusicId(), 33) << "turning music off keeps the id";
}

TEST_F(MusicTest, AnIdOnTheMusicListPlaysAsMp3InsteadOfMidi) {
    testkit::TempDir encode;
    const auto mp3 =
        testkit::MakeEncodedStream(encode, "rate 44100 synth 1 sine 1000 gain -6 channels 2",
                                   "lame -t --quiet -m s -b 128 {in} {out}");
    if (mp3.empty()) {
        GTEST_SKIP() << "sox and lame make the test file";
    }
    dir_.Write("Music/Digital/battle.mp3", mp3);
    // The list is written before Start, so that the manager has it from the beginning.
    dir_.WriteText("Music/Digital/Config.txt", testkit::MusicConfigText({{40, {"battle"}}}));
    Start();
    StopMusic();
    ASSERT_EQ(PlayMusic(40, 1, 1), 1);
    EXPECT_EQ(GetMusicManager()->StreamCount(), 1u);
    EXPECT_FALSE(GetMidiPlayer()->IsPlaying());
    const auto left = testkit::Channel(Pump(600), 2, 0);
    // The stream holds 1000 Hz and the MIDI songs hold 440 Hz, so the pitch proves which of the
    // two is heard.
    EXPECT_NEAR(testkit::ToneFrequency(std::span(left).subspan(kOutputRate / 5), kOutputRate),
                1000.0, 2.0);
    ASSERT_EQ(PlayMusic(41, 1, 1), 1) << "not on the list: MIDI";
    EXPECT_TRUE(GetMidiPlayer()->IsPlaying());
}

// The soundfont loads on a thread of its own: music id 0 is taken at once, and its song starts
// when the soundfont is there; a song silenced before then never starts.
TEST_F(MusicTest, SongsAskedForWhileTheSoundFontLoadsWaitForIt) {
    InitMusic(MusicFeeding::kCaller);
    EXPECT_GE(GetCurrentMusicId(), 0) << "taken without waiting for the soundfont";
    ASSERT_TRUE(GetMidiPlayer());
    // The player counts as playing whether the song is still waiting for the soundfont or has
    // started, so this check does not depend on how fast the loading goes.
    EXPECT_TRUE(GetMidiPlayer()->IsPlaying());
    ShutdownMusic();

    InitMusic(MusicFeeding::kCaller);
    // Stopping right after the start may come before the soundfont is there. The waiting song has
    // to be forgotten as well, or it would begin once the loading is done.
    StopMusic();
    UpdateRequests();
    ASSERT_TRUE(GetMidiPlayer());
    EXPECT_FALSE(GetMidiPlayer()->IsPlaying());
    EXPECT_EQ(GetCurrentMusicId(), -1);
}

}  // namespace
