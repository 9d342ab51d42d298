/*
 * Sorts a house's components into cells by column, row and storey, and answers from them whether
 * pieces stand legally. Build has the component list fill the cells and then runs the support and
 * legality passes slot by slot. CheckAll, CheckFloor and IsLegal only read what the last Build
 * left, so it must run again after the design changes. Adding a piece and asking about one both go
 * through CellOf, which keeps the two in agreement on the cell.
 */
#include "windows/world/house/house_placement_grid.h"

#include "app/report/report.h"
#include "windows/world/house/house_design_entry.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_pieces.h"
#include "windows/world/house/supp_info_table.h"
#include "world/houses/multi_components.h"
#include "world/objects/item.h"
#include "world/speech/system_message.h"

namespace {

constexpr uint16_t kIllegalPieceHue = 946;
constexpr uint8_t kSystemFont = 3;
// The graphics that block their cell like a tall surface piece.
constexpr uint16_t kFirstBlockingGraphic = 6173;
// The range includes both ends.
constexpr uint16_t kLastBlockingGraphic = 6184;

}  // namespace

CHousePlacementGrid::CHousePlacementGrid(int32_t houseX, int32_t houseY, int32_t houseZ,
                                         int32_t minX, int32_t maxX, int32_t minY, int32_t maxY,
                                         int32_t floors)
    : width_(maxX - minX + 1),
      height_(maxY - minY + 1),
      floors_(floors),
      houseX_(houseX),
      houseY_(houseY),
      houseZ_(houseZ),
      minX_(minX),
      maxX_(maxX),
      minY_(minY),
      maxY_(maxY) {
    if (HasValidDimensions()) {
        for (int32_t slot = 0; slot < floors_; ++slot) {
            ClearFloor(slot);
        }
        ClearCells();
    }
    // Loaded even for invalid dimensions.
    GetSuppInfoTable().Load();
}

// The cell array has a fixed size, so this check keeps loops over width, height and floors inside
// it.
bool CHousePlacementGrid::HasValidDimensions() const {
    return width_ >= 1 && width_ <= kSize && height_ >= 1 && height_ <= kSize && floors_ >= 1 &&
           floors_ <= kSlots;
}

std::optional<CHousePlacementGrid::Cell> CHousePlacementGrid::CellOf(int32_t x, int32_t y,
                                                                     int32_t z, bool relative,
                                                                     bool roof,
                                                                     bool lowRoof) const {
    if (!relative) {
        x -= houseX_;
        y -= houseY_;
        z -= houseZ_;
    }
    // Roof pieces start below the storey they belong to, so the thresholds drop for them.
    const int32_t lowered = roof ? (lowRoof ? 6 : 3) : 0;
    int32_t slot = -1;
    // Tried from the top, so the highest threshold reached wins: 7, 27, 47 or 67. At offset 24 a
    // wall falls in slot 0, but an ordinary roof piece reaches 27 - 3 and falls in slot 1.
    for (int32_t s = kSlots - 1; s >= 0; --s) {
        if (z >= 7 + 20 * s - lowered) {
            slot = s;
            break;
        }
    }
    // Turns the offset from the house into one from the area's corner: with the house at 100 and
    // min x at 96, offset -4 is column 0.
    const Cell cell{x + houseX_ - minX_, y + houseY_ - minY_, slot};
    if (slot < 0 || !InArea(cell.x, cell.y)) {
        return std::nullopt;
    }
    return cell;
}

void CHousePlacementGrid::ClearCells() {
    if (!HasValidDimensions()) {
        return;
    }
    // The legality half keeps its values here; ClearFloor is run for each floor before it is
    // computed anew.
    for (HousePlacementCell& c : cells_) {
        c.floorGraphic = c.wallGraphic = c.roofGraphic = 0;
        c.blockedBelow = c.blocked = 0;
    }
}

void CHousePlacementGrid::AddComponent(int32_t dx, int32_t dy, int32_t dz, uint16_t graphic) {
    if (!HasValidDimensions()) {
        return;
    }
    const bool roof = IsRoofPiece(graphic);
    const std::optional<Cell> cell =
        CellOf(dx, dy, dz, true, roof, roof && IsLowRoofGraphic(graphic));
    if (!cell) {
        return;
    }
    HousePlacementCell& c = CellAt(cell->x, cell->y, cell->slot);
    // A tall piece that cannot be walked on is a wall or a roof. Everything else, a flat roof
    // piece included, is entered as a floor. Each kind has one place per cell, so a later piece
    // replaces an earlier one.
    if (IsTallHousePiece(graphic) && !IsSurfaceFlagged(graphic)) {
        (roof ? c.roofGraphic : c.wallGraphic) = graphic;
        return;
    }
    c.floorGraphic = graphic;
    if (graphic >= kFirstBlockingGraphic && graphic <= kLastBlockingGraphic) {
        c.blocked = 1;
    }
    // A tall surface piece, such as a stair block, takes up its own cell and reaches into the one
    // above. The top slot has nothing above it, hence the bound.
    if (IsTallHousePiece(graphic)) {
        c.blocked = 1;
        if (cell->slot + 1 < kSlots) {
            HousePlacementCell& above = CellAt(cell->x, cell->y, cell->slot + 1);
            above.blocked = 1;
            above.blockedBelow = 1;
        }
    }
}

void CHousePlacementGrid::Build(uint32_t houseSerial) {
    if (!HasValidDimensions()) {
        return;
    }
    CItem* house = FindObjectBySerial(houseSerial);
    if (!house || !house->multiList) {
        return;
    }
    // The components must be in place before the passes, which judge the cells' graphics.
    house->multiList->FillPlacementGrid(*this);
    // Slots go from the ground up, and support is worked out before legality. The joining pass
    // comes last because it extends from walls already marked 1.
    for (int32_t slot = 0; slot < floors_; ++slot) {
        ClearFloor(slot);
        MarkWallSupport(slot);
        SpreadSupport(slot);
        MarkLegalFloors(slot);
        MarkLegalRoofs(slot);
        MarkLegalWalls(slot);
        MarkConnectedWalls(slot, 2);
    }
}

bool CHousePlacementGrid::CheckAll(bool) {
    // A grid that cannot hold the house checks nothing, so the design is not passed.
    if (!HasValidDimensions()) {
        return false;
    }
    // Stops at the first failing floor, so the player gets one message and not one per floor.
    for (int32_t slot = 0; slot < floors_; ++slot) {
        if (!CheckFloor(slot)) {
            return false;
        }
    }
    return true;
}

bool CHousePlacementGrid::CheckFloor(int32_t slot) {
    if (!HasValidDimensions() || slot < 0) {
        return false;
    }
    // A slot above the house's floors has nothing to check and passes, whereas a negative one
    // fails.
    if (slot >= floors_) {
        return true;
    }
    for (int32_t x = 0; x < width_; ++x) {
        for (int32_t y = 0; y < height_; ++y) {
            const HousePlacementCell& c = At(x, y, slot);
            const char* message = nullptr;
            // Within a cell the wall is judged first, then the floor, then the roof, and the first
            // fault ends the check.
            if (c.wallGraphic && !c.wallLegal) {
                message = "Illegal Object!";
            } else if (c.floorGraphic && !c.floorLegal) {
                message = "Illegal Floor!";
            } else if (c.roofGraphic && !c.roofLegal) {
                message = "Illegal Roof!";
            }
            if (message) {
                ShowSystemMessage(kIllegalPieceHue, kSystemFont, message);
                return false;
            }
        }
    }
    return true;
}

bool CHousePlacementGrid::IsLegal(const HouseDesignEntry& entry) const {
    if (!HasValidDimensions()) {
        return true;
    }
    const bool roof = IsRoofPiece(entry.graphic);
    const std::optional<Cell> cell =
        CellOf(entry.x, entry.y, entry.z, false, roof, roof && IsLowRoofGraphic(entry.graphic));
    if (!cell) {
        return true;
    }
    const HousePlacementCell& c = At(cell->x, cell->y, cell->slot);
    // The entry is judged only if its graphic is the one the cell holds for that kind; the cell's
    // verdict belongs to that piece.
    if (CSuppInfoTable::IsSurfacePiece(entry.graphic) && entry.graphic == c.floorGraphic) {
        return c.floorLegal != 0;
    }
    if (entry.graphic == c.roofGraphic) {
        ReportMessage("It's a roof tile");
        return c.roofLegal != 0;
    }
    if (entry.graphic == c.wallGraphic) {
        return c.wallLegal != 0;
    }
    // A piece the cell does not hold has no verdict, so it counts as legal.
    return true;
}
