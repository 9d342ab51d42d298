// The system's audio output: SDL's audio thread pulls the device's mix through its callback.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>

#include "platform/sound_device.h"

namespace platform {
namespace {

constexpr int kPreferredRate = 44100;
constexpr Uint16 kPreferredFrames = 1024;

void PullMix(void* device, Uint8* stream, int bytes) {
    static_cast<SoundDevice*>(device)->Mix(
        {reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / sizeof(int16_t)});
}

// ALSA writes every failure of its configuration to standard error ("Unknown PCM default" and
// seven lines before it on a machine without a sound card) while SDL only tries it on the way
// to another driver. Its error handler is replaced by one that keeps quiet; SDL loads the same
// library, so the handler is the one it meets. The library stays loaded for the process.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsaMessages() {
    using SetHandler = int (*)(decltype(&IgnoreAlsaMessage));
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) {
        return;
    }
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(IgnoreAlsaMessage);
    }
}

}  // namespace

std::unique_ptr<SoundDevice> SoundDevice::OpenSystemOutput() {
    auto device = std::make_unique<SoundDevice>(kPreferredRate);
    SDL_AudioSpec want{};
    want.freq = kPreferredRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kPreferredFrames;
    want.callback = PullMix;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // The output opens paused, so the rate can still be settled before the first pull.
    QuietAlsaMessages();
    const auto open = [&] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            return SDL_AudioDeviceID{0};
        }
        const SDL_AudioDeviceID id =
            SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
        if (id == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        return id;
    };
    SDL_AudioDeviceID id = open();
    if (id == 0) {
        // No sound card or sound server: SDL's dummy driver pulls the mix at the same pace, so
        // everything that follows the music's time goes on, in silence.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        id = open();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    if (id == 0) {
        return nullptr;
    }
    device->outputRate_ = static_cast<uint32_t>(have.freq);
    device->systemOutput_ = id;
    SDL_PauseAudioDevice(id, 0);
    return device;
}

void SoundDevice::CloseSystemOutput() {
    if (systemOutput_ == 0) {
        return;
    }
    SDL_CloseAudioDevice(systemOutput_);
    systemOutput_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
