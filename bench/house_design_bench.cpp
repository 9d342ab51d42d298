// Custom houses: decoding and applying a design whose planes fill their size limits, and loading
// a "Multicache.dat" of 1,000 designs.
#include <benchmark/benchmark.h>

#include <fstream>

#include "app/data/data_files.h"
#include "app/settings/settings.h"
#include "app/settings/settings_files.h"
#include "net/handlers/house_design_decode.h"
#include "net/handlers/house_design_packets.h"
#include "testkit/house_packet_writer.h"
#include "testkit/multi_writer.h"
#include "testkit/scoped_value.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/world_fixture.h"
#include "world/houses/house_design_cache.h"
#include "world/objects/item.h"

namespace {

constexpr uint32_t kHouse = 0x40009000;
constexpr uint32_t kMulti = 1;
// One more graphic would make 4,096 bytes, one past the 4,095 that 12 bits can hold.
constexpr size_t kPlaneGraphics = 2047;  // 4,094 bytes: the 12-bit unpacked size filled

// A world with one 31 x 31 multi standing at the centre.
struct HouseWorld {
    HouseWorld() {
        testkit::WriteRequiredDataFiles(world.dir);
        // The two corner pieces at -15 and 15 span 15 + 1 + 15 = 31 tiles on both axes.
        testkit::MultiWriter()
            .Add(kMulti, {{1, 0, 0, 0, 1}, {2, -15, -15, 0, 1}, {2, 15, 15, 0, 1}})
            .Reserve(4)
            .WriteTo(world.dir);
        OpenDataFiles();
        house = world.Item(kHouse, 0x4000 + kMulti, 1000, 1000);
    }
    // The body runs before the members are destroyed, so the cache is emptied and the files closed
    // while the world and its directory still exist.
    ~HouseWorld() {
        CHouseDesignCache::Clear();
        CloseDataFiles();
    }
    testkit::TempUserDirs userDirs;
    testkit::WorldFixture world;
    CItem* house = nullptr;
};

// Sixteen planes, every plane number, each a full grid of wall graphics.
std::vector<uint8_t> FullPlanes() {
    std::vector<testkit::HousePlaneSpec> planes;
    for (uint8_t number = 0; number < 16; ++number) {
        std::vector<uint16_t> grid(kPlaneGraphics);
        for (size_t i = 0; i < grid.size(); ++i) {
            // Graphics repeat every 13 cells and shift with the plane: cell 20 of plane 3 gets
            // 0x0100 + 7 + 3 = 0x010A. The range is 0x0100 to 0x011B, so no cell is 0.
            grid[i] = static_cast<uint16_t>(0x0100 + (i % 13) + number);
        }
        planes.push_back({2, number, testkit::HouseGridBytes(grid)});
    }
    return testkit::HousePlaneData(planes);
}

void BM_DecodeFullHousePlanes(benchmark::State& state) {
    HouseWorld w;
    const std::vector<uint8_t> data = FullPlanes();
    size_t components = 0;
    for (auto _ : state) {
        // A fresh entry each time, so that no pass starts with the components of the one before;
        // the count is copied out because the entry ends with the iteration.
        CHouseCacheEntry entry(kHouse, 1, 0, 0, 0);
        DecodeHousePlanes(entry, data, 65536);
        components = entry.components.size();
        benchmark::DoNotOptimize(entry.components.data());
    }
    state.counters["components"] = static_cast<double>(components);
    state.counters["packetBytes"] = static_cast<double>(data.size());
}
BENCHMARK(BM_DecodeFullHousePlanes)->Unit(benchmark::kMillisecond);

// The whole 0xD8 path: decode, store, and apply (every component made and placed).
void BM_HandleFullHouseDesign(benchmark::State& state) {
    HouseWorld w;
    const std::vector<uint8_t> packet =
        testkit::CustomHousePacket(3, false, kHouse, 1, 65535, FullPlanes());
    for (auto _ : state) {
        HandleCustomHousePacket(packet);
        benchmark::DoNotOptimize(w.house->multiList);
    }
    state.counters["components"] = static_cast<double>(w.house->multiList->nodes.size());
}
BENCHMARK(BM_HandleFullHouseDesign)->Unit(benchmark::kMillisecond);

// 1,000 designs of 200 components each, read with room for all of them.
void BM_LoadMulticache1000(benchmark::State& state) {
    testkit::TempUserDirs userDirs;
    // The limit matches the 1,000 designs written below and holds only inside this function, as
    // the setting is global.
    testkit::ScopedValue<int32_t> limit{g_HouseCacheSize, 1000};
    std::string text = " ver 5\n";
    for (uint32_t d = 0; d < 1000; ++d) {
        // The 200 in the third field equals the number of component lines that follow; change both
        // together.
        text += std::to_string(0x40000000 + d) + "\t7\t200\t1000\t1000\t0\t3\n";
        for (int32_t c = 0; c < 200; ++c) {
            // Pieces fill rows of 15 starting at -7, so no two of a design share a square: c = 199
            // gives x 199 % 15 - 7 = -3, y 199 / 15 - 7 = 6 and height 3 * 20 = 60.
            text += std::to_string(0x100 + c) + "\t0\t" + std::to_string(c % 15 - 7) + '\t' +
                    std::to_string(c / 15 - 7) + "\t" + std::to_string(c % 4 * 20) + '\n';
        }
    }
    WriteUserSettingsFile(kHouseCacheFileName, text);
    for (auto _ : state) {
        CHouseDesignCache::Load();
        benchmark::DoNotOptimize(CHouseDesignCache::Entries().size());
    }
    state.counters["designs"] = static_cast<double>(CHouseDesignCache::Entries().size());
    state.counters["fileBytes"] = static_cast<double>(text.size());
    // The cache outlives this function, so the designs would otherwise stay for the benchmarks
    // that follow.
    CHouseDesignCache::Clear();
}
BENCHMARK(BM_LoadMulticache1000)->Unit(benchmark::kMillisecond);

}  // namespace
