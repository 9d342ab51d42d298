// One gump frame: 30 top-level gumps of 200x200 over an 800x600 back buffer, each saved under,
// drawn with its transparent pixels, presented to a display in memory and restored. Reports
// frames per second; the wrapped form puts the circular buffer's wrap point across the screen,
// so every gump is composited in pieces.
#include <benchmark/benchmark.h>

#include "gfx/draw/back_buffer.h"
#include "gump/core/gump.h"
#include "gump/core/gump_frame.h"
#include "testkit/gump_harness.h"

namespace {

void AddThirtyGumps() {
    for (int i = 0; i < 30; ++i) {
        auto* g = new CGump((i % 6) * 120, (i / 6) * 100, nullptr, nullptr, 1, 200, 200);
        g->AllocateFrame(0, 200, 200);
        GumpFrame& frame = g->frames[0];
        for (int32_t y = 0; y < 200; ++y) {
            for (int32_t x = 0; x < 200; ++x) {
                // A window with a rounded outline: its corners are transparent.
                bool corner = (x < 8 || x >= 192) && (y < 8 || y >= 192);
                frame.Row(y)[x] = corner ? 0 : static_cast<uint16_t>(0x0421 * (i % 30) + x);
            }
        }
        g->Link(nullptr);
    }
}

void RunFrames(benchmark::State& state, int32_t offsetX, int32_t offsetY) {
    testkit::GumpHarness harness;
    SetScreenSize(800, 600);
    SetGameAreaOffset(offsetX, offsetY);
    harness.FillWorld([](int32_t x, int32_t y) { return static_cast<uint16_t>(x ^ y); });
    AddThirtyGumps();
    for (auto _ : state) {
        harness.Frame();
        benchmark::DoNotOptimize(harness.display.picture.data());
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GumpFrame30(benchmark::State& state) {
    RunFrames(state, 0, 0);
}
BENCHMARK(BM_GumpFrame30)->Unit(benchmark::kMicrosecond);

void BM_GumpFrame30Wrapped(benchmark::State& state) {
    RunFrames(state, 317, 211);
}
BENCHMARK(BM_GumpFrame30Wrapped)->Unit(benchmark::kMicrosecond);

}  // namespace
