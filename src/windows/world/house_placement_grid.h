// The house placement grid: the cells a house's components and the designer's tool occupy.
#pragma once

#include <cstdint>

class CHousePlacementGrid {
public:
    // Clears the component half of the grid.
    void ClearCells();
    // Enters one component at its offsets from the house.
    void AddComponent(int32_t dx, int32_t dy, int32_t dz, uint16_t graphic);
    // Rebuilds the grid of the house being designed (while the designer window exists).
    static void Build(uint32_t houseSerial);
};
