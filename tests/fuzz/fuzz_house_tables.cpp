// Outside house component files and "suppinfo.txt" into the designer's tables, every query over
// them, and a placement grid built over a design. The input holds eight 16-bit lengths, the
// seven component files and "suppinfo.txt" of those lengths, then the grid's bounds and floor
// count (full range, invalid ones included) and 5-byte component records (graphic, x, y, z).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "house_fuzz_world.h"
#include "windows/world/house/house_component_table.h"
#include "windows/world/house/house_design_entry.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_placement_grid.h"
#include "windows/world/house/supp_info_table.h"
#include "world/objects/world_lists.h"

namespace {

constexpr uint32_t kSerial = 0x40000078;
constexpr const char* kFiles[8] = {"walls.txt", "floors.txt",   "doors.txt", "stairs.txt",
                                   "misc.txt",  "teleprts.txt", "roof.txt",  "suppinfo.txt"};

std::filesystem::path g_dir;

void KeepDir(const std::filesystem::path& dir) {
    g_dir = dir;
    housefuzz::WriteHousePieceTiledata(dir);
}

// Every page of every table the tool window can ask for, and the search over what they hold.
void QueryTables() {
    CHouseDesigner::PageCells cells{}, tooltips{};
    int32_t trailing = 0;
    std::vector<int32_t> seen;
    auto keep = [&] { seen.insert(seen.end(), cells.begin(), cells.end()); };
    for (int32_t category = -1; category <= 20; ++category) {
        const int32_t pages = std::max({CHouseDesigner::CountWallEntries(category),
                                        CHouseDesigner::CountMiscEntries(category),
                                        CHouseDesigner::CountRoofEntries(category)});
        for (int32_t page = -1; page <= std::min(pages, 40); ++page) {
            for (bool alternate : {false, true}) {
                CHouseDesigner::FillWallPage(category, page, alternate, cells, trailing, tooltips);
                keep();
            }
            CHouseDesigner::FillMiscPage(category, page, cells, trailing, tooltips);
            keep();
            CHouseDesigner::FillRoofPage(category, page, cells, trailing, tooltips);
            CHouseDesigner::GetRoofPieceTooltips(category, page, tooltips);
            keep();
        }
    }
    for (int32_t type = 0; type <= 8; ++type) {
        const int32_t count = std::min(CHouseDesigner::CountTableEntries(type), 64);
        for (int32_t id = -1; id <= count; ++id) {
            CHouseDesigner::FillTablePage(id, type, cells, trailing);
            keep();
        }
    }
    for (int32_t id = -1; id <= std::min(CHouseDesigner::CountStairsEntries(), 64); ++id) {
        for (bool staircases : {false, true}) {
            CHouseDesigner::FillStairsPage(id, cells, staircases, trailing);
            keep();
        }
        for (int32_t cell = -1; cell <= 17; ++cell) {
            seen.push_back(CHouseDesigner::GetStairsMultiId(cell, id));
        }
    }
    for (int32_t graphic : seen) {
        int32_t type = 0, category = 0, id = 0;
        bool alternate = false;
        if (CHouseDesigner::FindComponentByGraphic(graphic, type, category, id, alternate) &&
            (type < 1 || type > 7)) {
            std::abort();
        }
        CHouseDesigner::IsDoorOrTeleporterGraphic(graphic);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 16 || size > 40000) {
        return 0;
    }
    housefuzz::InitWorldOnce(&KeepDir);
    size_t at = housefuzz::WriteInputFiles(data, size, g_dir, kFiles, 8);
    CHouseDesigner::LoadComponentTables();
    QueryTables();

    // The grid: bounds relative to the house, a width, a depth and a floor count, full range.
    uint8_t bounds[6] = {};
    for (uint8_t& b : bounds) {
        b = at < size ? data[at++] : 0;
    }
    std::vector<HouseDesignComponent> design{{1, 0, 0, 0, 0}};
    for (; at + 5 <= size && design.size() < 2000; at += 5) {
        design.push_back({static_cast<uint16_t>(data[at] << 8 | data[at + 1]), 0,
                          static_cast<int8_t>(data[at + 2]), static_cast<int8_t>(data[at + 3]),
                          static_cast<int8_t>(data[at + 4])});
    }
    CItem* house = housefuzz::MakeHouse(kSerial);
    ApplyHouseDesign(house, design);
    const int32_t minX = housefuzz::kHouseX + static_cast<int8_t>(bounds[0]);
    const int32_t minY = housefuzz::kHouseY + static_cast<int8_t>(bounds[1]);
    const int32_t width = static_cast<int8_t>(bounds[2]), depth = static_cast<int8_t>(bounds[3]);
    auto grid = std::make_unique<CHousePlacementGrid>(
        housefuzz::kHouseX, housefuzz::kHouseY, static_cast<int8_t>(bounds[5]), minX,
        minX + width - 1, minY, minY + depth, static_cast<int8_t>(bounds[4]));
    grid->Build(kSerial);
    grid->CheckAll(false);
    for (const HouseDesignComponent& c : design) {
        grid->IsLegal({c.graphic, 0, static_cast<int16_t>(housefuzz::kHouseX + c.dx),
                       static_cast<int16_t>(housefuzz::kHouseY + c.dy), c.dz});
    }
    grid.reset();
    house->Destroy();
    CHouseDesigner::FreeComponentTables();
    if (GetWorldLists().ranged.head) {
        std::abort();
    }
    return 0;
}
