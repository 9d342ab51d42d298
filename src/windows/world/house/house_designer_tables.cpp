// The designer's seven component tables and the queries the tool window and the placement rules
// make over them.
#include <algorithm>
#include <memory>
#include <span>

#include "windows/world/house/house_component_table.h"
#include "windows/world/house/house_designer.h"

namespace {

// Passed as a category, this picks the overview of a table's tooltip lines instead of one set.
constexpr int32_t kOverview = -1;
constexpr int32_t kOverviewCells = 16;

// In the designer's storage order, which differs from the type numbers for misc and stairs.
struct TableFile {
    const char* name;
    // GetComponentTable matches on this value, so a table's place in the array does not matter to
    // lookups.
    int32_t type;
};
constexpr std::array<TableFile, 7> kTableFiles = {{
    {"walls.txt", kHouseWalls},
    {"floors.txt", kHouseFloors},
    {"doors.txt", kHouseDoors},
    {"misc.txt", kHouseMisc},
    {"stairs.txt", kHouseStairs},
    {"teleprts.txt", kHouseTeleporters},
    {"roof.txt", kHouseRoofs},
}};

// Holds null pointers until LoadComponentTables has run and again after FreeComponentTables; the
// queries then see tables without lines.
std::array<std::unique_ptr<CHouseComponentTable>, 7> g_tables;

using Entries = std::vector<std::unique_ptr<CHouseComponentEntry>>;

// Returns a reference into the table, or to one shared empty list when the table is not loaded, so
// callers can loop without a null check. The reference must not be kept across a reload or a free.
const Entries& EntriesOf(int32_t type) {
    static const Entries kNone;
    const CHouseComponentTable* table = CHouseDesigner::GetComponentTable(type);
    return table ? table->Entries() : kNone;
}

// The number of graphics of a line that hold pieces.
size_t GraphicCount(int32_t type) {
    return type == kHouseWalls || type == kHouseDoors || type == kHouseMisc ? 8 : 16;
}

// The first line in table order with the id wins. Without bySet the category is ignored, which
// suits the tables that are paged by id alone. The entry stays owned by its table.
const CHouseComponentEntry* FindEntry(int32_t type, int32_t category, int32_t id, bool bySet) {
    for (const auto& e : EntriesOf(type)) {
        if (e->id == id && (!bySet || e->category == category)) {
            return e.get();
        }
    }
    return nullptr;
}

// The result has two units: for a real category it is the number of its lines, for the overview it
// is the number of pages.
int32_t CountSet(int32_t type, int32_t category) {
    int32_t count = 0;
    for (const auto& e : EntriesOf(type)) {
        if (category == kOverview ? e->tooltip != 0 : e->category == category) {
            ++count;
        }
    }
    // Rounds up so that a partly filled last page counts: 17 tooltip lines give (17 + 15) / 16 = 2
    // pages, and no lines give 0.
    return category == kOverview ? (count + kOverviewCells - 1) / kOverviewCells : count;
}

// The overview: the lines with a tooltip, sixteen a page, each shown by its fifth graphic.
int32_t FillOverview(int32_t type, int32_t page, CHouseDesigner::PageCells& cells,
                     CHouseDesigner::PageCells& tooltips) {
    // A page out of range falls back to the first one. When no line has a tooltip the page count
    // is 0, so even page 0 comes this way, and the loop below then writes nothing.
    if (page < 0 || page >= CountSet(type, kOverview)) {
        page = 0;
    }
    const int32_t first = page * kOverviewCells;
    int32_t index = 0;
    for (const auto& e : EntriesOf(type)) {
        if (e->tooltip == 0) {
            continue;
        }
        if (index >= first && index < first + kOverviewCells) {
            cells[static_cast<size_t>(index - first)] = e->graphics[4];
            tooltips[static_cast<size_t>(index - first)] = e->tooltip;
        }
        // Advances for lines before and after the page too, since it is the position among all
        // tooltip lines.
        ++index;
    }
    return kOverviewCells;
}

// A set page or the overview; set pages show the line's first `count` graphics.
int32_t FillSetPage(int32_t type, int32_t category, int32_t page, size_t count,
                    CHouseDesigner::PageCells& cells, int32_t& trailing,
                    CHouseDesigner::PageCells& tooltips) {
    // Cleared before anything is looked up, so a missing line or a short overview page leaves
    // zeros and not the previous page's graphics. Tooltips are written by the overview only.
    cells.fill(0);
    trailing = 0;
    if (category == kOverview) {
        return FillOverview(type, page, cells, tooltips);
    }
    // On a set page the page number is the id of the line within its category, not its position in
    // the table.
    if (const CHouseComponentEntry* e = FindEntry(type, category, page, true)) {
        std::copy_n(e->graphics.begin(), count, cells.begin());
        trailing = e->trailing;
    }
    // The cell count depends on the type alone; it is the same when no line was found.
    return static_cast<int32_t>(count);
}

// Where each alternate of a line with and without a first alternate shows (-1: unused).
constexpr std::array<int32_t, 6> kAlternateCells = {0, 1, 4, 5, 2, 6};
// Only the second and third alternates have a cell here, 1 and 5.
constexpr std::array<int32_t, 6> kAlternateCellsWithoutFirst = {-1, 1, 5, -1, -1, -1};

}  // namespace

void CHouseDesigner::LoadComponentTables() {
    for (size_t i = 0; i < kTableFiles.size(); ++i) {
        // Assigning over a loaded table destroys it, so entries and table pointers obtained
        // earlier die with a reload.
        g_tables[i] =
            std::make_unique<CHouseComponentTable>(kTableFiles[i].name, kTableFiles[i].type);
    }
}

void CHouseDesigner::FreeComponentTables() {
    for (auto& table : g_tables) {
        table.reset();
    }
}

// Searches by type because storage order and type numbers differ. The pointer is borrowed and
// lasts until the tables are freed or loaded again.
const CHouseComponentTable* CHouseDesigner::GetComponentTable(int32_t type) {
    for (const auto& table : g_tables) {
        if (table && table->Type() == type) {
            return table.get();
        }
    }
    return nullptr;
}

int32_t CHouseDesigner::CountWallEntries(int32_t category) {
    return CountSet(kHouseWalls, category);
}

int32_t CHouseDesigner::CountMiscEntries(int32_t category) {
    return CountSet(kHouseMisc, category);
}

int32_t CHouseDesigner::CountRoofEntries(int32_t category) {
    return CountSet(kHouseRoofs, category);
}

// Counts the whole table, as stairs lines are looked up by id without a category.
int32_t CHouseDesigner::CountStairsEntries() {
    return static_cast<int32_t>(EntriesOf(kHouseStairs).size());
}

int32_t CHouseDesigner::CountTableEntries(int32_t type) {
    // Walls, misc pieces and roofs are counted by category through their own methods, so they
    // yield 0 here.
    if (type != kHouseFloors && type != kHouseDoors && type != kHouseStairs &&
        type != kHouseTeleporters) {
        return 0;
    }
    return static_cast<int32_t>(EntriesOf(type).size());
}

int32_t CHouseDesigner::FillWallPage(int32_t category, int32_t page, bool alternate,
                                     PageCells& cells, int32_t& trailing, PageCells& tooltips) {
    // The ordinary page is laid out first; the alternates then replace single cells of it.
    const int32_t count = FillSetPage(kHouseWalls, category, page, 8, cells, trailing, tooltips);
    const CHouseComponentEntry* e =
        category == kOverview ? nullptr : FindEntry(kHouseWalls, category, page, true);
    if (alternate && e) {
        // The layout hangs on the first alternate. With it, the third alternate goes to cell 4 and
        // the fifth to cell 2, while cells 3 and 7 keep the ordinary graphics.
        const auto& where = e->alternates[0] != 0 ? kAlternateCells : kAlternateCellsWithoutFirst;
        for (size_t i = 0; i < where.size(); ++i) {
            // A zero alternate is skipped so that the ordinary graphic stays in that cell instead
            // of going blank.
            if (where[i] >= 0 && e->alternates[i] != 0) {
                cells[static_cast<size_t>(where[i])] = e->alternates[i];
            }
        }
    }
    return count;
}

int32_t CHouseDesigner::FillMiscPage(int32_t category, int32_t page, PageCells& cells,
                                     int32_t& trailing, PageCells& tooltips) {
    return FillSetPage(kHouseMisc, category, page, 8, cells, trailing, tooltips);
}

int32_t CHouseDesigner::FillRoofPage(int32_t category, int32_t page, PageCells& cells,
                                     int32_t& trailing, PageCells& tooltips) {
    return FillSetPage(kHouseRoofs, category, page, 16, cells, trailing, tooltips);
}

int32_t CHouseDesigner::FillStairsPage(int32_t entryId, PageCells& cells, bool staircases,
                                       int32_t& trailing) {
    cells.fill(0);
    trailing = 0;
    const CHouseComponentEntry* e = FindEntry(kHouseStairs, 0, entryId, false);
    if (!e) {
        // An unknown id still gives a full-size page, with all cells zero.
        return 16;
    }
    trailing = e->trailing;
    if (staircases) {
        // Whole staircases start at cell 4, leaving cells 0 to 3 zero. GetStairsMultiId relies on
        // this layout.
        std::copy(e->staircases.begin(), e->staircases.end(), cells.begin() + 4);
        return 16;
    }
    // Single pieces are spread over the page: graphics 0 to 3 go to cells 4 to 7, graphics 4 to 8
    // to cells 10 to 14, and cell 15 repeats graphic 0. The block, graphic 8, thus shows in cell
    // 14.
    std::copy_n(e->graphics.begin(), 4, cells.begin() + 4);
    std::copy_n(e->graphics.begin() + 4, 5, cells.begin() + 10);
    cells[15] = e->graphics[0];
    return 16;
}

int32_t CHouseDesigner::FillTablePage(int32_t entryId, int32_t type, PageCells& cells,
                                      int32_t& trailing) {
    cells.fill(0);
    trailing = 0;
    const bool wide = type == kHouseFloors || type == kHouseStairs || type == kHouseTeleporters;
    // Types with category pages get an empty page of 8 cells.
    if (!wide && type != kHouseDoors) {
        return 8;
    }
    const size_t count = wide ? 16 : 8;
    if (const CHouseComponentEntry* e = FindEntry(type, 0, entryId, false)) {
        std::copy_n(e->graphics.begin(), count, cells.begin());
        trailing = e->trailing;
    }
    return static_cast<int32_t>(count);
}

int32_t CHouseDesigner::GetStairsMultiId(int32_t cell, int32_t entryId) {
    if (cell < 0 || cell > 15) {
        return 0;
    }
    // Fills the same page the staircases are shown on and reads the cell back, so the cell number
    // and the id cannot drift apart. Cells 0 to 3 and an unknown line give 0.
    PageCells cells{};
    int32_t trailing = 0;
    FillStairsPage(entryId, cells, true, trailing);
    return cells[static_cast<size_t>(cell)];
}

// Tables are searched in type order and the first line holding the graphic wins. The outputs are
// written only on success.
bool CHouseDesigner::FindComponentByGraphic(int32_t graphic, int32_t& type, int32_t& category,
                                            int32_t& id, bool& alternate) {
    for (int32_t t = kHouseWalls; t <= kHouseRoofs; ++t) {
        for (const auto& e : EntriesOf(t)) {
            const auto graphics = std::span(e->graphics).first(GraphicCount(t));
            // An alternate counts only for walls and only when the line's ordinary graphics lack
            // it, so a graphic in both lists is reported with alternate false.
            const bool inGraphics =
                std::find(graphics.begin(), graphics.end(), graphic) != graphics.end();
            const bool inAlternates = t == kHouseWalls && !inGraphics &&
                                      std::find(e->alternates.begin(), e->alternates.end(),
                                                graphic) != e->alternates.end();
            if (inGraphics || inAlternates) {
                type = t;
                category = e->category;
                id = e->id;
                alternate = inAlternates;
                return true;
            }
        }
    }
    return false;
}

// Goes by the component tables and not by tile data, so it is false for everything until they are
// loaded.
bool CHouseDesigner::IsDoorOrTeleporterGraphic(int32_t graphic) {
    for (int32_t t : {kHouseDoors, kHouseTeleporters}) {
        for (const auto& e : EntriesOf(t)) {
            const auto graphics = std::span(e->graphics).first(GraphicCount(t));
            if (std::find(graphics.begin(), graphics.end(), graphic) != graphics.end()) {
                return true;
            }
        }
    }
    return false;
}
