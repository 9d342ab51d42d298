// The hue sets of the swatch grids that windows embed (character creation, race change): the
// grid size and the hue of every cell by kind.
#pragma once

#include <cstdint>
#include <vector>

struct HueCellGrid {
    int32_t rows = 0;
    int32_t columns = 0;
    std::vector<uint16_t> cells;  // rows x columns, row by row
};

// Kinds 1, 2: 8 x 6 hair hues; 3-5: 50 x 20 cloth hues by the wide rule; 6: 8 x 4 elf skin;
// 7: 9 x 6 elf hair; 0 and any other: 8 x 8 skin hues.
HueCellGrid HueCells(int32_t kind);
