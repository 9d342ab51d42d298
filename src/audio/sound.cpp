/*
 * Runs the sound effects and the ambient sound on a fixed set of voices kept in one module state.
 * PlaySound remaps the id, finds a voice and starts it; SetAmbientSound goes through it too and
 * moves the old ambient sound to a fading slot. UpdateSound has to be called regularly, since it
 * refills the voices and steps both fades. The ambient slots refer to voices by index, so code
 * that takes a voice over must also clear the slot that names it.
 */
#include "audio/sound.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "app/data/def_remap.h"
#include "app/settings/settings.h"
#include "audio/sound_record.h"
#include "audio/sound_voice.h"
#include "platform/clock.h"
#include "world/objects/player_mobile.h"
#include "world/terrain/tile_distance.h"

namespace {

constexpr AmbientSound kNoFadingAmbient{0, -1, -10000};
// Applied once per UpdateSound: a fade-in from -5000 to -2200 takes 2800 / 20 = 140 calls.
constexpr int32_t kAmbientFadeStep = 20;
constexpr int32_t kAmbientSilent = -5000;
constexpr int32_t kAmbientLoudest = -2200;
// Distances are scaled so that 18 tiles count as 1.0, the point where PlaySoundAt stops getting
// quieter.
constexpr float kPerTile = 0.055555556f;  // 1/18 in single precision

// The device is declared before the voices, so it is destroyed after them; their buffers were made
// by it.
struct SoundState {
    uint8_t enabled = 1;
    uint8_t masterVolume = 255;
    std::unique_ptr<platform::SoundDevice> device;
    std::vector<std::unique_ptr<CSoundVoice>> voices;
    AmbientSound current;
    AmbientSound fading = kNoFadingAmbient;
    std::mutex busyLock;
    int32_t busy = 0;
};

SoundState g;

bool IsAmbientId(uint16_t id) {
    return id != 0 && id != 0xFFFF;
}

void ApplyMasterVolume() {
    const float factor = static_cast<float>(g.masterVolume) * (1.0f / 255.0f);
    for (auto& voice : g.voices) {
        voice->SetVolumeFactor(factor);
    }
}

// Must run before the fading slot is overwritten, as the slot holds the only record of which voice
// is fading.
void EndFadingAmbient() {
    if (g.fading.voice != -1) {
        g.voices[g.fading.voice]->FreeAndStop();
    }
    g.fading = kNoFadingAmbient;
}

int ChooseVoice() {
    for (int i = 0; i < kSoundVoiceCount; ++i) {
        if (g.voices[i]->HasBuffer() && g.voices[i]->IsFree()) {
            return i;
        }
    }
    // The quietest voice but the ambient one; among equals the last.
    int chosen = -1;
    // Volumes run downward from 0, so starting at 0 and comparing with <= lets a voice at full
    // volume be chosen.
    int32_t quietest = 0;
    for (int i = 0; i < kSoundVoiceCount; ++i) {
        if (i == g.current.voice || !g.voices[i]->HasBuffer()) {
            continue;
        }
        const int32_t volume = g.voices[i]->BufferVolume();
        if (volume <= quietest) {
            quietest = volume;
            chosen = i;
        }
    }
    return chosen;
}

uint32_t RandomPitch(int32_t pitchRange) {
    if (pitchRange == 0) {
        return platform::kSoundFrequencyOriginal;
    }
    const int r = std::rand() % pitchRange;
    // r is a percentage below pitchRange: r = 5 gives 0.05 * 22048 = 1102, so the rate is 23150 or
    // 20946.
    int32_t delta =
        static_cast<int32_t>(static_cast<float>(r) * 0.01f * static_cast<float>(kSoundSampleRate));
    if (std::rand() % 2 == 0) {
        delta = -delta;
    }
    return static_cast<uint32_t>(static_cast<int32_t>(kSoundSampleRate) + delta);
}

}  // namespace

void InitSoundSettings() {
    g.enabled = g_Sound;
    g.masterVolume = static_cast<uint8_t>(std::clamp<int32_t>(g_SoundVol, 0, 255));
    g.voices.clear();
    g.current = AmbientSound{};
    g.fading = AmbientSound{};
}

void InitDirectSound() {
    InitDirectSound(platform::SoundDevice::OpenSystemOutput());
}

void InitDirectSound(std::unique_ptr<platform::SoundDevice> device) {
    // A second call keeps the device and voices already there.
    if (!device || g.device) {
        return;
    }
    g.device = std::move(device);
    for (int i = 0; i < kSoundVoiceCount; ++i) {
        g.voices.push_back(std::make_unique<CSoundVoice>(*g.device));
    }
    // New voices start with a factor of 1. When sound is off, EnableSound applies the master
    // volume later.
    if (g.enabled) {
        ApplyMasterVolume();
    }
}

void ShutdownSound() {
    g.voices.clear();
    g.device.reset();
}

platform::SoundDevice* GetSoundDevice() {
    return g.device.get();
}

int32_t PlaySound(int32_t id, int32_t pan, int32_t attenuation, int32_t loop, int32_t pitchRange,
                  int32_t forceNewVoice) {
    const CSoundDefRemapTable& remap = GetDefRemapSet().sound;
    // The remap comes before the range check because the table's result must be checked as well.
    if (id >= 0 && remap.Contains(id)) {
        id = static_cast<int32_t>(remap.Lookup(id, 0));
    }
    if (!g.enabled || id < 0 || id >= kSoundIdCount || !g.device) {
        return -1;
    }
    // Unless a new voice is forced, a sound already on a voice is left as it is: the caller gets
    // that voice, and the new pan, attenuation and pitch are ignored.
    if (!forceNewVoice) {
        for (int i = 0; i < kSoundVoiceCount; ++i) {
            if (g.voices[i]->HasBuffer() && g.voices[i]->SoundId() == id) {
                return i;
            }
        }
    }
    const int chosen = ChooseVoice();
    // The record is looked up before the ambient slots are touched, so an id without samples
    // leaves them unchanged.
    if (chosen < 0 || !FindSoundRecord(id).samples) {
        return -1;
    }
    const uint32_t frequency = RandomPitch(pitchRange);
    // The voice now belongs to the new sound. A slot still naming it would make UpdateSound change
    // the new sound's volume or stop it.
    if (chosen == g.fading.voice) {
        g.fading.voice = -1;
    }
    if (chosen == g.current.voice) {
        g.current.voice = -1;
    }
    g.voices[chosen]->Start(id, pan, attenuation, loop, frequency);
    return chosen;
}

int32_t PlaySoundAt(int32_t id, MapPoint position, float volumeFactor, int32_t loop,
                    int32_t pitchRange, int32_t forceNewVoice) {
    if (!g_Player) {
        return -1;
    }
    const MapPoint player = g_Player->position;
    const float distance =
        std::min(static_cast<float>(TileDistance(position, player)) * kPerTile, 1.0f);
    // Nine tiles away gives a distance of 0.5, which with a factor of 1 is an attenuation of
    // -1250.
    const auto attenuation = static_cast<int32_t>(distance * volumeFactor * -2500.0f);
    // Moving equally along x and y keeps a sound centred; only the difference pans it. Four tiles
    // along x alone give 4 * 0.5 / 18 = 0.11, a pan of 277.
    const int32_t side = (position.x - player.x) - (position.y - player.y);
    const float p = std::clamp(static_cast<float>(side) * 0.5f * kPerTile, -1.0f, 1.0f);
    auto pan = static_cast<int32_t>(p * 2500.0f);
    if (g_ReverseSpeakers) {
        pan = -pan;
    }
    return PlaySound(id, pan, attenuation, loop, pitchRange, forceNewVoice);
}

void PlaySoundIfEnabled(int32_t id, int32_t pan, int32_t attenuation) {
    if (g.enabled) {
        PlaySound(id, pan, attenuation, 0, 0, 0);
    }
}

void SetAmbientSound(int32_t id) {
    // Cut to 16 bits, so -1 becomes 0xFFFF, which also means no ambient sound.
    const auto ambient = static_cast<uint16_t>(id);
    if (ambient == g.current.id) {
        return;
    }
    // Going back to the sound that is still fading out swaps the slots. Both keep their voice and
    // attenuation, so each turns round from its present level without a restart.
    if (ambient == g.fading.id && IsAmbientId(ambient) && g.fading.voice != -1) {
        std::swap(g.current, g.fading);
        return;
    }
    // A sound still fading out when the ambient changes again would otherwise loop on at its
    // last volume with nothing tracking it.
    EndFadingAmbient();
    // The old sound takes its voice and attenuation along, so its fade-out begins at the level it
    // had reached.
    g.fading = g.current;
    g.current.id = ambient;
    g.current.attenuation = kAmbientSilent;
    if (!IsAmbientId(ambient)) {
        g.current.voice = -1;
        return;
    }
    g.current.voice = PlaySound(ambient, 0, kAmbientSilent, 1, 0, 0);
    // Two ids can be remapped to the same sound, and PlaySound then returns the voice that is
    // fading out. The fading slot is dropped so that the voice is not faded both ways and then
    // freed.
    if (g.current.voice != -1 && g.current.voice == g.fading.voice) {
        g.fading = kNoFadingAmbient;
    }
}

void UpdateSound() {
    if (!g.enabled || !g.device) {
        return;
    }
    for (auto& voice : g.voices) {
        voice->Update();
    }
    if (g.fading.voice != -1) {
        g.fading.attenuation -= kAmbientFadeStep;
        if (g.fading.attenuation > kAmbientSilent) {
            g.voices[g.fading.voice]->SetAttenuation(g.fading.attenuation);
        } else {
            // Reached at -5000 or below; freeing the voice here ends the loop of the old ambient
            // sound.
            EndFadingAmbient();
        }
    }
    if (g.current.voice != -1) {
        g.current.attenuation = std::min(g.current.attenuation + kAmbientFadeStep, kAmbientLoudest);
        g.voices[g.current.voice]->SetAttenuation(g.current.attenuation);
    }
}

void EnableSound(bool on) {
    g.enabled = on;
    if (!g.device) {
        return;
    }
    if (on) {
        ApplyMasterVolume();
        // An ambient sound chosen while sound was off got no voice, so it is started now. One that
        // kept its voice needs nothing here, because the voice's Update restarts a stopped ring.
        if (IsAmbientId(g.current.id) && g.current.voice == -1) {
            g.current.voice = PlaySound(g.current.id, 0, g.current.attenuation, 1, 0, 0);
        }
        return;
    }
    EndFadingAmbient();
    // The current ambient sound keeps its voice but goes back to silent, so it fades in again once
    // sound is on.
    g.current.attenuation = kAmbientSilent;
    for (auto& voice : g.voices) {
        voice->Stop();
    }
}

void SetSoundMasterVolume(int32_t volume) {
    g.masterVolume = static_cast<uint8_t>(std::clamp<int32_t>(volume, 0, 255));
    if (g.device) {
        ApplyMasterVolume();
    }
}

uint8_t SoundEnabled() {
    return g.enabled;
}

// The mutex covers only the test and set of the flag, and the sleep is outside it so that
// UnlockSound can get in. The flag does not count: a holder that calls this again before unlocking
// waits for itself.
void LockSound() {
    for (;;) {
        {
            std::lock_guard guard(g.busyLock);
            if (!g.busy) {
                g.busy = 1;
                return;
            }
        }
        platform::SleepMs(1);
    }
}

void UnlockSound() {
    std::lock_guard guard(g.busyLock);
    g.busy = 0;
}

const CSoundVoice* GetSoundVoice(int index) {
    // Before the voices are made the list is empty, so every index gives null.
    if (index < 0 || index >= static_cast<int>(g.voices.size())) {
        return nullptr;
    }
    return g.voices[index].get();
}

const AmbientSound& GetCurrentAmbient() {
    return g.current;
}

const AmbientSound& GetFadingAmbient() {
    return g.fading;
}
