// A sound module for one test: a data directory whose sound files hold the test's sounds, the
// voices on a device that only the test pulls, a player standing at (1000, 1000), and every
// global the module reads put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <vector>

#include "app/settings/settings.h"
#include "audio/sound.h"
#include "audio/sound_voice.h"
#include "testkit/indexed_file_writer.h"
#include "testkit/message_box_sink.h"
#include "testkit/scoped_value.h"
#include "testkit/temp_dir.h"
#include "world/objects/player_mobile.h"

class SoundTest : public ::testing::Test {
protected:
    static constexpr uint32_t kOutputRate = 44100;

    // Sound ids of the fixture.
    static constexpr int32_t kTone = 1;         // 689 Hz, one second, 32 samples a period
    static constexpr int32_t kClick = 2;        // 100 samples
    static constexpr int32_t kNoise = 3;        // a noise burst
    static constexpr int32_t kHeaderOnly = 5;   // a 40-byte record
    static constexpr int32_t kNoOffset = 6;     // offset -1
    static constexpr int32_t kPastEnd = 7;      // a record reaching past the file's end
    static constexpr int32_t kFirstSpare = 10;  // 10..29: short distinct sounds

    void SetUp() override;
    void TearDown() override;

    // Starts the module on a device holding at most `maxBuffers` buffers.
    void StartSound(uint32_t maxBuffers = platform::SoundDevice::kDefaultMaxBuffers);
    // Pulls `ms` milliseconds of output, running UpdateSound every 10 ms as the main loop does.
    std::vector<int16_t> Play(uint32_t ms);

    const CSoundVoice& Voice(int index) { return *GetSoundVoice(index); }

    testkit::TempDir dir_;
    testkit::RecordingMessageBoxSink boxes_;
    CPlayerMobile player_;

private:
    testkit::ScopedValue<uint8_t> sound_{g_Sound, 1};
    testkit::ScopedValue<int32_t> soundVol_{g_SoundVol, 255};
    testkit::ScopedValue<uint8_t> reverse_{g_ReverseSpeakers, 0};
};
