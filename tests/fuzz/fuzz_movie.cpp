// Opens arbitrary bytes as a movie and plays it through the movie player: the container and
// stream headers, the first pictures converted and copied doubled into a screen at any place,
// and the sound decoded, resampled and mixed. The screen is small and made once. Input: a flag
// byte (bit 0: 5-6-5 pixels), the picture's x and y (little-endian i32 each, any value), then
// the movie's bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "app/settings/settings.h"
#include "audio/movie/movie_player.h"
#include "platform/clock.h"
#include "platform/sound_device.h"

namespace {

// Every reading of the clock is a second later: each call finds the next picture due.
class RushingClock final : public platform::Clock {
public:
    uint32_t TickMs() override { return tick_ += 1000; }
    int64_t WallSeconds() override { return 0; }
    void Sleep(uint32_t) override {}

private:
    uint32_t tick_ = 0;
};

constexpr size_t kHeaderBytes = 9;
constexpr int kMostFrames = 24;
constexpr int32_t kScreenWidth = 320;
constexpr int32_t kScreenHeight = 240;

std::vector<uint16_t>& Screen() {
    static std::vector<uint16_t> screen(kScreenWidth * kScreenHeight);
    return screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeaderBytes) {
        return 0;
    }
    int32_t x = 0, y = 0;
    std::memcpy(&x, data + 1, 4);
    std::memcpy(&y, data + 5, 4);
    g_Use565 = data[0] & 1;
    // A copy of exactly the movie's size, so that any read past it is caught.
    const std::vector<uint8_t> bytes(data + kHeaderBytes, data + size);

    RushingClock clock;
    platform::SetClock(&clock);
    platform::SoundDevice device(44100);
    SetMovieOpener(
        [&](const std::string&, platform::SoundDevice*, platform::MovieOpenResult* result) {
            return platform::OpenMovieBytes(bytes, &device, result,
                                            platform::MovieSoundFeeding::kCaller);
        });
    InitMovieSound();
    if (OpenMovie("fuzz", true) == kMovieOpened) {
        std::vector<uint16_t>& screen = Screen();
        std::vector<int16_t> mix(2 * 2048);
        for (int frame = 0; frame < kMostFrames; ++frame) {
            const int32_t r =
                DecodeMovieFrame(screen.data(), kScreenWidth * 2, kScreenHeight, x, y);
            device.Mix(mix);
            if (r != kMovieFramesLeft) {
                break;
            }
        }
    }
    ShutdownMovieSound();
    SetMovieOpener({});
    platform::SetClock(nullptr);
    return 0;
}
