// The sound mixer: one second of 44100 Hz stereo output from eight playing voices, the effect
// voices' shape (64 KB mono rings at 22048 Hz, spread in pan, volume and pitch).
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>

#include "platform/sound_device.h"

namespace {

void BM_MixEightVoicesOneSecond(benchmark::State& state) {
    constexpr uint32_t kRate = 44100;
    platform::SoundDevice device(kRate);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-20000, 20000);
    std::vector<std::unique_ptr<platform::SoundBuffer>> voices;
    for (int i = 0; i < 8; ++i) {
        auto voice = device.CreateBuffer({1, 22048}, 65536);
        platform::SoundRegion region;
        voice->Lock(0, voice->Size(), region);
        for (size_t b = 0; b + 1 < region.first.size(); b += 2) {
            const auto v = static_cast<int16_t>(sample(random));
            std::memcpy(region.first.data() + b, &v, 2);
        }
        voice->Unlock(region);
        voice->SetPan((i - 4) * 600);
        voice->SetVolume(-i * 250);
        voice->SetFrequency(22048 - 900 + i * 250);
        voice->Play(true);
        voices.push_back(std::move(voice));
    }
    std::vector<int16_t> out(2 * kRate);
    for (auto _ : state) {
        device.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_MixEightVoicesOneSecond)->Unit(benchmark::kMillisecond);

}  // namespace
