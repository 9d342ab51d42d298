// The localized names of the pieces on the roof sets' pages.
#include <cstddef>
#include <initializer_list>

#include "windows/world/house/house_designer.h"

namespace {

// Cells first..last of a page get ids from `firstId` on.
struct TooltipRun {
    int32_t firstCell, lastCell, firstId;
};

// Both ends of a run are included: {11, 15, 1070652} gives cell 11 the id 1070652 and cell 15 the
// id 1070656. Cells outside the runs keep what the caller put there.
void Name(CHouseDesigner::PageCells& tooltips, std::initializer_list<TooltipRun> runs) {
    for (const TooltipRun& run : runs) {
        for (int32_t cell = run.firstCell; cell <= run.lastCell; ++cell) {
            tooltips[static_cast<size_t>(cell)] = run.firstId + cell - run.firstCell;
        }
    }
}

}  // namespace

void CHouseDesigner::GetRoofPieceTooltips(int32_t category, int32_t page, PageCells& tooltips) {
    // Categories 14 to 17 share the first page's names with 0 to 5 but have their own on the
    // second page, where 0 to 5 get none.
    const bool plain = (category >= 0 && category <= 5) || (category >= 14 && category <= 17);
    const bool peaked = category == 6 || category == 7;
    const bool tiled = category >= 8 && category <= 13;
    if (page == 0) {
        if (plain) {
            Name(tooltips, {{0, 14, 1070640}});
        } else if (peaked) {
            Name(tooltips, {{0, 10, 1070640}, {11, 15, 1070652}});
        } else if (tiled) {
            // Cell 5 ends at 1070665 and cell 8 resumes at 1070666; the two cells between take ids
            // from further up.
            Name(tooltips, {{0, 5, 1070660}, {6, 6, 1070680}, {7, 7, 1070681}, {8, 15, 1070666}});
        }
        return;
    }
    if (page != 1) {
        return;
    }
    if (peaked) {
        Name(tooltips, {{0, 2, 1070657}});
    } else if (tiled) {
        Name(tooltips, {{2, 4, 1070674}, {10, 12, 1070677}});
    } else if (category == 14 || category == 15) {
        Name(tooltips, {{1, 4, 1070656}, {5, 5, 1070682}, {6, 6, 1070683}, {9, 13, 1070684}});
        // The extra cell continues the last run, which ends with 1070688 at cell 13.
        if (category == 15) {
            Name(tooltips, {{14, 14, 1070689}});
        }
    } else if (category == 16 || category == 17) {
        Name(tooltips, {{1, 4, 1070656}, {9, 12, 1070684}, {15, 15, 1070654}});
    }
}
