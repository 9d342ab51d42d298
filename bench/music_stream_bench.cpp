// The music worker's share of one core while it streams an MP3: the time its passes take for
// each second of music (44.1 kHz stereo, 128 kbit/s, serviced every 15 ms as the worker does);
// 10 ms a second would be a 1% share.
#include <benchmark/benchmark.h>

#include <chrono>

#include "audio/music_manager.h"
#include "testkit/mpeg_streams.h"
#include "testkit/temp_dir.h"

namespace {

void BM_MusicWorkerPerSecondOfMp3(benchmark::State& state) {
    testkit::TempDir dir;
    const std::vector<uint8_t> mp3 =
        testkit::MakeEncodedStream(dir, "rate 44100 synth 10 sine 300-3000 gain -6 channels 2",
                                   "lame -t --quiet -m j -b 128 {in} {out}");
    if (mp3.empty()) {
        state.SkipWithError("sox and lame make the stream");
        return;
    }
    dir.Write("Music/Digital/bench.mp3", mp3);
    dir.WriteText("Music/Digital/config.txt", "1 bench,loop\n");
    platform::SoundDevice device(44100);
    CMusicManager manager(device, (dir.Path() / "Music/Digital").string());
    if (!manager.PlayById(1)) {
        state.SkipWithError("the stream did not open");
        return;
    }
    std::vector<int16_t> pull(2 * 661);  // 15 ms of output
    manager.ServiceStreams();            // the first refill fills the whole ring
    for (auto _ : state) {
        std::chrono::steady_clock::duration worker{};
        for (int pass = 0; pass < 67; ++pass) {
            device.Mix(pull);
            const auto start = std::chrono::steady_clock::now();
            manager.ServiceStreams();
            worker += std::chrono::steady_clock::now() - start;
        }
        state.SetIterationTime(std::chrono::duration<double>(worker).count());
    }
}
BENCHMARK(BM_MusicWorkerPerSecondOfMp3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
