/*
 * Checks the sound module from its volume arithmetic up to the samples the mixer puts out. The
 * fixture tests call StartSound, play sounds by id and read back the chosen voice's volume, pan,
 * rate or status; the last two pull real output and measure it. PlaySound takes id, pan,
 * attenuation, loop flag, pitch range and force flag, and returns a voice number or -1. Voices are
 * shared state, so the order of plays decides which number each one gets. Ambient levels move by
 * 20 for each UpdateSound, which is why the fade tests count their calls.
 */
#include "audio/sound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "app/data/def_remap.h"
#include "audio/sound_voice.h"
#include "testkit/audio_probe.h"
#include "tests/audio/sound_fixture.h"

namespace {

// The factor scales the distance above -5000, not the attenuation itself, and the result is cut
// toward zero. For -2200 at 200/255, the 2800 above silence become 2196.08, so -2803.92 ends as
// -2803. At factor 0 every attenuation therefore lands on -5000.
TEST(SoundVolume, KeepsTheAttenuationAtFullFactorAndFallsToSilenceWithIt) {
    struct Case {
        int32_t attenuation;
        float factor;
        int32_t volume;
    } cases[] = {
        {0, 1.0f, 0},
        {-2500, 1.0f, -2500},
        {-5000, 1.0f, -5000},
        {-1234, 1.0f, -1234},
        {0, 0.0f, -5000},
        {-3000, 0.0f, -5000},
        {-2500, 0.5f, -3750},
        {0, 128 * (1.0f / 255), -2490},
        {-1000, 128 * (1.0f / 255), -2992},
        {-2200, 200 * (1.0f / 255), -2803},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeSoundVolume(c.attenuation, c.factor), c.volume)
            << c.attenuation << " x " << c.factor;
    }
}

using SoundEffects = SoundTest;

TEST_F(SoundEffects, VoicesStartFreeAndAreChosenFreeFirstThenQuietestButNeverTheAmbient) {
    StartSound();
    for (int i = 0; i < kSoundVoiceCount; ++i) {
        EXPECT_TRUE(Voice(i).IsFree()) << i;
    }
    struct Step {
        int32_t id;
        int32_t attenuation;
        int32_t force;
        int32_t voice;
    } steps[] = {
        {kTone, -100, 0, 0},
        {kTone, 0, 0, 0},     // already on voice 0: not restarted
        {kTone, -100, 1, 1},  // a second voice when asked
        {kFirstSpare + 0, -300, 0, 2},
        {kFirstSpare + 1, -400, 0, 3},
        {kFirstSpare + 2, -400, 0, 4},
        {kFirstSpare + 3, -200, 0, 5},
        {kFirstSpare + 4, -100, 0, 6},
        {kFirstSpare + 5, -50, 0, 7},
        // All busy: the quietest, the last of equals (3 and 4 are both -400).
        {kFirstSpare + 6, -10, 0, 4},
        {kFirstSpare + 7, -20, 0, 3},
        {kFirstSpare + 8, -30, 0, 2},
    };
    // The steps depend on each other. After the first nine, voices 0 to 7 hold -100, -100, -300,
    // -400, -400, -200, -100 and -50, so the three later sounds displace 4, then 3, then 2, each
    // replacing a quiet voice by a loud one.
    for (const Step& s : steps) {
        EXPECT_EQ(PlaySound(s.id, 0, s.attenuation, 0, 0, s.force), s.voice) << s.id;
    }
    // The tone's second play asked for attenuation 0 without force, so a volume still matching
    // -100 shows that it returned the running voice and changed nothing.
    EXPECT_EQ(Voice(0).BufferVolume(), ComputeSoundVolume(-100, 1.0f))
        << "the second play left voice 0 alone";
    EXPECT_EQ(Voice(4).SoundId(), kFirstSpare + 6);

    // An ambient sound goes to the quietest voice (5, at -200); the next sound never takes it,
    // so the last of the -100 voices is taken.
    SetAmbientSound(kNoise);
    const int32_t ambientVoice = GetCurrentAmbient().voice;
    EXPECT_EQ(ambientVoice, 5);
    // The ambient has just begun at -5000 and is by far the quietest, so only its exemption keeps
    // it. Voices 0, 1 and 6 tie at -100, and the last of them goes.
    EXPECT_EQ(PlaySound(kFirstSpare + 9, 0, -60, 0, 0, 0), 6);
    EXPECT_EQ(GetCurrentAmbient().voice, ambientVoice);
}

TEST_F(SoundEffects, TakingTheFadingAmbientVoiceStopsTrackingIt) {
    StartSound();
    // Seven looping sounds at full volume fill voices 0 to 6, which leaves exactly voice 7 for the
    // ambient.
    for (int i = 0; i < kSoundVoiceCount - 1; ++i) {
        ASSERT_EQ(PlaySound(kFirstSpare + i, 0, 0, 1, 0, 0), i);
    }
    SetAmbientSound(kTone);
    ASSERT_EQ(GetCurrentAmbient().voice, 7);
    // 140 updates of 20 lift the ambient by 2800, from -5000 to its ceiling of -2200.
    for (int i = 0; i < 140; ++i) {
        UpdateSound();
    }
    SetAmbientSound(kNoise);  // the tone fades from -2200 on voice 7; the noise takes voice 6
    EXPECT_EQ(GetCurrentAmbient().voice, 6);
    EXPECT_EQ(GetFadingAmbient().voice, 7);
    // Voice 6 holds the new ambient at -5000 but is exempt. Of the others, voice 7 at -2200 is
    // quieter than the sounds at 0, so a fading ambient can be displaced while the current one
    // cannot.
    EXPECT_EQ(PlaySound(kFirstSpare + 8, 0, 0, 0, 0, 0), 7) << "the fading voice is the quietest";
    EXPECT_EQ(GetFadingAmbient().voice, -1) << "so the fade no longer tracks it";
    // If the fade still owned voice 7, this update would write its falling level over the new
    // sound's volume.
    UpdateSound();
    EXPECT_EQ(Voice(7).BufferVolume(), 0) << "the new sound keeps its own volume";
}

TEST_F(SoundEffects, RefusesWhatCannotPlay) {
    StartSound();
    struct Case {
        int32_t id;
        const char* why;
    } cases[] = {
        {-1, "negative"},         {kSoundIdCount, "past the last id"}, {kHeaderOnly, "header only"},
        {kNoOffset, "offset -1"}, {kPastEnd, "past the file"},         {400, "no entry"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaySound(c.id, 0, 0, 0, 0, 0), -1) << c.why;
    }
    for (int i = 0; i < kSoundVoiceCount; ++i) {
        EXPECT_TRUE(Voice(i).IsFree()) << "a refused sound takes no voice";
    }
    EnableSound(false);
    EXPECT_EQ(PlaySound(kTone, 0, 0, 0, 0, 0), -1) << "sound off";
    EnableSound(true);
    EXPECT_EQ(PlaySound(kTone, 0, 0, 0, 0, 0), 0);

    // A pan the ring refuses: the box, and the voice is not started.
    EXPECT_EQ(PlaySound(kClick, 20000, 0, 0, 0, 0), 1);
    ASSERT_EQ(boxes_.Boxes().size(), 1u);
    EXPECT_EQ(boxes_.Boxes()[0].title, "DirectSound Error");
    EXPECT_EQ(boxes_.Boxes()[0].text, "DirectSound SetPan failed. ");
    EXPECT_EQ(Voice(1).Buffer()->GetPan(), 0);
}

TEST_F(SoundEffects, SoundDefRemapsBeforeTheRangeTest) {
    // sound.def takes lines only for sounds that are missing, as these three are.
    CSoundDefRemapTable& remap = GetDefRemapSet().sound;
    // Each line maps an id to a replacement. The replacement is looked up first and the range test
    // then applies to the result, so 1488 can play while 100, mapped to 1500, cannot. The refused
    // sound takes no voice, hence the next one gets voice 1.
    remap.Insert(1487, {{kTone}, 0});
    remap.Insert(100, {{1500}, 0});
    remap.Insert(1488, {{kClick}, 0});
    remap.Insert(kNoise, {{kClick}, 0});
    StartSound();
    EXPECT_EQ(PlaySound(1487, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(Voice(0).SoundId(), kTone);
    EXPECT_EQ(PlaySound(100, 0, 0, 0, 0, 0), -1) << "the remapped id is out of range";
    EXPECT_EQ(PlaySound(1488, 0, 0, 0, 0, 0), 1) << "an out-of-range id remapped into range";
    EXPECT_EQ(Voice(1).SoundId(), kClick);
    EXPECT_EQ(PlaySound(kNoise, 0, 0, 0, 0, 0), 2) << "a sound that exists is not replaced";
    EXPECT_EQ(Voice(2).SoundId(), kNoise);
}

TEST_F(SoundEffects, VoicesWithoutABufferAreNeverUsed) {
    // With room for four buffers, the other four of the eight voices fail to get one, and each
    // failure raises its own box.
    StartSound(4);
    ASSERT_EQ(boxes_.Boxes().size(), 4u);
    EXPECT_EQ(boxes_.Boxes()[0].title, "DirectSound Error");
    EXPECT_EQ(boxes_.Boxes()[0].text, "Failed to create sound buffer ");
    // The attenuations 0, -100, -200 and -300 make voice 3 the quietest. Voices 4 to 7 still
    // report free, so the choice must test for a buffer before it prefers a free voice.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(PlaySound(kFirstSpare + i, 0, -100 * i, 0, 0, 0), i);
    }
    EXPECT_EQ(PlaySound(kFirstSpare + 4, 0, 0, 0, 0, 0), 3) << "the quietest voice with a buffer";
    for (int i = 4; i < kSoundVoiceCount; ++i) {
        EXPECT_FALSE(Voice(i).HasBuffer());
        EXPECT_TRUE(Voice(i).IsFree());
    }
}

TEST_F(SoundEffects, PitchVariesByAtMostTheRangeEachWay) {
    StartSound();
    std::srand(12345);
    std::set<uint32_t> seen;
    for (int round = 0; round < 400; ++round) {
        // Force is set because a plain repeat of the tone would return the voice already playing
        // it and draw no new rate. A range of 10 gives offsets of 0 to 9 percent: nine steps of
        // 220.48 are 1984.32, cut to 1984.
        const int32_t voice = PlaySound(kTone, 0, 0, 0, 10, 1);
        ASSERT_GE(voice, 0);
        const uint32_t f = Voice(voice).Buffer()->GetFrequency();
        EXPECT_GE(f, 22048u - 1984u);
        EXPECT_LE(f, 22048u + 1984u);
        seen.insert(f);
    }
    // Ten steps of 1% each way (0 counted once): 19 distinct rates.
    EXPECT_EQ(seen.size(), 19u);
    EXPECT_TRUE(seen.count(22048 - 1984) && seen.count(22048 + 1984));
    EXPECT_TRUE(seen.count(22048 - 220) && seen.count(22048 + 440));
    const int32_t plain = PlaySound(kClick, 0, 0, 0, 0, 1);
    EXPECT_EQ(Voice(plain).Buffer()->GetFrequency(), kSoundSampleRate);
}

TEST_F(SoundEffects, PlaySoundAtTurnsDistanceIntoAttenuationAndSideIntoPan) {
    // Distance is the larger of the two axis differences and reaches full attenuation at 18 tiles:
    // 6 tiles give 2500 * 6 / 18, or -833. Pan is (dx - dy) * 2500 / 36, limited to 2500 each way,
    // so 9 east and 9 north give 1250. Reversed speakers flip its sign.
    struct Case {
        MapPoint player;
        MapPoint sound;
        uint8_t reverse;
        int32_t attenuation;
        int32_t pan;
    } cases[] = {
        {{1000, 1000}, {1000, 1000}, 0, 0, 0},
        {{1000, 1000}, {1009, 1000}, 0, -1250, 625},
        {{1000, 1000}, {1018, 1000}, 0, -2500, 1250},
        {{1000, 1000}, {1040, 1000}, 0, -2500, 2500},
        {{1000, 1000}, {1000, 1040}, 0, -2500, -2500},
        {{1000, 1000}, {1009, 991}, 0, -1250, 1250},
        {{1000, 1000}, {1009, 991}, 1, -1250, -1250},
        {{1000, 1000}, {994, 1000}, 0, -833, -416},
        // Across the wrap seam x 10 and x 5110 are 20 tiles apart.
        {{10, 1000}, {5110, 1000}, 0, -2500, 2500},
        // Inside and beyond the wrap strip: 9999 tiles.
        {{5119, 1000}, {5121, 1000}, 0, -2500, 138},
    };
    StartSound();
    for (const Case& c : cases) {
        player_.position = c.player;
        g_ReverseSpeakers = c.reverse;
        const int32_t voice = PlaySoundAt(kTone, c.sound, 1.0f, 0, 0, 1);
        ASSERT_GE(voice, 0);
        EXPECT_EQ(Voice(voice).BufferVolume(), ComputeSoundVolume(c.attenuation, 1.0f))
            << c.sound.x << "," << c.sound.y;
        EXPECT_EQ(Voice(voice).Buffer()->GetPan(), c.pan) << c.sound.x << "," << c.sound.y;
    }
    g_Player = nullptr;
    EXPECT_EQ(PlaySoundAt(kTone, {0, 0}, 1.0f, 0, 0, 1), -1) << "no player, no position";
}

TEST_F(SoundEffects, AmbientFadesInFadesOutAndSwapsBack) {
    StartSound();
    SetAmbientSound(kTone);
    const int32_t a = GetCurrentAmbient().voice;
    ASSERT_GE(a, 0);
    EXPECT_EQ(GetCurrentAmbient().attenuation, -5000);
    EXPECT_EQ(Voice(a).BufferVolume(), -5000);
    // 139 steps of 20 reach -2220. One more reaches -2200 exactly, and the second checks that the
    // level stays there.
    for (int i = 0; i < 139; ++i) {
        UpdateSound();
    }
    EXPECT_EQ(GetCurrentAmbient().attenuation, -2220);
    UpdateSound();
    UpdateSound();
    EXPECT_EQ(GetCurrentAmbient().attenuation, -2200) << "never louder than -2200";
    EXPECT_EQ(Voice(a).BufferVolume(), -2200);
    SetAmbientSound(kTone);
    EXPECT_EQ(GetCurrentAmbient().attenuation, -2200) << "the same id again changes nothing";

    SetAmbientSound(kNoise);
    const int32_t b = GetCurrentAmbient().voice;
    EXPECT_NE(b, a);
    EXPECT_EQ(GetFadingAmbient().id, kTone);
    // Both slots move in the same update: the tone falls from -2200 to -2400 while the noise
    // climbs from -5000 to -4800.
    for (int i = 0; i < 10; ++i) {
        UpdateSound();
    }
    EXPECT_EQ(GetFadingAmbient().attenuation, -2400);
    EXPECT_EQ(GetCurrentAmbient().attenuation, -4800);

    // Back to the tone while it still fades: it rises again from where it was.
    SetAmbientSound(kTone);
    EXPECT_EQ(GetCurrentAmbient().id, kTone);
    EXPECT_EQ(GetCurrentAmbient().voice, a);
    EXPECT_EQ(GetCurrentAmbient().attenuation, -2400);
    EXPECT_EQ(GetFadingAmbient().voice, b);
    UpdateSound();
    EXPECT_EQ(GetCurrentAmbient().attenuation, -2380);
    EXPECT_EQ(GetFadingAmbient().attenuation, -4820);
    // The noise was at -4820 after one update, so nine more bring it to -5000, the level that ends
    // a fade.
    for (int i = 0; i < 9; ++i) {
        UpdateSound();
    }
    // The noise reached -5000: its voice is freed and stopped, the slot cleared.
    EXPECT_TRUE(Voice(b).IsFree());
    EXPECT_EQ(Voice(b).Buffer()->GetStatus(), 0u);
    EXPECT_EQ(GetFadingAmbient().id, 0);
    EXPECT_EQ(GetFadingAmbient().voice, -1);
    EXPECT_EQ(GetFadingAmbient().attenuation, -10000);

    // Id 0 means no ambient: the current slot empties at once, but the tone keeps its voice and
    // goes on to fade out.
    SetAmbientSound(0);
    EXPECT_EQ(GetCurrentAmbient().voice, -1);
    EXPECT_EQ(GetFadingAmbient().voice, a);
}

TEST_F(SoundEffects, ASecondSwitchMidFadeEndsTheSoundStillFadingOut) {
    StartSound();
    SetAmbientSound(kTone);
    for (int i = 0; i < 140; ++i) {
        UpdateSound();
    }
    SetAmbientSound(kNoise);
    // One update leaves the tone at -2220, far from done. There is a single fading slot, so when
    // the noise needs it the tone must be stopped outright.
    UpdateSound();
    SetAmbientSound(kClick);
    EXPECT_EQ(GetFadingAmbient().id, kNoise);
    for (int i = 0; i < kSoundVoiceCount; ++i) {
        EXPECT_NE(Voice(i).SoundId(), kTone) << "the tone would otherwise loop on untracked";
    }
}

TEST_F(SoundEffects, SoundOffAndOnKeepsTheAmbientAndFadesItInAnew) {
    StartSound();
    SetAmbientSound(kTone);
    for (int i = 0; i < 50; ++i) {
        UpdateSound();
    }
    const int32_t voice = GetCurrentAmbient().voice;
    const int32_t effect = PlaySound(kClick, 0, 0, 1, 0, 0);
    // Fifty updates had raised the ambient to -4000. Switching off stops every ring and resets
    // that level but keeps the id and voice, so one update after switching on gives -4980.
    EnableSound(false);
    EXPECT_EQ(SoundEnabled(), 0);
    EXPECT_EQ(GetCurrentAmbient().id, kTone);
    EXPECT_EQ(GetCurrentAmbient().attenuation, -5000);
    for (int i = 0; i < kSoundVoiceCount; ++i) {
        EXPECT_EQ(Voice(i).Buffer()->GetStatus(), 0u) << i;
    }
    UpdateSound();
    EXPECT_EQ(GetCurrentAmbient().attenuation, -5000) << "nothing moves while sound is off";

    EnableSound(true);
    EXPECT_EQ(Voice(effect).SoundId(), kClick) << "voices keep their records";
    UpdateSound();
    EXPECT_EQ(GetCurrentAmbient().voice, voice);
    EXPECT_EQ(GetCurrentAmbient().attenuation, -4980);
    EXPECT_NE(Voice(voice).Buffer()->GetStatus(), 0u) << "the next update plays the ring again";
}

TEST_F(SoundEffects, MasterVolumeRescalesEachVoiceFromItsOwnAttenuation) {
    StartSound();
    const int32_t voice = PlaySound(kTone, 0, -1000, 1, 0, 0);
    struct Step {
        int32_t master;
        int32_t volume;
    } steps[] = {{128, -2992}, {128, -2992}, {0, -5000}, {255, -999}, {128, -2992}, {255, -999}};
    for (const Step& s : steps) {
        SetSoundMasterVolume(s.master);
        EXPECT_EQ(Voice(voice).BufferVolume(), s.volume) << s.master;
    }
    SetSoundMasterVolume(128);
    const int32_t later = PlaySound(kClick, 0, 0, 0, 0, 0);
    EXPECT_EQ(Voice(later).BufferVolume(), -2490) << "later sounds take the stored factor";
}

TEST_F(SoundEffects, TheMixerPlaysTheToneAtItsPitchAndLevelAndSilenceAfterAShortSound) {
    StartSound();
    ASSERT_EQ(PlaySound(kTone, 0, 0, 1, 0, 0), 0);
    // Three seconds: the one-second record loops, refilled as the ring plays.
    const auto out = Play(3000);
    const auto left = testkit::Channel(out, 2, 0);
    const auto right = testkit::Channel(out, 2, 1);
    const auto steady = std::span(left).subspan(kOutputRate / 10);
    EXPECT_NEAR(testkit::ToneFrequency(steady, kOutputRate), 689.0, 0.5);
    EXPECT_NEAR(testkit::Rms(steady), 12000 / std::sqrt(2.0), 120);
    EXPECT_EQ(left, right) << "a centred sound is the same on both sides";
    // At 44100 Hz one period of 689 Hz is about 64 samples, so each 64-sample window holds a full
    // swing of the wave. Any break in the refill, or at the loop's join, would show as a peak
    // under 10000.
    for (size_t i = kOutputRate / 10; i < left.size(); i += kOutputRate / 100) {
        ASSERT_GT(testkit::Peak(std::span(left).subspan(i - 64, 64)), 10000) << "a gap at " << i;
    }
}

TEST_F(SoundEffects, AShortSoundIsHeardOnceThenSilenceAndItsVoiceIsFreed) {
    StartSound();
    const int32_t click = PlaySound(kClick, 0, -600, 0, 0, 0);
    ASSERT_EQ(click, 0);
    const auto out = testkit::Channel(Play(100), 2, 0);
    // The 100 samples at half amplitude (-6 dB), stretched to the output rate.
    EXPECT_NEAR(testkit::Peak(out), 8000 * 0.501, 40);
    size_t heard = 0;
    for (int16_t s : out) {
        heard += s != 0;
    }
    EXPECT_NEAR(heard, 100 * kOutputRate / kSoundSampleRate, 4);
    EXPECT_EQ(testkit::Peak(std::span(out).subspan(kOutputRate / 20)), 0) << "after the click";
    EXPECT_TRUE(Voice(click).IsFree()) << "freed once a whole ring of silence followed it";
    EXPECT_EQ(Voice(click).Buffer()->GetStatus() & platform::kSoundStatusPlaying,
              platform::kSoundStatusPlaying)
        << "the ring plays on, silent";
}

}  // namespace
