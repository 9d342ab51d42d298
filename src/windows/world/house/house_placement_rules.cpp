// Where the designer may put a component: the budgets, the edge rule, the tests per tool, and the
// placements with their local prediction (a piece replaces the overlapping pieces of its class).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "gump/core/cursor.h"
#include "gump/core/input_routing.h"
#include "net/handlers/encoded_command.h"
#include "windows/world/house/house_component_table.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_designer_state.h"
#include "windows/world/house/house_pieces.h"
#include "windows/world/house/supp_info_table.h"
#include "world/houses/multi_components.h"
#include "world/houses/multi_placement.h"
#include "world/objects/item.h"

namespace {

constexpr uint32_t kWallFlag = 0x10;

// The bounds include both ends, but row y == maxY is closed to ordinary pieces and staircases;
// tool 4 alone builds there. CanPlaceStaircase also uses the type for offsets from the staircase's
// origin.
struct Bounds {
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
};

bool ReadBounds(Bounds& b) {
    return CHouseDesigner::GetHouseBounds(b.minX, b.minY, b.maxX, b.maxY);
}

bool IsWallPiece(uint32_t graphic) {
    return (GetItemTileFlags(graphic) & kWallFlag) != 0;
}

// Off the first row and column anything goes; there the piece's own record must allow it.
bool EdgeAllows(int32_t x, int32_t y, int32_t graphic, const Bounds& b) {
    const CSuppInfoTable& supp = GetSuppInfoTable();
    const auto g = static_cast<uint32_t>(graphic);
    // The corner lies on both edges, so it is asked first; otherwise the minimum-x test would
    // answer for it.
    if (x == b.minX && y == b.minY) {
        return supp.AllowsCorner(g);
    }
    if (x == b.minX) {
        return supp.AllowsMinXEdge(g);
    }
    if (y == b.minY) {
        return supp.AllowsMinYEdge(g);
    }
    return true;
}

// Doors are held against their own maximum, so they are taken out of the count compared with
// GetMaxComponents.
int32_t PlainPieces() {
    return CHouseDesigner::GetComponentCount() - CHouseDesigner::GetDoorCount();
}

// Swapping a piece for one of its own kind leaves the counts as they were, so both swap cases are
// settled before the budget is looked at. A full design can therefore still be altered.
bool CanPlacePiece(int32_t x, int32_t y, const Bounds& b) {
    if (x < b.minX || x > b.maxX || y < b.minY || y >= b.maxY) {
        return false;
    }
    const int32_t z = PlayerZ();
    if (CHouseDesigner::AnyComponentInBox(false, false, true, x, y, z, x, y, z)) {
        return false;
    }
    const int32_t selected = CHouseDesigner::GetSelectedGraphic();
    const auto sel = static_cast<uint32_t>(selected);
    // -1 stands for nothing found. If several pieces of a kind share the cell and height, the last
    // one in the list is compared.
    int32_t flat = -1, tall = -1;
    for (const MultiComponentNode& node : DesignedHouse()->multiList->nodes) {
        const CStaticItem* c = node.object;
        if (!c || c->x != x || c->y != y || c->z != z) {
            continue;
        }
        if (IsTallHousePiece(c->TileGraphic()) || IsRoofPiece(c->TileGraphic())) {
            tall = c->graphic;
        } else {
            flat = c->graphic;
        }
    }
    const bool selDoor = CHouseDesigner::IsDoorOrTeleporterGraphic(selected);
    // A swap has to be door for door or plain for plain, because a mixed one would shift a unit
    // between the two budgets; that case goes on to the budget test. A surface swap skips the edge
    // rule, the tall swap below does not.
    if (flat != -1 && CSuppInfoTable::IsSurfacePiece(static_cast<uint32_t>(flat)) &&
        CSuppInfoTable::IsSurfacePiece(sel) &&
        CHouseDesigner::IsDoorOrTeleporterGraphic(flat) == selDoor) {
        return true;
    }
    if (tall != -1 && !CSuppInfoTable::IsSurfacePiece(static_cast<uint32_t>(tall)) &&
        !CSuppInfoTable::IsSurfacePiece(sel) &&
        CHouseDesigner::IsDoorOrTeleporterGraphic(tall) == selDoor) {
        return EdgeAllows(x, y, selected, b);
    }
    const bool budget = selDoor ? CHouseDesigner::GetDoorCount() < CHouseDesigner::GetMaxDoors()
                                : PlainPieces() < CHouseDesigner::GetMaxComponents();
    return budget && EdgeAllows(x, y, selected, b);
}

bool CanPlaceStaircase(int32_t x, int32_t y, const Bounds& b) {
    const int32_t multi = CHouseDesigner::GetSelectedGraphic();
    if (multi <= 0 || CHouseDesigner::GetCurrentFloor() >= CHouseDesigner::GetFloorCount()) {
        return false;
    }
    std::vector<MultiRecord> records;
    // The -1 lets a staircase fill the budget exactly: with a maximum of 100 and 10 records, 90
    // plain pieces pass (99 is below 100) and 91 are refused.
    if (!LoadMultiComponents(static_cast<uint32_t>(multi), records) || records.empty() ||
        PlainPieces() + static_cast<int32_t>(records.size()) - 1 >=
            CHouseDesigner::GetMaxComponents()) {
        return false;
    }
    Bounds s;
    CHouseDesigner::GetMultiBounds(static_cast<uint32_t>(multi), true, s.minX, s.minY, s.maxX,
                                   s.maxY);
    // The whole staircase must keep off the first column, the first row and the last row, but it
    // may reach the last column.
    if (x + s.minX <= b.minX || y + s.minY <= b.minY || x + s.maxX > b.maxX ||
        y + s.maxY >= b.maxY) {
        return false;
    }
    int32_t low = 0, high = 0;
    CHouseDesigner::GetFloorZRange(low, high, -1);
    // Only tall pieces are in the way, so flooring may lie beneath. The box reaches 20 above the
    // floor's range to catch tall pieces higher up as well.
    return !CHouseDesigner::AnyComponentInBox(true, false, false, x + s.minX, y + s.minY, low,
                                              x + s.maxX, y + s.maxY, high + 20);
}

// The new piece covers dz to dz + height - 1: with dz 7 and height 20 that is 7 to 26, while a
// roof piece already in the list counts from 4. The caller must have checked node.object.
bool OverlapsPiece(const MultiComponentNode& node, int32_t dx, int32_t dy, int32_t dz,
                   int32_t height) {
    const int32_t from = IsRoofPiece(node.object->TileGraphic()) ? dz - 3 : dz;
    return node.dx == dx && node.dy == dy && node.dz >= from && node.dz <= dz + height - 1;
}

// A wall and a roof do not displace each other even when both are tall. Otherwise equal tallness
// decides, so a flat piece stays when a tall one is set on it.
bool IsSamePieceClass(uint32_t graphic, uint32_t existing) {
    if ((IsRoofPiece(graphic) && IsWallPiece(existing)) ||
        (IsWallPiece(graphic) && IsRoofPiece(existing))) {
        return false;
    }
    return IsTallHousePiece(graphic) == IsTallHousePiece(existing);
}

// The prediction of a placement: the overlapping pieces of the new piece's class go first.
void ReplaceComponentAt(CItem* house, int32_t dx, int32_t dy, int32_t dz, uint16_t graphic,
                        int32_t height) {
    if (CHouseDesigner::GetToolMode() == 3) {
        height += 20;
    }
    // A removal changes the list being walked, so the scan breaks off at once and starts again
    // from the front. It ends with a pass that finds nothing to remove.
    for (bool removed = true; removed;) {
        removed = false;
        for (const MultiComponentNode& node : house->multiList->nodes) {
            if (node.object && OverlapsPiece(node, dx, dy, dz, height) &&
                IsSamePieceClass(graphic, node.object->TileGraphic())) {
                const HouseDesignComponent old{node.object->graphic, node.object->hue, node.dx,
                                               node.dy, node.dz};
                CHouseDesigner::RemoveComponentFromMulti(house->serial, old);
                removed = true;
                break;
            }
        }
    }
    CHouseDesigner::AddComponentToMulti(
        house->serial,
        {graphic, 0, static_cast<int16_t>(dx), static_cast<int16_t>(dy), static_cast<int16_t>(dz)});
}

}  // namespace

bool CursorCell(int32_t& x, int32_t& y) {
    int32_t mx = 0, my = 0;
    GetMousePosition(mx, my);
    return GetObjectCellPosition(mx, my + CHouseDesigner::GetViewZOffset(), x, y);
}

// Unreadable bounds give 0, and as the callers ask for a count below the maximum, no budget test
// passes then.
int32_t CHouseDesigner::GetMaxComponents() {
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!GetHouseBounds(minX, minY, maxX, maxY)) {
        return 0;
    }
    // d leaves out the last row. For x -3 to 3, y -3 to 4 and one floor, w and d are 7, inner is
    // 36 and quarter is 9: 60 + 9 + 30 = 99 pieces, and so 4 doors.
    const int32_t w = maxX - minX + 1, d = maxY - minY, f = GetFloorCount();
    const int32_t inner = (w - 1) * (d - 1);
    const auto quarter = static_cast<int32_t>(std::trunc(static_cast<double>(f) * inner / 4.0));
    return f * (inner + 2 * (w + d) - 4) + quarter + 2 * d + 3 * w - 5;
}

int32_t CHouseDesigner::GetMaxDoors() {
    return GetMaxComponents() / 20;
}

int32_t CHouseDesigner::GetDesignCost() {
    return GetComponentCount() * 500;
}

// Both ends belong to the box, so equal corners test one cell at one height. A piece counts if it
// fits any kind asked for; a stair piece is also tall or flat.
bool CHouseDesigner::AnyComponentInBox(bool tall, bool flat, bool stairs, int32_t x0, int32_t y0,
                                       int32_t z0, int32_t x1, int32_t y1, int32_t z1) {
    const CItem* house = DesignedHouse();
    if (!house) {
        return false;
    }
    for (const MultiComponentNode& node : house->multiList->nodes) {
        const CStaticItem* c = node.object;
        if (!c || c->x < x0 || c->x > x1 || c->y < y0 || c->y > y1 || c->z < z0 || c->z > z1) {
            continue;
        }
        const bool isTall = IsTallHousePiece(c->TileGraphic());
        if ((tall && isTall) || (flat && !isTall) || (stairs && IsStairsGraphic(c->graphic))) {
            return true;
        }
    }
    return false;
}

bool CHouseDesigner::CanPlaceAt(int32_t x, int32_t y) {
    Bounds b;
    if (!DesignedHouse() || !ReadBounds(b)) {
        return false;
    }
    switch (GetToolMode()) {
        case 0:
        case 2:
            return CanPlacePiece(x, y, b);
        case 4: {
            const int32_t floor = GetCurrentFloor();
            // This is the one row the other tools refuse, without its first cell.
            return x > b.minX && x <= b.maxX && y == b.maxY && (floor == 0 || floor == 1) &&
                   PlainPieces() < GetMaxComponents();
        }
        case 3:
            return CanPlaceStaircase(x, y, b);
        default:
            return false;
    }
}

void CHouseDesigner::PlacePieceAtCursor(CItem* house) {
    ArmPiecePlacement();
    int32_t x = 0, y = 0;
    if (!CursorCell(x, y) || !CanPlaceAt(x, y)) {
        UpdatePreviewAtCursor(true);
        return;
    }
    const HouseDesignerState& s = DesignerState();
    const int32_t z = s.tool == 4 ? (s.baseZ == kBaseZUnset ? 0 : s.baseZ) : FloorLowZ();
    const int32_t dx = x - house->x, dy = y - house->y, dz = z - house->z;
    const auto graphic = static_cast<uint16_t>(s.selectedGraphic);
    // An identical piece already in place ends the click before a command is sent; roof mode skips
    // this check.
    if (!house->multiList ||
        (!s.roofMode && house->multiList->Find(PackHouseXY(dx, dy), dz, graphic))) {
        return;
    }
    if (s.roofMode) {
        SendDesignCommand(EncodedCommand::DesignRoof, {graphic, dx, dy, RoofPlacementZ(graphic)});
    } else {
        SendDesignCommand(EncodedCommand::DesignPlace, {graphic, dx, dy});
    }
    ReplaceComponentAt(house, dx, dy, dz, graphic, 20);
    PlaceHouseAgain(house);
}

void CHouseDesigner::PlaceStairsAtCursor(CItem* house) {
    const int32_t multi = GetSelectedGraphic();
    // With nothing selected nothing is armed, and in tool 3 CanPlaceStaircase refuses the cell
    // too, so no command goes out.
    if (multi > 0) {
        ArmStairsPlacement();
    }
    int32_t x = 0, y = 0;
    if (!CursorCell(x, y) || !CanPlaceAt(x, y)) {
        UpdatePreviewAtCursor(true);
        return;
    }
    const int32_t dx = x - house->x, dy = y - house->y, dz = FloorLowZ() - house->z;
    SendDesignCommand(EncodedCommand::DesignStairs, {multi, dx, dy});
    std::vector<MultiRecord> records;
    if (!IsDesigning() || !house->multiList ||
        !LoadMultiComponents(static_cast<uint32_t>(multi), records)) {
        return;
    }
    // One command names the whole staircase, but the local copy needs its single records. Each
    // clears from its own height upward, so a plain step at height 5 spares one placed before it
    // at 0 in the same cell; in reverse order the lower would remove the upper.
    for (const MultiRecord& r : records) {
        ReplaceComponentAt(house, dx + r.x, dy + r.y, dz + r.z, r.graphic, 20);
    }
}
