// The world view on a dense 800x600 scene (every cell with land and three statics, 30% of them
// tall): a whole-view redraw, one step of scrolling (the exposed strips only) and 20 small dirty
// rectangles, each beside a copy of the whole back buffer in the same run; and a frame of 200
// moving effects with a storm over the same scene.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "bench/scene_checks.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/effects/missile_gump.h"
#include "gfx/effects/moving_effects.h"
#include "gfx/effects/weather.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_system.h"
#include "testkit/world_scene.h"

namespace {

// The land's shades, both textures and the four statics give the whole view this many colours
// at least.
constexpr size_t kDenseSceneColours = 64;

// The dense scene, built by each benchmark and undone when it ends; null (the benchmark skipped
// with an error) when its first whole redraw comes out without the scene's art.
std::unique_ptr<testkit::WorldScene> DenseScene(benchmark::State& state) {
    auto scene = std::make_unique<testkit::WorldScene>(800, 600);
    scene->BuildFacet(11, 3, 30);
    if (!bench::RequireColours(state, scene->FullRedraw(), kDenseSceneColours, "the dense view")) {
        return nullptr;
    }
    return scene;
}

void BM_WorldViewWholeRedraw(benchmark::State& state) {
    const auto scene = DenseScene(state);
    if (!scene) {
        return;
    }
    for (auto _ : state) {
        ForceInvalidateWholeView();
        RenderDirtyRegions();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorldViewWholeRedraw)->Unit(benchmark::kMicrosecond);

void BM_WorldViewOneStepScroll(benchmark::State& state) {
    const auto scene = DenseScene(state);
    if (!scene) {
        return;
    }
    int32_t sign = 1;
    for (auto _ : state) {
        // One tile step: 22 pixels across and down, back and forth.
        scene->Scroll(22 * sign, 22 * sign);
        RenderDirtyRegions();
        sign = -sign;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorldViewOneStepScroll)->Unit(benchmark::kMicrosecond);

void BM_WorldViewTwentySmallRects(benchmark::State& state) {
    const auto scene = DenseScene(state);
    if (!scene) {
        return;
    }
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
    const auto scene = DenseScene(state);
    if (!scene) {
        return;
    }
    const size_t pixels = static_cast<size_t>(GetBackBufferWidth() * GetBackBufferHeight());
    std::vector<uint16_t> copy(pixels);
    for (auto _ : state) {
        std::memcpy(copy.data(), GetBackBufferStart(), pixels * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WorldViewBackBufferMemcpy)->Unit(benchmark::kMicrosecond);

// Effects and weather: 200 live moving effects with turned sprites and a full storm of rain,
// one game tick of each, the dirty rectangles repainted and the particles drawn.
constexpr int32_t kLiveEffects = 200;

int32_t CountEffects() {
    int32_t n = 0;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        n += g->IsEffectGump() ? 1 : 0;
    }
    return n;
}

// Flights across the view in every direction, so that every sprite is turned.
void TopUp(std::mt19937& random) {
    const int16_t c = testkit::WorldScene::kCentreX;
    for (int32_t n = CountEffects(); n < kLiveEffects; ++n) {
        auto tile = [&] {
            return static_cast<int32_t>(c - 8 + static_cast<int32_t>(random() % 17));
        };
        CreateMovingEffectLocToLoc(testkit::kSceneStaticArt[0], {tile(), tile(), 0},
                                   {tile(), tile(), 0}, 0, 0, 0);
    }
}

void TickEffects() {
    std::vector<CGump*> effects;
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsEffectGump()) {
            effects.push_back(g);
        }
    }
    // Only the effects themselves end themselves, and only in their own Update.
    for (CGump* g : effects) {
        g->Update();
    }
}

void BM_EffectsAndStormFrame(benchmark::State& state) {
    const auto scene = DenseScene(state);
    if (!scene) {
        return;
    }
    std::mt19937 random(3);
    ResetWeather();
    SetWeather(1, 70, 0);
    TopUp(random);
    RenderDirtyRegions();
    const Rect view{0, 0, GetScreenWidth(), GetScreenHeight()};
    for (auto _ : state) {
        TickEffects();
        TopUp(random);
        UpdateWeather();
        if (state.range(0) == 0) {
            // The ticks alone: the dirty rectangles they raised are dropped (the view stays).
            const int32_t sx = GetScrollX(), sy = GetScrollY();
            ResetDirtyRects();
            SetScroll(sx, sy);
        } else {
            RenderDirtyRegions();
        }
        for (int32_t s = 0; s < kMaxWeatherParticles; ++s) {
            if (CWeatherParticleGump* p = GetWeatherParticle(s)) {
                p->Draw(view);
            }
        }
        benchmark::ClobberMemory();
    }
    state.counters["effects"] = CountEffects();
    state.counters["particles"] = GetWeatherState().liveCount;
    while (CGump* g = GetTopLevelGumps()) {
        delete g;
    }
    ResetWeather();
}
// Argument 1: with the repaint of the scene under the moved sprites; 0: the ticks and the
// particle drawing only.
BENCHMARK(BM_EffectsAndStormFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
