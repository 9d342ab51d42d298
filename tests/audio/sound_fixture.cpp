/*
 * Builds a small sound data set on disk, points the file layer at it and opens it, so a test
 * starts from known records and a known player position. The voices stay unstarted until the test
 * calls StartSound with its own buffer limit. Play then drives device and module in step, and
 * TearDown stops the voices before it closes the files they read from.
 */
#include "tests/audio/sound_fixture.h"

#include <string>

#include "app/data/data_files.h"
#include "app/data/def_remap.h"
#include "app/data/file_manager.h"
#include "testkit/audio_probe.h"
#include "testkit/data_dir.h"
#include "testkit/sound_writer.h"

void SoundTest::SetUp() {
    // Every required data file, with one small record; the sound pair is the test's own.
    testkit::WriteRequiredDataFiles(dir_);
    testkit::IndexedFileWriter sounds;
    testkit::AddSound(sounds, kTone, "tone.wav",
                      testkit::SineTone(689.0, kSoundSampleRate, 22048, 12000));
    testkit::AddSound(sounds, kClick, "click.wav", std::vector<int16_t>(100, 8000));
    testkit::AddSound(sounds, kNoise, "noise.wav", testkit::NoiseBurst(4000, 9000, 3));
    sounds.Add(kHeaderOnly, testkit::SoundRecordBytes("empty.wav", {}));
    for (int32_t id = kFirstSpare; id < kFirstSpare + 20; ++id) {
        testkit::AddSound(sounds, id, "spare.wav", std::vector<int16_t>(300, 1000));
    }
    sounds.SetEntry(kNoOffset, -1, 400);
    // The last entry's offset depends on the data's size, so this first Build measures it and a
    // second writes the final index: 400 bytes starting 100 before the end run 300 past it.
    const testkit::IndexedFiles built = sounds.Build();
    sounds.SetEntry(kPastEnd, static_cast<int32_t>(built.data.size()) - 100, 400);
    const testkit::IndexedFiles files = sounds.Build();
    dir_.Write("soundidx.mul", files.index);
    dir_.Write("sound.mul", files.data);

    FileManager::Shutdown();
    const std::string base = dir_.Path().string();
    const char* argv[] = {"qm", "-r", base.c_str()};
    FileManager::Init(3, argv);
    OpenDataFiles();

    player_.position = {1000, 1000};
    g_Player = &player_;
}

void SoundTest::StartSound(uint32_t maxBuffers) {
    InitSoundSettings();
    InitDirectSound(std::make_unique<platform::SoundDevice>(kOutputRate, maxBuffers));
}

void SoundTest::TearDown() {
    ShutdownSound();
    InitSoundSettings();
    g_Player = nullptr;
    GetDefRemapSet().sound.Clear();
    CloseDataFiles();
    FileManager::Shutdown();
}

std::vector<int16_t> SoundTest::Play(uint32_t ms) {
    std::vector<int16_t> all;
    // One 10 ms pull is 441 stereo frames, 882 values; a request for 15 ms yields 20.
    std::vector<int16_t> pull(2 * kOutputRate / 100);
    for (uint32_t done = 0; done < ms; done += 10) {
        GetSoundDevice()->Mix(pull);
        all.insert(all.end(), pull.begin(), pull.end());
        UpdateSound();
    }
    return all;
}
