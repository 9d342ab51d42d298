// The house placement grid: building and checking it for the largest house it holds (32 by 32
// cells with the row in front, four floors, every cell holding a wall and
// every cell off the first row and column a floor), as the
// designer does after every placed piece.
#include <benchmark/benchmark.h>

#include "app/data/data_files.h"
#include "net/handlers/house_design_packets.h"
#include "testkit/ascii_house.h"
#include "testkit/house_packet_writer.h"
#include "testkit/multi_writer.h"
#include "testkit/world_fixture.h"
#include "windows/world/house/house_placement_grid.h"
#include "world/houses/house_design_cache.h"
#include "world/objects/item.h"
#include "world/objects/tile_data.h"

namespace {

// Times a rebuild of the placement grid followed by its full check, on a house as full as the grid
// allows. LargestHouse writes the data files, loads them, places the house item and feeds its
// design through the packet handler, and only then makes the grid. The benchmark builds once
// untimed and stops with an error if a wall is missing or the check fails, so a broken setup
// cannot pass for a fast result.
constexpr uint32_t kHouse = 0x40009100;
constexpr uint32_t kMulti = 1;
constexpr int32_t kX = 1000, kY = 1000;
// The records fill 31 rows, but the grid is made one row deeper, from kY to kY + 31, to take in
// the row in front.
constexpr int32_t kColumns = 32, kRows = 31, kFloors = 4;

struct LargestHouse {
    LargestHouse() {
        testkit::WriteRequiredDataFiles(world.dir);
        testkit::MultiWriter().Add(kMulti, {{1, 0, 0, 0, 1}}).Reserve(4).WriteTo(world.dir);
        world.dir.Write("tiledata.mul", testkit::HousePieceTiledata());
        world.dir.WriteText("suppinfo.txt", testkit::SuppInfoText(testkit::HousePieceSuppInfo()));
        LoadTiledata();
        OpenDataFiles();
        // 0x4000 + kMulti is 0x4001, which ties the item to the multi written above, so both must
        // use the same kMulti.
        house = world.Item(kHouse, 0x4000 + kMulti, kX, kY);
        std::vector<testkit::HouseRecordSpec> records;
        for (int8_t floor = 1; floor <= kFloors; ++floor) {
            for (int8_t x = 0; x < kColumns; ++x) {
                for (int8_t y = 0; y < kRows; ++y) {
                    // Heights rise by 20 a floor: 7, 27, 47 and 67, so the fourth still fits
                    // int8_t.
                    const auto z = static_cast<int8_t>(20 * floor - 13);
                    const uint16_t wall = x == 0 && y == 0 ? testkit::kPieceWallCorner
                                          : x == 0         ? testkit::kPieceWallX
                                          : y == 0         ? testkit::kPieceWallY
                                                           : testkit::kPieceWall;
                    records.push_back({wall, x, y, z});
                    // Floors never stand on the first row or column.
                    if (x > 0 && y > 0) {
                        records.push_back({testkit::kPieceFloor, x, y, z});
                    }
                }
            }
        }
        // The loops give 4 * 32 * 31 = 3968 walls and 4 * 31 * 30 = 3720 floors, 7688 records in
        // all, which fits the 16-bit count.
        HandleCustomHousePacket(testkit::CustomHousePacket(0, false, kHouse, 1,
                                                           static_cast<uint16_t>(records.size()),
                                                           testkit::HouseRecordBytes(records)));
        grid = std::make_unique<CHousePlacementGrid>(kX, kY, 0, kX, kX + kColumns - 1, kY,
                                                     kY + kRows, kFloors);
    }
    ~LargestHouse() {
        // The grid goes while the design cache and the data files are still there; left to its
        // member destructor, it would outlive both.
        grid.reset();
        CHouseDesignCache::Clear();
        CloseDataFiles();
    }
    testkit::WorldFixture world;
    CItem* house = nullptr;
    std::unique_ptr<CHousePlacementGrid> grid;
};

void BM_BuildAndCheckLargestHouseGrid(benchmark::State& state) {
    LargestHouse h;
    h.grid->Build(kHouse);
    int32_t legalWalls = 0;
    for (int32_t slot = 0; slot < kFloors; ++slot) {
        for (int32_t x = 0; x < kColumns; ++x) {
            for (int32_t y = 0; y < kRows; ++y) {
                legalWalls += h.grid->At(x, y, slot).wallLegal != 0;
            }
        }
    }
    // The sum must reach 3968, one legal wall for each cell that got a record; the grid's extra
    // row is not counted.
    if (legalWalls != kColumns * kRows * kFloors || !h.grid->CheckAll(false)) {
        state.SkipWithError("the largest house's grid is not built whole and legal");
        return;
    }
    for (auto _ : state) {
        h.grid->Build(kHouse);
        benchmark::DoNotOptimize(h.grid->CheckAll(false));
    }
    state.counters["components"] = static_cast<double>(h.house->multiList->nodes.size());
}
BENCHMARK(BM_BuildAndCheckLargestHouseGrid)->Unit(benchmark::kMillisecond);

}  // namespace
