// The course map's density picture from a full-size "mdezerap.rle" (5120 x 4096, a coast of
// runs a few dozen pixels long): the whole world into a 400 x 320 window, and a town-sized
// corner into the same window. The reference is a plain pass over the same run bytes that
// only sums their lengths.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "testkit/course_density_writer.h"
#include "windows/world/maps/course_density.h"

namespace {

// Land shaped by a few overlapping waves, so that rows differ and runs vary in length.
const std::vector<uint8_t>& FullWorldFile() {
    static const std::vector<uint8_t> file = [] {
        constexpr uint32_t w = 5120, h = 4096;
        std::vector<uint8_t> marks(size_t{w} * h);
        for (uint32_t y = 0; y < h; ++y) {
            for (uint32_t x = 0; x < w; ++x) {
                const uint32_t v = (x * 7 + y * 3) % 97 + (x / 13 + y / 17) % 61 + (x ^ y) % 23;
                marks[size_t{y} * w + x] = v < 90 ? 1 : 0;
            }
        }
        return testkit::WriteCourseDensity(w, h, marks);
    }();
    return file;
}

void Density(benchmark::State& state, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const std::vector<uint8_t>& file = FullWorldFile();
    CourseDensity density;
    for (auto _ : state) {
        ComputeCourseDensity(file, x1, y1, x2, y2, 400, 320, density);
        benchmark::DoNotOptimize(density.counters.data());
    }
    if (density.maxCount < 2) {
        state.SkipWithError("the density picture is empty");
    }
}

void BM_CourseDensityWholeWorld(benchmark::State& state) {
    Density(state, 0, 0, 5120, 4096);
}
BENCHMARK(BM_CourseDensityWholeWorld)->Unit(benchmark::kMillisecond);

void BM_CourseDensityTown(benchmark::State& state) {
    Density(state, 1200, 1400, 1800, 1880);
}
BENCHMARK(BM_CourseDensityTown)->Unit(benchmark::kMillisecond);

void BM_CourseDensityReferenceRunSum(benchmark::State& state) {
    const std::vector<uint8_t>& file = FullWorldFile();
    for (auto _ : state) {
        uint64_t covered = 0;
        for (size_t i = 8; i < file.size(); ++i) {
            covered += file[i] & 0x7F;
        }
        benchmark::DoNotOptimize(covered);
    }
}
BENCHMARK(BM_CourseDensityReferenceRunSum)->Unit(benchmark::kMillisecond);

}  // namespace
