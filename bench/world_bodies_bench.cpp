// The dense world-view scene with 50 standing people wearing six layers each and 20 light
// sources: a whole-view redraw unlit, and lit by the coloured and by the plain pass.
#include <benchmark/benchmark.h>

#include "app/data/body_tables.h"
#include "app/settings/settings.h"
#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/lighting.h"
#include "gfx/world/sit_pose.h"
#include "gfx/world/world_view.h"
#include "testkit/body_files.h"
#include "testkit/world_scene.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"

namespace {

struct BodyScene {
    testkit::WorldScene scene{800, 600};
    std::vector<CItem*> lights;

    BodyScene() {
        scene.BuildFacet(11, 3, 30);
        GetBodyInfoTable().Load();
        OpenLightFiles();
        g_Player = new CPlayerMobile();
        const int16_t cx = testkit::WorldScene::kCentreX, cy = testkit::WorldScene::kCentreY;
        for (int i = 0; i < 50; ++i) {
            auto* m = new CMobile(0x1000 + static_cast<uint32_t>(i), testkit::kSceneHumanBody, 0);
            m->x = static_cast<int16_t>(cx - 7 + i % 10 * 2);
            m->y = static_cast<int16_t>(cy - 5 + i / 10 * 2);
            m->direction = static_cast<uint8_t>(i % 8);
            m->standing = 1;
            m->detached = 0;
            for (int k = 0; k < 6; ++k) {
                CItem* worn = CreateItem(0x40001000 + static_cast<uint32_t>(i * 8 + k),
                                         static_cast<uint32_t>(testkit::kSceneWornGraphic + k), 0);
                const int32_t layer = testkit::kSceneWornLayers[k];
                worn->container = m;
                worn->layer = static_cast<uint8_t>(layer);
                m->layers[static_cast<size_t>(layer)] = worn;
            }
            m->InsertIntoGrid();
        }
        for (int i = 0; i < 20; ++i) {
            CItem* light =
                CreateItem(0x40002000 + static_cast<uint32_t>(i), testkit::kSceneLightGraphic, 0);
            light->direction = 0;
            const uint32_t lx = static_cast<uint32_t>(cx - 9 + i % 5 * 4);
            const uint32_t ly = static_cast<uint32_t>(cy - 7 + i / 5 * 4);
            light->PlaceInWorld(lx | ly << 16, 0);
            lights.push_back(light);
        }
    }
    void Lights(bool on) {
        for (CItem* l : lights) {
            const bool member = GetWorldLists().light.Contains(l);
            if (on && !member)
                GetWorldLists().light.PushFront(l);
            else if (!on && member)
                GetWorldLists().light.Remove(l);
        }
    }
};

BodyScene& Scene() {
    static BodyScene* scene = new BodyScene();
    return *scene;
}

void Redraw(benchmark::State& state, bool lit, bool coloured) {
    BodyScene& s = Scene();
    s.Lights(lit);
    SetOverallLight(lit ? 20 : 0);
    g_ColoredLighting = coloured ? 1 : 0;
    for (auto _ : state) {
        ForceInvalidateWholeView();
        RenderDirtyRegions();
        benchmark::ClobberMemory();
    }
}

void BM_WorldViewBodiesUnlit(benchmark::State& state) {
    Redraw(state, false, false);
}
BENCHMARK(BM_WorldViewBodiesUnlit)->Unit(benchmark::kMicrosecond);

void BM_WorldViewBodiesLitColoured(benchmark::State& state) {
    Redraw(state, true, true);
}
BENCHMARK(BM_WorldViewBodiesLitColoured)->Unit(benchmark::kMicrosecond);

void BM_WorldViewBodiesLitPlain(benchmark::State& state) {
    Redraw(state, true, false);
}
BENCHMARK(BM_WorldViewBodiesLitPlain)->Unit(benchmark::kMicrosecond);

// One seated person drawn into the view: the warped figure comes from its cache.
void BM_SeatedMobileDraw(benchmark::State& state) {
    BodyScene& s = Scene();
    const int16_t cx = testkit::WorldScene::kCentreX, cy = testkit::WorldScene::kCentreY;
    static CItem* chair = [&] {
        CItem* c = CreateItem(0x40003000, 2862, 0);
        c->PlaceInWorld(static_cast<uint32_t>(cx + 3) | static_cast<uint32_t>(cy + 3) << 16, 0);
        return c;
    }();
    static CMobile* sitter = [&] {
        auto* m = new CMobile(0x3000, testkit::kSceneHumanBody, 0);
        m->x = static_cast<int16_t>(cx + 3);
        m->y = static_cast<int16_t>(cy + 3);
        m->direction = 4;
        m->standing = 1;
        m->detached = 0;
        m->InsertIntoGrid();
        return m;
    }();
    (void)s;
    (void)chair;
    SetBlitTarget(GetBackBufferStart(), GetBackBufferWidth());
    const Rect view{0, 0, 800, 600};
    for (auto _ : state) {
        sitter->Draw(view);
        benchmark::ClobberMemory();
    }
    state.counters["warps"] = static_cast<double>(GetSeatedWarpCount());
}
BENCHMARK(BM_SeatedMobileDraw)->Unit(benchmark::kMicrosecond);

}  // namespace
