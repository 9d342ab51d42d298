#include "windows/character/pickers/hue_cells.h"

#include <algorithm>

namespace {

// Cell (r, c) = first + r + rows x c, capped.
HueCellGrid ColumnRule(int32_t rows, int32_t columns, int32_t first, int32_t cap) {
    HueCellGrid grid{rows, columns, {}};
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            grid.cells.push_back(static_cast<uint16_t>(std::min(first + r + rows * c, cap)));
        }
    }
    return grid;
}

// Each row starts at base + step with the step doubling, until that passes 1001: then the row
// starts at base + 101, the step goes back to 100 and the base grows by one. Along a row the
// hues rise by 5, capped at 1001.
HueCellGrid WideRule() {
    HueCellGrid grid{50, 20, {}};
    int32_t step = 100, base = 1;
    for (int32_t r = 0; r < grid.rows; ++r) {
        step *= 2;
        int32_t v = base + step;
        if (v > 1001) {
            v = base + 101;
            step = 100;
            ++base;
        }
        for (int32_t c = 0; c < grid.columns; ++c, v += 5) {
            grid.cells.push_back(static_cast<uint16_t>(std::min(v, 1001)));
        }
    }
    return grid;
}

}  // namespace

HueCellGrid HueCells(int32_t kind) {
    switch (kind) {
        case 1:
        case 2:
            return ColumnRule(8, 6, 1101, 1148);
        case 3:
        case 4:
        case 5:
            return WideRule();
        case 6:
            return {8, 4, {1245, 1899, 2100, 1071, 588,  589,  590,  190,  1190, 864, 884,
                           870,  999,  989,  850,  2306, 1900, 899,  1400, 1000, 883, 904,
                           900,  885,  1342, 896,  897,  898,  1898, 996,  1308, 997}};
        case 7:
            return {9, 6, {51,  52,  53,   54,   55,  56,  256, 1719, 518, 528, 619, 706, 712, 483,
                           568, 872, 1436, 2130, 141, 142, 143, 144,  145, 344, 345, 346, 347, 348,
                           349, 444, 1828, 87,   295, 302, 498, 592,  796, 797, 798, 799, 800, 801,
                           802, 803, 804,  805,  901, 902, 903, 904,  905, 901, 902, 903}};
        default:
            return ColumnRule(8, 8, 1001, 1057);
    }
}
