// What the erase tool removes: a component of the player's floor (never the plain floor tile),
// the floor tile left in place on the first floor, and the rest of a staircase whose piece went.
#include "gump/core/input_routing.h"
#include "net/handlers/encoded_command.h"
#include "windows/world/house/house_component_table.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_designer_state.h"
#include "windows/world/house/house_pieces.h"
#include "world/houses/multi_components.h"
#include "world/objects/item.h"

namespace {

// The z difference between one stair step and the next.
constexpr int32_t kStepHeight = 5;
constexpr int32_t kMaxClimb = 3;
// Offset from the house's own z; the placement grid's lowest slot starts at the same 7.
constexpr int16_t kFirstFloorOffset = 7;

// Matches by object identity, so two equal pieces in one cell stay distinct. The house must have a
// component list.
const MultiComponentNode* ComponentNode(const CItem* house, const CDrawObject* object) {
    for (const MultiComponentNode& node : house->multiList->nodes) {
        if (node.object == object) {
            return &node;
        }
    }
    return nullptr;
}

void AddPlainFloorTile(uint32_t serial, int32_t dx, int32_t dy, int32_t dz) {
    CHouseDesigner::AddComponentToMulti(
        serial, {kPlainFloorTile, 0, static_cast<int16_t>(dx), static_cast<int16_t>(dy),
                 static_cast<int16_t>(dz)});
}

// The tall pieces of the cell on the current floor go; the first floor keeps its floor tile.
void RemovePiecesAt(CItem* house, int32_t dx, int32_t dy) {
    int32_t low = 0, high = 0;
    CHouseDesigner::GetFloorZRange(low, high, -1);
    // The scan starts afresh after each removal, because removing a component changes the list
    // being walked. It ends with a pass that finds nothing.
    for (bool removed = true; removed;) {
        removed = false;
        for (const MultiComponentNode& node : house->multiList->nodes) {
            const CStaticItem* c = node.object;
            // The cell is compared by offsets from the house but the height by world z, since the
            // floor range is in world z.
            if (c && node.dx == dx && node.dy == dy && c->z >= low && c->z <= high &&
                IsTallHousePiece(c->TileGraphic())) {
                CHouseDesigner::RemoveComponentFromMulti(
                    house->serial, {c->graphic, c->hue, node.dx, node.dy, node.dz});
                removed = true;
                break;
            }
        }
    }
    // Done whether or not a piece was removed from the cell.
    if (CHouseDesigner::GetCurrentFloor() == 1) {
        AddPlainFloorTile(house->serial, dx, dy, kFirstFloorOffset);
    }
}

// The tall component at the cell and z, or null.
const CStaticItem* TallComponentAt(const CItem* house, int32_t dx, int32_t dy, int32_t z) {
    // The z must match exactly, so a climb finds only pieces stacked in full steps of 5.
    for (const MultiComponentNode& node : house->multiList->nodes) {
        if (node.object && node.dx == dx && node.dy == dy && node.object->z == z &&
            IsTallHousePiece(node.object->TileGraphic())) {
            return node.object;
        }
    }
    return nullptr;
}

// The rest of a staircase goes as the server would take it: from the piece (a block climbs at
// most three steps to find a stair piece and its direction) four cells along the stairs.
void RemoveStaircaseAround(CItem* house, int32_t graphic, int32_t dx, int32_t dy, int32_t z) {
    // Only the block and the four stair pieces lead to a staircase; the line's other pieces (-1)
    // and foreign graphics (-2) go alone.
    int32_t kind = GetStairPieceKind(graphic);
    if (kind < 0) {
        return;
    }
    // How many steps the piece stands above the floor: with the floor at 7, a piece at 17 is 2
    // steps up.
    int32_t steps = (z - FloorLowZ()) / kStepHeight;
    // Only a block, which has no direction of its own, climbs. Each piece found above replaces the
    // kind, and the first one that is not a block ends the loop.
    for (int32_t climbZ = z; kind == 0 && steps < kMaxClimb;) {
        climbZ += kStepHeight;
        const CStaticItem* above = TallComponentAt(house, dx, dy, climbZ);
        if (!above || !IsStairsGraphic(above->graphic)) {
            break;
        }
        kind = GetStairPieceKind(above->graphic);
        ++steps;
    }
    // The walk starts at the foot of the stairs, as many cells back as the piece is steps high.
    // For kind 2 at dx 5 and 2 steps up, x starts at 3 and cells 3, 4, 5 and 6 are emptied.
    int32_t x = dx, y = dy, stepX = 0, stepY = 0;
    switch (kind) {
        case 1:
            y = dy + steps;
            stepY = -1;
            break;
        case 3:
            y = dy - steps;
            stepY = 1;
            break;
        case 2:
            x = dx - steps;
            stepX = 1;
            break;
        case 4:
            x = dx + steps;
            stepX = -1;
            break;
        default:
            // No direction was found, as with a lone block, so nothing further is removed.
            return;
    }
    for (int32_t cell = 0; cell < 4; ++cell) {
        RemovePiecesAt(house, x + cell * stepX, y + cell * stepY);
    }
}

}  // namespace

void GetEraseRange(int32_t& low, int32_t& high) {
    const int32_t floor = CHouseDesigner::GetCurrentFloor();
    CHouseDesigner::GetFloorZRange(low, high, floor);
    const int32_t base = DesignerState().baseZ;
    // This and the case below override the range fetched above. Without a base the range shrinks
    // to z 0 alone.
    if (base == kBaseZUnset) {
        low = high = 0;
    } else if (floor <= 1) {
        low = base;
        high = base + 26;
    }
}

bool IsStairsGraphic(int32_t graphic) {
    // The line's other pieces (-1) count as stairs too.
    return GetStairPieceKind(graphic) != -2;
}

int32_t GetStairPieceKind(int32_t graphic) {
    const CHouseComponentTable* stairs = CHouseDesigner::GetComponentTable(kHouseStairs);
    // Zero is turned away so that an unused slot of a line cannot match.
    if (!stairs || graphic <= 0) {
        return -2;
    }
    for (const auto& e : stairs->Entries()) {
        // Slot 8 holds the block. Slots 0 to 3 become kinds 1 to 4, which RemoveStaircaseAround
        // reads as directions, and slots 4 to 7 have none.
        if (e->graphics[8] == graphic) {
            return 0;
        }
        for (int32_t i = 0; i < 8; ++i) {
            if (e->graphics[static_cast<size_t>(i)] == graphic) {
                return i < 4 ? i + 1 : -1;
            }
        }
    }
    return -2;
}

void CHouseDesigner::EraseObject(CItem* house, CDrawObject* object) {
    if (!object || !object->IsGameObject()) {
        return;
    }
    if (GetToolMode() == 1) {
        ArmErase();
    }
    const auto* c = static_cast<const CStaticItem*>(object);
    int32_t low = 0, high = 0;
    GetEraseRange(low, high);
    if (!house->multiList || !InShiftedRange(c->z, c->graphic, low, high)) {
        return;
    }
    const MultiComponentNode* node = ComponentNode(house, object);
    // The object must be a component of this very house.
    if (!node || c->graphic == kPlainFloorTile) {
        return;
    }
    // Everything needed later is copied here, before the removal, after which neither the object
    // nor its node is read again.
    const HouseDesignComponent erased{c->graphic, c->hue, node->dx, node->dy, node->dz};
    const int32_t worldZ = c->z, worldY = c->y;
    const bool roof = IsRoofPiece(c->TileGraphic());
    const bool flat = !IsTallHousePiece(c->TileGraphic());
    // The server is told of the one piece only; the staircase and floor tile changes below are
    // made locally to match.
    SendDesignCommand(roof ? EncodedCommand::DesignEraseRoof : EncodedCommand::DesignErase,
                      {erased.graphic, erased.dx, erased.dy, erased.dz});
    RemoveComponentFromMulti(house->serial, erased);
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    const int32_t floor = GetCurrentFloor();
    // The bounds must be fetched before maxY is compared, so the order of the two operands
    // matters.
    const bool frontRow = GetHouseBounds(minX, minY, maxX, maxY) && worldY == maxY;
    // A stair piece in the front row goes alone while floor 0 or 1 is shown; elsewhere the rest of
    // its staircase follows.
    if (IsStairsGraphic(erased.graphic) && !(frontRow && floor <= 1)) {
        RemoveStaircaseAround(house, erased.graphic, erased.dx, erased.dy, worldZ);
    }
    // A flat piece erased on the first floor is replaced at its own offsets, so the cell is not
    // left without a floor.
    if (floor == 1 && flat && !roof) {
        AddPlainFloorTile(house->serial, erased.dx, erased.dy, erased.dz);
    }
}
