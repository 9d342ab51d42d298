// The world view on a dense 800x600 scene (every cell with land and three statics, 30% of them
// tall): a whole-view redraw, one step of scrolling (the exposed strips only) and 20 small dirty
// rectangles, each beside a copy of the whole back buffer in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "gfx/draw/back_buffer.h"
#include "gfx/world/world_view.h"
#include "testkit/world_scene.h"

namespace {

testkit::WorldScene& Scene() {
    static testkit::WorldScene* scene = [] {
        auto* s = new testkit::WorldScene(800, 600);
        s->BuildFacet(11, 3, 30);
        s->FullRedraw();
        return s;
    }();
    return *scene;
}

void BM_WorldViewWholeRedraw(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        ForceInvalidateWholeView();
        RenderDirtyRegions();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorldViewWholeRedraw)->Unit(benchmark::kMicrosecond);

void BM_WorldViewOneStepScroll(benchmark::State& state) {
    testkit::WorldScene& scene = Scene();
    int32_t sign = 1;
    for (auto _ : state) {
        // One tile step: 22 pixels across and down, back and forth.
        scene.Scroll(22 * sign, 22 * sign);
        RenderDirtyRegions();
        sign = -sign;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorldViewOneStepScroll)->Unit(benchmark::kMicrosecond);

void BM_WorldViewTwentySmallRects(benchmark::State& state) {
    Scene();
    std::mt19937 random(5);
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            const int32_t x = static_cast<int32_t>(random() % 760);
            const int32_t y = static_cast<int32_t>(random() % 560);
            InvalidateScreenRect({x, y, x + 40, y + 40});
        }
        RenderDirtyRegions();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorldViewTwentySmallRects)->Unit(benchmark::kMicrosecond);

void BM_WorldViewBackBufferMemcpy(benchmark::State& state) {
    Scene();
    const size_t pixels = static_cast<size_t>(GetBackBufferWidth() * GetBackBufferHeight());
    std::vector<uint16_t> copy(pixels);
    for (auto _ : state) {
        std::memcpy(copy.data(), GetBackBufferStart(), pixels * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorldViewBackBufferMemcpy)->Unit(benchmark::kMicrosecond);

}  // namespace
