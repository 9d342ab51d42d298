// The dense world-view scene with 50 standing people wearing six layers each and 20 light
// sources: a whole-view redraw unlit, and lit by the coloured and by the plain pass; one seated
// person; and the whole-view redraw of a crowd of 10 to 50,000 items and people.
#include <benchmark/benchmark.h>

#include "app/data/body_tables.h"
#include "app/settings/settings.h"
#include "bench/scene_checks.h"
#include "gfx/draw/art.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/lighting.h"
#include "gfx/world/sit_pose.h"
#include "gfx/world/world_view.h"
#include "testkit/body_files.h"
#include "testkit/world_scene.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_lists.h"

namespace {

// Set up by each benchmark and undone when it ends: the people and items it places, the
// player, the body tables and the light files, over the dense land of the view.
struct PeopleScene {
    testkit::WorldScene scene{800, 600};
    int32_t savedColoured = g_ColoredLighting;

    explicit PeopleScene(int32_t staticsPerCell) {
        scene.BuildFacet(11, staticsPerCell, 30);
        GetBodyInfoTable().Load();
        OpenLightFiles();
        CreatePlayerMobile();
    }
    ~PeopleScene() {
        DestroyPlayerMobile();
        while (CItem* o = GetWorldObjectList()) {
            o->Destroy();
        }
        ClearDyingMobiles();
        ClearWorldLists();
        CloseLightFiles();
        GetBodyInfoTable().Clear();
        SetOverallLight(0);
        g_ColoredLighting = savedColoured;
    }
    PeopleScene(const PeopleScene&) = delete;
    PeopleScene& operator=(const PeopleScene&) = delete;

    // A person standing at a tile, for the caller to dress and put in the grid.
    static CMobile* Person(uint32_t serial, int32_t x, int32_t y, int32_t direction) {
        auto* m = new CMobile(serial, testkit::kSceneHumanBody, 0);
        m->x = static_cast<int16_t>(x);
        m->y = static_cast<int16_t>(y);
        m->direction = static_cast<uint8_t>(direction);
        m->standing = 1;
        m->detached = 0;
        return m;
    }
};

constexpr int16_t kCx = testkit::WorldScene::kCentreX;
constexpr int16_t kCy = testkit::WorldScene::kCentreY;

// Fifty people wearing six layers each and twenty light sources.
struct BodyScene : PeopleScene {
    std::vector<CItem*> lights;

    BodyScene() : PeopleScene(3) {
        for (int i = 0; i < 50; ++i) {
            CMobile* m = Person(0x1000 + static_cast<uint32_t>(i), kCx - 7 + i % 10 * 2,
                                kCy - 5 + i / 10 * 2, i % 8);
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
            const uint32_t lx = static_cast<uint32_t>(kCx - 9 + i % 5 * 4);
            const uint32_t ly = static_cast<uint32_t>(kCy - 7 + i / 5 * 4);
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

// The unlit view of people and dense land has this many colours at least.
constexpr size_t kBodySceneColours = 64;

void Redraw(benchmark::State& state, bool lit, bool coloured) {
    BodyScene s;
    s.Lights(lit);
    SetOverallLight(lit ? 20 : 0);
    g_ColoredLighting = coloured ? 1 : 0;
    if (!bench::RequireColours(state, s.scene.FullRedraw(), kBodySceneColours, "the people")) {
        return;
    }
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
    BodyScene s;
    CItem* chair = CreateItem(0x40003000, 2862, 0);
    chair->PlaceInWorld(static_cast<uint32_t>(kCx + 3) | static_cast<uint32_t>(kCy + 3) << 16, 0);
    CMobile* sitter = PeopleScene::Person(0x3000, kCx + 3, kCy + 3, 4);
    sitter->InsertIntoGrid();
    if (!bench::RequireColours(state, s.scene.FullRedraw(), kBodySceneColours,
                               "the seated person")) {
        return;
    }
    SetBlitTarget(GetBackBufferStart(), GetBackBufferWidth());
    const Rect view{0, 0, 800, 600};
    for (auto _ : state) {
        sitter->Draw(view);
        benchmark::ClobberMemory();
    }
    state.counters["warps"] = static_cast<double>(GetSeatedWarpCount());
}
BENCHMARK(BM_SeatedMobileDraw)->Unit(benchmark::kMicrosecond);

// A crowd of N objects (four items to a person) on the 17 x 17 tiles around the centre, over
// the land alone: a whole-view redraw, to set beside the packet stream's growth.
void BM_WorldFrameGrowth(benchmark::State& state) {
    PeopleScene s(0);
    const int32_t objects = static_cast<int32_t>(state.range(0));
    for (int32_t i = 0; i < objects; ++i) {
        const int32_t x = kCx - 8 + i % 17, y = kCy - 8 + i / 17 % 17;
        if (i % 5 == 4) {
            PeopleScene::Person(0x1000 + static_cast<uint32_t>(i), x, y, i % 8)->InsertIntoGrid();
        } else {
            CItem* item = CreateItem(0x40001000 + static_cast<uint32_t>(i),
                                     testkit::kSceneStaticArt[i % 2], 0);
            item->PlaceInWorld(static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 16,
                               i / 289 % 10);
        }
    }
    if (!bench::RequireColours(state, s.scene.FullRedraw(), kBodySceneColours, "the crowd")) {
        return;
    }
    for (auto _ : state) {
        ForceInvalidateWholeView();
        RenderDirtyRegions();
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_WorldFrameGrowth)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
