// Sound effects: every effect of the game and the looping ambient sound, played from the sound
// file on eight voices of the program's one sound device (which the music streams share).
// Module state behind InitSoundSettings / InitDirectSound / ShutdownSound; main thread only,
// but for the busy flag.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/sound_device.h"
#include "world/terrain/terrain_view.h"

class CSoundVoice;

// Sound ids run from 0 to 1487.
inline constexpr int32_t kSoundIdCount = 1488;
inline constexpr int kSoundVoiceCount = 8;

// An ambient sound slot; id 0 or 0xFFFF is none, voice -1 means not on a voice.
struct AmbientSound {
    uint16_t id = 0;
    int32_t voice = -1;
    int32_t attenuation = 0;
};

// Takes "Sound" and "SoundVol" from the settings and forgets any voices and ambient sound.
void InitSoundSettings();
// Opens the system's audio output and makes the voices; without an output the game runs silent.
void InitDirectSound();
// The same on a device the caller made, such as a test's that only the test pulls.
void InitDirectSound(std::unique_ptr<platform::SoundDevice> device);
// Releases the voices and then the device.
void ShutdownSound();
// The device, shared with the music; null without one.
platform::SoundDevice* GetSoundDevice();

// Plays sound `id` (remapped through sound.def first) with a pan from -2500 (left) to 2500
// (right) and an attenuation in hundredths of a decibel (0 full, -5000 silent); pitchRange is a
// percentage of random pitch variation. Returns the voice 0..7, or -1 when nothing started.
int32_t PlaySound(int32_t id, int32_t pan, int32_t attenuation, int32_t loop, int32_t pitchRange,
                  int32_t forceNewVoice);
// Plays a sound at a map position: quieter with distance from the player, panned by its side.
int32_t PlaySoundAt(int32_t id, MapPoint position, float volumeFactor, int32_t loop,
                    int32_t pitchRange, int32_t forceNewVoice);
void PlaySoundIfEnabled(int32_t id, int32_t pan, int32_t attenuation);
// Switches the looping ambient sound, fading the old one out and the new one in; 0 ends it.
void SetAmbientSound(int32_t id);
// Refills the voices and moves the ambient fades on.
void UpdateSound();

void EnableSound(bool on);
// 0..255.
void SetSoundMasterVolume(int32_t volume);
uint8_t SoundEnabled();

// The busy flag that keeps voice starts and refills, and music starts, apart from other work
// that must not overlap them. LockSound waits for the flag to be free.
void LockSound();
void UnlockSound();

// What the module holds, for the windows that show it and for tests.
const CSoundVoice* GetSoundVoice(int index);
const AmbientSound& GetCurrentAmbient();
const AmbientSound& GetFadingAmbient();
