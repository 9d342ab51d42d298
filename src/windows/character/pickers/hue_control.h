// CHueControl: a grid of hue swatches that another window embeds as a child. The selection
// follows the pointer over the grid and is reported to the owner each time; a click chooses and
// hides the grid. The kind selects the set of hues (0 human skin, 1 human hair, 2 facial hair,
// 3 shirt, 4 trousers and skirt, 6 elf skin, 7 elf hair).
#pragma once

#include <cstdint>
#include <vector>

#include "gump/core/gump.h"

class CHueControl : public CGump {
public:
    // With randomPick the first selection is a random cell; else the kind's first hue (904 for
    // kind 6), marked on the first cell that holds it.
    CHueControl(int32_t x, int32_t y, int32_t width, int32_t height, int32_t kind, CGump* listener,
                int32_t backgroundArt, bool randomPick);

    void Redraw();
    // The value of a cell, or 0 outside the grid.
    uint16_t CellValue(int32_t row, int32_t column) const;

    bool IsHueGump() const override { return true; }
    bool HitTest(int32_t x, int32_t y) override;
    void OnLButtonDown(int32_t x, int32_t y) override;
    void OnLButtonUp(int32_t x, int32_t y) override;
    void OnRButtonUp(int32_t x, int32_t y) override;
    void OnMouseMove(int32_t x, int32_t y) override;

    int32_t offsetX = 0;
    int32_t offsetY = 0;
    int32_t gridRight = 0;
    int32_t gridBottom = 0;
    int32_t selectedRow = 0;
    int32_t selectedColumn = 0;
    uint16_t selectedHue = 0;
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t minValue = 0;
    int32_t maxValue = 0;
    int32_t kind = 0;
    CGump* listener = nullptr;
    int32_t backgroundArt = 0;
    std::vector<uint16_t> cells;  // rows x columns, row by row

private:
    void SelectAt(int32_t x, int32_t y);
};
