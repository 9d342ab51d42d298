// The object manager: building a world from records, updating it, serial look-ups, and the
// 75 ms upkeep over a full world.
#include <benchmark/benchmark.h>

#include <random>

#include "testkit/world_fixture.h"
#include "world/objects/item.h"
#include "world/objects/world_objects.h"

namespace {

using testkit::WorldFixture;

constexpr uint32_t kItems = 10000;
constexpr uint32_t kMobiles = 1000;
constexpr uint32_t kFirstItem = 0x40001000;
constexpr uint32_t kFirstMobile = 0x00001000;

ObjectRecord RecordOf(uint32_t serial, uint32_t graphic, uint32_t i, int32_t shift) {
    ObjectRecord r;
    r.serial = serial;
    r.graphic = graphic;
    r.amount = 1 + i % 5;
    r.x = WorldFixture::kCentreX - 15 + static_cast<int32_t>(i % 31) + shift;
    r.y = WorldFixture::kCentreY - 15 + static_cast<int32_t>((i / 31) % 31);
    r.direction = 2;
    return r;
}

// Every item and mobile sent once, then updated `updates` times (the mobiles step back and
// forth, the items move by a tile).
void BuildWorld(int32_t updates) {
    for (int32_t round = 0; round <= updates; ++round) {
        const int32_t shift = round % 2;
        for (uint32_t i = 0; i < kItems; ++i) {
            CreateOrUpdateWorldObject(RecordOf(kFirstItem + i, testkit::kTileBottle, i, shift));
        }
        for (uint32_t i = 0; i < kMobiles; ++i) {
            CreateOrUpdateWorldObject(RecordOf(kFirstMobile + i, 400, i, shift));
        }
    }
}

void BM_CreateAndUpdateWorld(benchmark::State& state) {
    for (auto _ : state) {
        WorldFixture world;
        BuildWorld(10);
        benchmark::DoNotOptimize(GetWorldObjectList());
        state.PauseTiming();
        RemoveAllWorldObjects();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (kItems + kMobiles) * 11);
}
BENCHMARK(BM_CreateAndUpdateWorld)->Unit(benchmark::kMillisecond);

void BM_FindObjectBySerial(benchmark::State& state) {
    WorldFixture world;
    BuildWorld(0);
    std::mt19937 random(3);
    std::vector<uint32_t> serials(4096);
    for (uint32_t& s : serials) {
        // Mostly known objects, some unknown serials.
        const uint32_t n = random() % (kItems + kMobiles + 1000);
        s = n < kItems ? kFirstItem + n : kFirstMobile + (n - kItems);
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindObjectBySerial(serials[i++ & 4095]));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindObjectBySerial);

void BM_WorldUpkeep(benchmark::State& state) {
    WorldFixture world;
    BuildWorld(1);
    for (auto _ : state) {
        world.Advance(75);
        UpdateWorldObjects();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldUpkeep)->Unit(benchmark::kMicrosecond);

}  // namespace
