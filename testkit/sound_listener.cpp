/*
 * The sound globals are saved, then overwritten before the module starts; at the end the module is
 * shut down before they are put back and the settings are initialised again.
 */
#include "testkit/sound_listener.h"

#include <memory>

#include "app/settings/settings.h"
#include "audio/sound.h"
#include "audio/sound_voice.h"
#include "platform/sound_device.h"

namespace testkit {

namespace {

void StartSound() {
    InitSoundSettings();
    InitDirectSound(
        std::make_unique<platform::SoundDevice>(44100, platform::SoundDevice::kDefaultMaxBuffers));
}

}  // namespace

SoundListener::SoundListener() : savedSound_(g_Sound), savedVolume_(g_SoundVol) {
    g_Sound = 1;
    g_SoundVol = 255;
    StartSound();
}

SoundListener::~SoundListener() {
    ShutdownSound();
    g_Sound = savedSound_;
    g_SoundVol = savedVolume_;
    InitSoundSettings();
}

bool SoundListener::Heard(int32_t soundId) {
    bool playing = false;
    for (int i = 0; i < kSoundVoiceCount; ++i) {
        const CSoundVoice* voice = GetSoundVoice(i);
        playing = playing || (voice && voice->SoundId() == soundId);
    }
    // The restart drops every voice, not just the one asked for, so after one call a second sound
    // started earlier is no longer heard.
    ShutdownSound();
    StartSound();
    return playing;
}

}  // namespace testkit
