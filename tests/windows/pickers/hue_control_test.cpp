// The swatch grid that the character windows embed: its hues by kind, the mark, and the
// selection by pointer and click.
#include <algorithm>

#include "app/settings/settings.h"
#include "gfx/draw/colour.h"
#include "testkit/scoped_value.h"
#include "tests/windows/pickers/hue_fixture.h"
#include "windows/character/pickers/hue_control.h"

namespace {

using HueControlTest = HueTest;

// The control is linked without a parent and so becomes a top-level gump. A test may delete it
// itself; one that is left is deleted by the fixture's TearDown.
CHueControl* MakeControl(int32_t kind, bool random = false) {
    auto* control = new CHueControl(20, 30, 125, 280, kind, nullptr, 3604, random);
    control->Link(nullptr);
    return control;
}

TEST_F(HueControlTest, EachKindHasItsGridOfHues) {
    struct Case {
        int32_t kind, rows, columns;
        // Pairs of row and column, each matched by index with an entry in hues.
        std::vector<std::pair<int32_t, int32_t>> at;
        std::vector<uint16_t> hues;
    };
    // Hues run down the columns. In kind 0, row 7 of column 6 is 1001 + 7 + 6 * 8 = 1056, but the
    // last cell would be 1064 and is held at 1057. Kind 42 is unknown and gets the grid of kind 0.
    // A column outside the grid, as in {2, 40}, gives 0.
    const Case cases[] = {
        {0, 8, 8, {{0, 0}, {1, 0}, {0, 1}, {7, 6}, {7, 7}}, {1001, 1002, 1009, 1056, 1057}},
        {1, 8, 6, {{0, 0}, {3, 2}, {7, 5}}, {1101, 1120, 1148}},
        {2, 8, 6, {{7, 4}}, {1140}},
        // The wide rule: the rows start 201, 401, 801, 102, 202, ... and stop at 1001.
        {3,
         50,
         20,
         {{0, 0},
          {1, 0},
          {2, 0},
          {3, 0},
          {4, 0},
          {7, 0},
          {8, 0},
          {0, 1},
          {2, 19},
          {49, 19},
          {2, 40}},
         {201, 401, 801, 102, 202, 103, 203, 206, 896, 508, 0}},
        {5, 50, 20, {{2, 18}}, {891}},
        {6, 8, 4, {{0, 0}, {5, 1}, {7, 3}}, {1245, 904, 997}},
        {7, 9, 6, {{7, 4}, {8, 1}, {8, 5}}, {901, 904, 903}},
        {42, 8, 8, {{7, 7}}, {1057}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CHueControl* control = MakeControl(c.kind);
        EXPECT_EQ(control->rows, c.rows);
        EXPECT_EQ(control->columns, c.columns);
        for (size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_EQ(control->CellValue(c.at[i].first, c.at[i].second), c.hues[i]) << i;
        }
        delete control;
    }
    // Kind 7 offers 901, 902 and 903 twice each.
    CHueControl* elfHair = MakeControl(7);
    for (uint16_t hue : {901, 902, 903}) {
        EXPECT_EQ(std::count(elfHair->cells.begin(), elfHair->cells.end(), hue), 2) << hue;
    }
}

// Before any pick the mark stands on the chosen hue's cell: the first cell, or the elf skin's
// 904 in row 5; a swatch shows colour 16 of its hue's row in either pixel format.
TEST_F(HueControlTest, TheMarkStandsOnTheChosenHueAndSwatchesShowTheirRows) {
    for (uint8_t use565 : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(int(use565));
        // Set before the control is made, because its frame is read below without another draw.
        testkit::ScopedValue<uint8_t> format(g_Use565, use565);
        CHueControl* elfSkin = MakeControl(6);
        EXPECT_EQ(elfSkin->selectedHue, 904);
        // Row and column in one number: 51 is row 5, column 1, the cell that holds 904 in the
        // table of kind 6 above.
        EXPECT_EQ(elfSkin->selectedRow * 10 + elfSkin->selectedColumn, 51);
        const GumpFrame& frame = elfSkin->frames[0];
        const int32_t left = elfSkin->offsetX + elfSkin->cellWidth;
        const int32_t top = elfSkin->offsetY + 5 * elfSkin->cellHeight;
        // The mark covers the middle of the cell and has the same value in both formats. The
        // cell's corner, read next, is free of it and shows the swatch, which is converted.
        EXPECT_EQ(frame.PixelAt(left + elfSkin->cellWidth / 2 - 1, top + elfSkin->cellHeight / 2),
                  0x7FFF);
        const uint16_t swatch = RowColour(904);
        EXPECT_EQ(frame.PixelAt(left, top), use565 ? Convert555To565(swatch) : swatch);
        delete elfSkin;
    }
}

TEST_F(HueControlTest, ThePointerSelectsAndAClickChoosesAndHides) {
    CHueControl* skin = MakeControl(0);
    int32_t sx, sy;
    skin->GetScreenPosition(sx, sy);
    // One pixel inside row 3, column 2, so the point belongs clearly to one cell.
    const int32_t cellX = sx + skin->offsetX + 2 * skin->cellWidth + 1;
    const int32_t cellY = sy + skin->offsetY + 3 * skin->cellHeight + 1;
    harness.MoveMouse(cellX, cellY);
    harness.Tick();
    // Moving the pointer is enough to select: 1001 + 3 + 2 * 8 = 1020. The click one column
    // further gives 8 more, 1028.
    EXPECT_EQ(skin->selectedHue, 1001 + 3 + 16);
    harness.Click(cellX + skin->cellWidth, cellY);
    EXPECT_EQ(skin->selectedHue, 1001 + 3 + 24);
    EXPECT_FALSE(skin->visible);
    harness.MoveMouse(cellX, cellY);
    harness.Tick();
    EXPECT_EQ(skin->selectedHue, 1001 + 3 + 24) << "a hidden grid is not hit";
}

TEST_F(HueControlTest, ARandomPickChoosesACellOfTheGrid) {
    // The pick is random, so it is repeated. A cell outside the grid has the value 0, so a hue
    // other than 0 that matches its row and column shows that the pick stayed inside.
    for (int i = 0; i < 20; ++i) {
        CHueControl* shirt = MakeControl(3, true);
        EXPECT_EQ(shirt->selectedHue, shirt->CellValue(shirt->selectedRow, shirt->selectedColumn));
        EXPECT_NE(shirt->selectedHue, 0);
        delete shirt;
    }
}

}  // namespace
