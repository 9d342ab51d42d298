// The designed house's components as the server and the local predictions change them, the
// virtual floor tiles of the upper floors, and the highlighted components.
#include <algorithm>

#include "gfx/world/world_view.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/house_designer_state.h"
#include "windows/world/house/house_pieces.h"
#include "world/houses/house_design_cache.h"
#include "world/houses/multi_components.h"
#include "world/objects/item.h"
#include "world/objects/world_objects.h"

namespace {

// Finds the house by serial and insists on a component list, so the methods below can walk
// multiList without another test. It does not ask who owns the list, which DesignedHouse does.
CItem* HouseWithList(uint32_t serial) {
    CItem* house = FindObjectBySerial(serial);
    return house && house->multiList ? house : nullptr;
}

// Takes the tile out of the world unless it is already out, then destroys it. The pointer stays in
// designItems, so the caller has to drop it from there.
void DestroyDesignItem(CHouseDesignItem* item) {
    if (!item->detached) {
        item->DetachFromWorld();
    }
    item->Destroy();
}

// There is no grid when the house's bounds could not be found in BeginDesign, and then this does
// nothing.
void RebuildGrid(uint32_t serial) {
    if (CHousePlacementGrid* grid = DesignerState().grid.get()) {
        grid->Build(serial);
    }
}

}  // namespace

uint32_t PackHouseXY(int32_t x, int32_t y) {
    // Each coordinate keeps its low 16 bits, x in the lower half and y in the upper. The masks
    // stop a negative offset from spilling over: (-1, 2) gives 0x0002FFFF.
    return (static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) & 0xFFFF) << 16;
}

// Moves the house to the place it already has, then its components from that same origin. Both
// methods that change the list call this afterwards.
void PlaceHouseAgain(CItem* house) {
    const uint32_t xy = PackHouseXY(house->x, house->y);
    house->MoveTo(xy, house->z);
    house->MoveMultiComponents(xy, house->z);
}

void DestroyDesignItems() {
    HouseDesignerState& s = DesignerState();
    // Cleared before the tiles go, since the hovered item is one of them and the pointer would
    // dangle.
    s.hoveredItem = nullptr;
    // In a full teardown the pointers are only forgotten; no method is called on the tiles.
    if (IsFullTeardown()) {
        s.designItems.clear();
        return;
    }
    for (CHouseDesignItem* item : s.designItems) {
        DestroyDesignItem(item);
    }
    s.designItems.clear();
}

void RedrawComponent(const HouseDesignEntry& e) {
    CItem* house = DesignedHouse();
    if (!house) {
        return;
    }
    // There is no early exit, so components that share a position and graphic are all redrawn.
    for (const MultiComponentNode& node : house->multiList->nodes) {
        CStaticItem* c = node.object;
        if (c && c->x == e.x && c->y == e.y && c->z == e.z && c->graphic == e.graphic) {
            InvalidateDrawObject(c);
        }
    }
}

void CHouseDesigner::AddComponentToMulti(uint32_t houseSerial, const HouseDesignComponent& entry) {
    CItem* house = HouseWithList(houseSerial);
    // A component already at this offset with this graphic ends the call here, so a repeated add
    // changes neither the counts nor the cache.
    if (!house ||
        house->multiList->Find(PackHouseXY(entry.dx, entry.dy), entry.dz, entry.graphic)) {
        return;
    }
    const HouseDesignerState& s = DesignerState();
    HouseDesignComponent placed = entry;
    if (s.roofMode) {
        // In roof mode the given height is raised by the chosen roof height. With dz 27 and roofZ
        // 6, an ordinary roof piece lands at 33 and a low one at 30.
        placed.dz = static_cast<int16_t>(placed.dz + RoofPlacementZ(entry.graphic));
    }
    AddMultiComponent(house, placed.dx, placed.dy, placed.dz, placed.graphic,
                      house->multiList->radius, false, 1, placed.hue);
    // The cache gets the adjusted copy, so it holds the same height as the live list.
    CHouseDesignCache::AddComponent(houseSerial, placed);
    const bool designed = houseSerial == s.houseSerial;
    // The virtual tiles exist only for the designed house, and a piece that is not tall takes the
    // place of the tile in its cell.
    if (designed && !IsTallHousePiece(entry.graphic)) {
        RemoveDesignItemAt(house->x + entry.dx, house->y + entry.dy, house->z + entry.dz);
    }
    PlaceHouseAgain(house);
    if (designed) {
        HouseDesignerState& m = DesignerState();
        // The counts are kept in step by hand here and in RemoveComponentFromMulti;
        // CountComponents works them out afresh from the list.
        ++m.componentCount;
        m.doorCount += IsDoorOrTeleporterGraphic(entry.graphic) ? 1 : 0;
        RebuildGrid(houseSerial);
    }
}

void CHouseDesigner::RemoveComponentFromMulti(uint32_t houseSerial,
                                              const HouseDesignComponent& entry) {
    CItem* house = HouseWithList(houseSerial);
    if (!house) {
        return;
    }
    // drawStyles is keyed by object pointer, so its entry has to go while the node can still be
    // found. Hue is part of the match, and the search stops at the first hit.
    for (const MultiComponentNode& n : house->multiList->nodes) {
        if (n.object && n.dx == entry.dx && n.dy == entry.dy && n.dz == entry.dz &&
            n.object->graphic == entry.graphic && n.object->hue == entry.hue) {
            DesignerState().drawStyles.erase(n.object);
            break;
        }
    }
    // When the list had no such component, the cache, tiles, counts and grid are left as they are.
    if (!house->multiList->RemoveComponent(entry)) {
        return;
    }
    CHouseDesignCache::RemoveComponent(houseSerial, entry);
    HouseDesignerState& s = DesignerState();
    const bool designed = houseSerial == s.houseSerial;
    // The reverse of adding: the cell that loses its piece gets a virtual tile back.
    if (designed && !IsTallHousePiece(entry.graphic)) {
        AddDesignItem(house->x + entry.dx, house->y + entry.dy, house->z + entry.dz);
    }
    PlaceHouseAgain(house);
    if (designed) {
        --s.componentCount;
        s.doorCount -= IsDoorOrTeleporterGraphic(entry.graphic) ? 1 : 0;
        RebuildGrid(houseSerial);
    }
}

void CHouseDesigner::RebuildDesignItems() {
    CItem* house = HouseWithList(DesignerState().houseSerial);
    if (!house || house->multiList->nodes.empty()) {
        return;
    }
    // The old tiles go before the bounds are known, so a house without bounds ends up with none.
    DestroyDesignItems();
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;
    if (!GetHouseBounds(minX, minY, maxX, maxY)) {
        return;
    }
    int32_t low = 0, high = 0;
    GetFloorZRange(low, high, GetFloorCount());
    // Read only after GetFloorZRange, which fills in the base z if it was still unset.
    const int32_t base = DesignerState().baseZ;
    // One layer for each floor from the second up, at that floor's lowest z. For three floors low
    // is base + 47, which gives layers at base + 27 and base + 47; a fourth floor adds base + 67.
    for (int32_t z = base + 27; z <= low; z += 20) {
        // The bounds carry one extra row in y, so maxY - 1 is the last row of the multi itself.
        // The first row and the first column get no tiles.
        for (int32_t y = minY + 1; y <= maxY - 1; ++y) {
            for (int32_t x = minX + 1; x <= maxX; ++x) {
                AddDesignItem(x, y, z);
            }
        }
    }
    // The layers are filled completely first, then opened wherever the house already has a piece
    // that is not tall.
    for (const MultiComponentNode& node : house->multiList->nodes) {
        if (node.object && !IsTallHousePiece(node.object->TileGraphic())) {
            RemoveDesignItemAt(node.object->x, node.object->y, node.object->z);
        }
    }
}

void CHouseDesigner::AddDesignItem(int32_t x, int32_t y, int32_t z) {
    uint16_t hue = 0;
    // The floor whose z range holds the tile sets its hue: 81 for the second, 86 for the third, 91
    // for the fourth. A z outside those floors keeps hue 0.
    for (int32_t floor = 4; floor >= 2 && hue == 0; --floor) {
        int32_t low = 0, high = 0;
        GetFloorZRange(low, high, floor);
        if (z >= low && z <= high) {
            hue = static_cast<uint16_t>(81 + 5 * (floor - 2));
        }
    }
    auto* item = new CHouseDesignItem(x, y, z, hue);
    DesignerState().designItems.push_back(item);
    // A tile above the player is still listed but kept out of the world until
    // UpdateComponentVisibility finds the player high enough.
    if (PlayerZ() >= z) {
        InvalidateDrawObject(item);
    } else {
        item->DetachFromWorld();
    }
}

void CHouseDesigner::RemoveDesignItemAt(int32_t x, int32_t y, int32_t z) {
    HouseDesignerState& s = DesignerState();
    const auto it = std::find_if(s.designItems.begin(), s.designItems.end(), [&](auto* item) {
        return item->x == x && item->y == y && item->z == z;
    });
    if (it == s.designItems.end()) {
        return;
    }
    // The hover pointer is dropped before the tile is destroyed, so ClearHighlights cannot touch
    // it later.
    if (s.hoveredItem == *it) {
        s.hoveredItem = nullptr;
    }
    DestroyDesignItem(*it);
    s.designItems.erase(it);
}

// Applies the rule of AddDesignItem again after the player's height changes: tiles at or below the
// player are in the world, higher ones are out. The detached flag keeps a tile from being placed
// or detached twice.
void CHouseDesigner::UpdateComponentVisibility() {
    const int32_t playerZ = PlayerZ();
    for (CHouseDesignItem* item : DesignerState().designItems) {
        if (item->z > playerZ) {
            if (!item->detached) {
                item->DetachFromWorld();
            }
        } else if (item->detached) {
            item->PlaceInWorld(PackHouseXY(item->x, item->y), item->z);
        }
    }
}

size_t CHouseDesigner::CountDesignItems() {
    return DesignerState().designItems.size();
}

// The span looks straight into the state's vector, so it must not be kept across a change of the
// highlights.
std::span<const HouseDesignEntry> CHouseDesigner::GetHighlights() {
    return DesignerState().highlights;
}

const CStaticItem* CHouseDesigner::GetHoveredDesignItem() {
    return DesignerState().hoveredItem;
}

void CHouseDesigner::ClearHighlights() {
    HouseDesignerState& s = DesignerState();
    // The list is emptied before the redraws because GetComponentHue reads it; a component drawn
    // while still listed would keep its highlight hue.
    const std::vector<HouseDesignEntry> highlights = std::move(s.highlights);
    s.highlights.clear();
    for (const HouseDesignEntry& e : highlights) {
        RedrawComponent(e);
    }
    if (s.hoveredItem) {
        // The hovered tile carries its mark in its own hue, so the saved one has to be put back
        // before the pointer is dropped.
        s.hoveredItem->SetHue(static_cast<uint16_t>(s.savedHue));
        InvalidateDrawObject(s.hoveredItem);
        s.hoveredItem = nullptr;
    }
}
