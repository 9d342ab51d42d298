// Guards of the benchmarks against measuring nothing: a scene whose picture has fewer distinct
// colours than it draws when its art is there (data files missing, state left by another
// benchmark), and a stream that left nothing in the world, end the benchmark with an error, so
// that no figure is reported for it.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace bench {

// The number of distinct 16-bit colours of the picture.
size_t CountColours(std::span<const uint16_t> pixels);

// True when the picture has at least `minimum` colours; otherwise the benchmark is skipped with
// an error naming the scene and the count.
bool RequireColours(benchmark::State& state, std::span<const uint16_t> pixels, size_t minimum,
                    const char* scene);

}  // namespace bench
