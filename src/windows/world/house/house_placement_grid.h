// The placement grid of a house being designed: its components in 32 x 32 cells and up to four
// floor slots, and whether each wall, floor and roof piece stands on something (a floor above
// the ground needs a wall below or a bridge of floor to one, a wall support or a legal floor
// beside it, a roof support). The designer colours illegal pieces by it and refuses to commit
// while one is left.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

struct HouseDesignEntry;

struct HousePlacementCell {
    // The legality half, recomputed per floor slot.
    uint8_t processed = 0;
    uint8_t supported = 0;
    uint8_t floorSupport = 0;
    uint8_t roofSupport = 0;
    uint8_t floorLegal = 0;
    uint8_t roofLegal = 0;
    // 0 illegal, 1 legal by support or floor, 2 legal by joining a wall of value 1.
    uint8_t wallLegal = 0;
    // The component half.
    uint16_t floorGraphic = 0;
    uint16_t wallGraphic = 0;
    uint16_t roofGraphic = 0;
    uint8_t blockedBelow = 0;
    uint8_t blocked = 0;
};

class CHousePlacementGrid {
public:
    static constexpr int32_t kSize = 32;
    static constexpr int32_t kSlots = 4;

    struct Cell {
        int32_t x, y, slot;
    };

    // The house object's position, the house's world bounds (max y one past the last row) and
    // its floor count; invalid dimensions make every operation a no-op.
    CHousePlacementGrid(int32_t houseX, int32_t houseY, int32_t houseZ, int32_t minX, int32_t maxX,
                        int32_t minY, int32_t maxY, int32_t floors);

    bool HasValidDimensions() const;
    // Recomputes everything from the components of the house with that serial.
    void Build(uint32_t houseSerial);
    // False, after a system message naming the first illegal piece, when a floor has one.
    bool CheckAll(bool flag);
    bool CheckFloor(int32_t slot);
    // For a piece at world coordinates: whether it stands legally (outside the grid: yes).
    bool IsLegal(const HouseDesignEntry& entry) const;
    // Clears the component half and enters one component at its offsets from the house.
    void ClearCells();
    void AddComponent(int32_t dx, int32_t dy, int32_t dz, uint16_t graphic);

    // The cell of a position (house-relative offsets or world coordinates); nothing outside the
    // grid or below the first floor. Roof pieces count 3 lower, low roof pieces 6.
    std::optional<Cell> CellOf(int32_t x, int32_t y, int32_t z, bool relative, bool roof,
                               bool lowRoof) const;
    const HousePlacementCell& At(int32_t x, int32_t y, int32_t slot) const {
        return cells_[Index(x, y, slot)];
    }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    int32_t Floors() const { return floors_; }

private:
    static size_t Index(int32_t x, int32_t y, int32_t slot) {
        return static_cast<size_t>((x * kSize + y) * kSlots + slot);
    }
    static bool InArea(int32_t x, int32_t y) { return x >= 0 && x < kSize && y >= 0 && y < kSize; }
    HousePlacementCell& CellAt(int32_t x, int32_t y, int32_t slot) {
        return cells_[Index(x, y, slot)];
    }
    void ClearFloor(int32_t slot);
    void MarkWallSupport(int32_t slot);
    void SupportFromWall(int32_t x, int32_t y, int32_t slot);
    void SpreadSupport(int32_t slot);
    bool BridgeFloor(int32_t x, int32_t y, int32_t slot, int32_t dx, int32_t dy);
    bool BridgeRoof(int32_t x, int32_t y, int32_t slot, int32_t dx, int32_t dy);
    void MarkLegalFloors(int32_t slot);
    void MarkLegalRoofs(int32_t slot);
    void MarkLegalWalls(int32_t slot);
    void MarkConnectedWalls(int32_t slot, uint8_t value);
    bool MeetsEdgeConditions(int32_t x, int32_t y, uint16_t wall) const;
    bool IsConnectedToLegalWall(int32_t x, int32_t y, int32_t slot) const;
    bool FloorLegalAt(int32_t x, int32_t y, int32_t slot) const;

    std::array<HousePlacementCell, kSize * kSize * kSlots> cells_{};
    int32_t width_;
    int32_t height_;
    int32_t floors_;
    int32_t houseX_, houseY_, houseZ_;
    int32_t minX_, maxX_, minY_, maxY_;
};
