// The movie player's picture step: one 320x160 intro picture packed to 16 bits and doubled into a
// 640x480 screen at the intro's place, in either pixel format; and a whole frame of a Bink movie
// of that size, decoded, converted from YUV and doubled.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/movie/movie_file.h"
#include "platform/movie/movie_picture.h"
#include "testkit/movie_writer.h"

namespace {

void BM_CopyMoviePictureDoubled(benchmark::State& state) {
    const auto format =
        state.range(0) ? platform::PixelFormat16::Rgb565 : platform::PixelFormat16::Rgb555;
    std::mt19937 random(5);
    std::vector<uint32_t> picture(320 * 160);
    for (uint32_t& p : picture) {
        p = random() & 0xFFFFFF;
    }
    std::vector<uint16_t> screen(640 * 480);
    const platform::MoviePicture source{picture.data(), 320, 160, 320};
    const platform::MovieTarget target{screen.data(), 640 * 2, 480, 0, 54};
    for (auto _ : state) {
        platform::CopyMoviePicture(source, target, true, format);
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 320 * 160);
}
BENCHMARK(BM_CopyMoviePictureDoubled)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DecodeBinkFrameDoubled(benchmark::State& state) {
    testkit::BinkSpec spec;
    spec.width = 320;
    spec.height = 160;
    for (int i = 0; i < 64; ++i) {
        spec.frames.push_back({{}, std::vector<uint8_t>(4096, 0), i == 0});
    }
    const auto bytes = testkit::WriteBinkMovie(spec);
    std::vector<uint16_t> screen(640 * 480);
    auto movie = platform::OpenMovieBytes(bytes, nullptr, nullptr);
    for (auto _ : state) {
        if (!movie->DoFrame()) {
            state.PauseTiming();
            movie = platform::OpenMovieBytes(bytes, nullptr, nullptr);
            state.ResumeTiming();
            movie->DoFrame();
        }
        movie->CopyToBuffer(screen.data(), 640 * 2, 480, 0, 54, true,
                            platform::PixelFormat16::Rgb565);
        movie->NextFrame();
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_DecodeBinkFrameDoubled)->Unit(benchmark::kMicrosecond);

}  // namespace
