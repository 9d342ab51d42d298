// Walking's hot paths: a path search that takes every cell of the loaded window, a long path
// through a maze, and the terrain loading of one step across a block edge and of a teleport.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "testkit/terrain_scene.h"
#include "world/movement/pathfinder.h"
#include "world/terrain/terrain_view.h"

namespace {

using testkit::TerrainScene;

constexpr int32_t kCentre = 48;

// The goal sits in a walled cell, so the search takes every cell it can reach.
void BM_PathSearchOverTheWholeWindow(benchmark::State& state) {
    TerrainScene scene;
    scene.Picture(kCentre + 10, kCentre + 10, {"###", "#.#", "###"});
    scene.Enter(kCentre, kCentre);
    int32_t nodes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            FindPath(kCentre, kCentre, 0, kCentre + 11, kCentre + 11, 0, kPathNodeLimit, 0));
        nodes = GetPathNodeCount();
    }
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_PathSearchOverTheWholeWindow)->Unit(benchmark::kMicrosecond);

// Rows of wall with a gap at alternate ends: the path runs the whole window back and forth.
void BM_PathThroughAMaze(benchmark::State& state) {
    TerrainScene scene;
    std::vector<std::string> rows{std::string(35, '#')};
    for (int32_t r = 0; r < 33; ++r) {
        std::string row(33, '.');
        if (r % 2 == 1) {
            row.assign(33, '#');
            row[r % 4 == 1 ? 32 : 0] = '.';
        }
        rows.push_back("#" + row + "#");
    }
    rows.push_back(std::string(35, '#'));
    scene.Picture(kCentre - 17, kCentre - 17, rows);
    scene.Enter(kCentre, kCentre);
    size_t length = 0;
    for (auto _ : state) {
        CPathNode* goal = FindPath(kCentre - 16, kCentre - 16, 0, kCentre - 16, kCentre + 16, 0,
                                   kPathNodeLimit, 0);
        length = 0;
        for (CPathNode* n = goal; n; n = n->parent)
            ++length;
    }
    state.counters["cells"] = static_cast<double>(length);
}
BENCHMARK(BM_PathThroughAMaze)->Unit(benchmark::kMicrosecond);

// Statics on a third of the cells around the centre.
void AddStatics(TerrainScene& scene) {
    for (int32_t y = 0; y < 96; ++y) {
        for (int32_t x = 0; x < 96; ++x) {
            if ((x + y) % 3 == 0)
                scene.Static(x, y, testkit::kStaticTable);
        }
    }
}

void BM_StepAcrossABlockEdge(benchmark::State& state) {
    TerrainScene scene;
    AddStatics(scene);
    // The window corner changes between x 49 and 50 ((x - 18) >> 3 goes from 3 to 4).
    scene.Enter(49, kCentre);
    int32_t dx = 1;
    for (auto _ : state) {
        MoveViewCentre(dx, 0, 0);
        dx = -dx;
    }
}
BENCHMARK(BM_StepAcrossABlockEdge)->Unit(benchmark::kMicrosecond);

void BM_Teleport(benchmark::State& state) {
    TerrainScene scene;
    AddStatics(scene);
    scene.Enter(24, 24);
    bool far = false;
    for (auto _ : state) {
        far = !far;
        SetViewCentre(far ? 70 : 24, far ? 70 : 24, 0, 0);
    }
}
BENCHMARK(BM_Teleport)->Unit(benchmark::kMicrosecond);

}  // namespace
