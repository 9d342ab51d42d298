/*
 * Fills a child control with a grid of hue swatches and keeps one cell selected. The constructor
 * takes the hues from HueCells, fits the cell size to the control, makes a first selection and
 * paints it. After that the mouse handlers pass the pointer through SelectAt, which sets row,
 * column and hue together, and notify the listener. Redraw paints the whole picture from those
 * fields, so a new selection shows only after it runs.
 */
#include "windows/character/pickers/hue_control.h"

#include <algorithm>

#include "app/report/memory.h"
#include "gfx/draw/hues.h"
#include "gump/controls/frame_painters.h"
#include "gump/core/display_colour.h"
#include "gump/core/gump_system.h"
#include "windows/character/pickers/hue_cells.h"

namespace {

constexpr uint16_t kMarkColour = 0x7FFF;
constexpr uint16_t kElfSkinFirstHue = 904;

}  // namespace

CHueControl::CHueControl(int32_t px, int32_t py, int32_t w, int32_t h, int32_t hueKind,
                         CGump* owner, int32_t background, bool randomPick)
    : kind(hueKind), listener(owner), backgroundArt(background) {
    debugName = "hue control";
    x = px;
    y = py;
    width = w;
    height = h;
    // HueCells returns a filled grid for every kind, which the divisions by rows and columns and
    // the two iterators below rely on.
    HueCellGrid grid = HueCells(kind);
    rows = grid.rows;
    columns = grid.columns;
    cells = std::move(grid.cells);
    const auto [low, high] = std::minmax_element(cells.begin(), cells.end());
    minValue = *low;
    maxValue = *high;
    // Whole pixels per cell, at least 1 so that SelectAt never divides by zero; half of the
    // leftover pixels become the offset. A width of 100 with 8 columns gives cells of 12 and an
    // offset of 2.
    cellWidth = std::max(1, width / columns);
    cellHeight = std::max(1, height / rows);
    offsetX = (width % columns) / 2;
    offsetY = (height - rows * cellHeight) / 2;
    gridRight = columns * cellWidth;
    gridBottom = rows * cellHeight;
    if (randomPick) {
        selectedRow = RandomBelow(rows);
        selectedColumn = RandomBelow(columns);
        selectedHue = CellValue(selectedRow, selectedColumn);
    } else {
        // 904 is not the first cell of kind 6: it is at index 21, which with 4 columns becomes row
        // 5, column 1.
        selectedHue = kind == 6 ? kElfSkinFirstHue : cells.front();
        // The mark stands on the first cell of the chosen hue, so mark and value agree.
        const auto at = std::find(cells.begin(), cells.end(), selectedHue) - cells.begin();
        selectedRow = static_cast<int32_t>(at) / columns;
        selectedColumn = static_cast<int32_t>(at) % columns;
    }
    AllocateFrame(0, width, height);
    Redraw();
}

uint16_t CHueControl::CellValue(int32_t row, int32_t column) const {
    if (row < 0 || column < 0 || row >= rows || column >= columns) {
        return 0;
    }
    return cells[static_cast<size_t>(row * columns + column)];
}

void CHueControl::Redraw() {
    GumpFrame& frame = frames[0];
    if (!frame.HasPixels()) {
        return;
    }
    TileGumpArt(backgroundArt, frame);
    auto put = [&frame](int32_t px, int32_t py, uint16_t colour) {
        if (px >= 0 && py >= 0 && px < frame.width && py < frame.height) {
            frame.pixels[static_cast<size_t>(py * frame.pitch + px)] = colour;
        }
    };
    for (int32_t r = 0; r < rows && offsetY + r * cellHeight < gridBottom; ++r) {
        for (int32_t c = 0; c < columns && offsetX + c * cellWidth < gridRight; ++c) {
            // A cell of value v shows colour 16 of hue-table row v.
            const uint16_t colour = ToDisplayColour(GetHueEntry(CellValue(r, c)).colours[16]);
            const int32_t left = offsetX + c * cellWidth, top = offsetY + r * cellHeight;
            for (int32_t yy = 0; yy < cellHeight; ++yy) {
                for (int32_t xx = 0; xx < cellWidth; ++xx) {
                    put(left + xx, top + yy, colour);
                }
            }
        }
    }
    put(offsetX + selectedColumn * cellWidth + cellWidth / 2 - 1,
        offsetY + selectedRow * cellHeight + cellHeight / 2, kMarkColour);
}

bool CHueControl::HitTest(int32_t px, int32_t py) {
    return visible && px >= 0 && py >= 0 && px < width && py < height;
}

void CHueControl::SelectAt(int32_t px, int32_t py) {
    // Points in the margin count for the nearest edge cell: with cells of 12 and an offset of 2, x
    // 99 gives 97 / 12 = 8, clamped to column 7, the last of 8.
    selectedRow = std::clamp((py - offsetY) / cellHeight, 0, rows - 1);
    selectedColumn = std::clamp((px - offsetX) / cellWidth, 0, columns - 1);
    selectedHue = CellValue(selectedRow, selectedColumn);
}

void CHueControl::OnMouseMove(int32_t px, int32_t py) {
    SelectAt(px, py);
    Redraw();
    if (listener) {
        listener->OnChildChanged(this);
    }
}

void CHueControl::OnLButtonDown(int32_t px, int32_t py) {
    SelectAt(px, py);
    if (listener) {
        listener->OnChildChanged(this);
    }
    // The listener has heard the final hue by now; once visible is 0, HitTest refuses every point.
    visible = 0;
    Redraw();
}

void CHueControl::OnLButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
}

void CHueControl::OnRButtonUp(int32_t, int32_t) {
    SetCapturedGump(nullptr);
}
