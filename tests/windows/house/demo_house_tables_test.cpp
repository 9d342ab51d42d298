// The demo data set's house tables: its component files load into the designer's tables and its
// walls' supplementary information lets them stand on the house's edges.
#include <gtest/gtest.h>

#include "testkit/data_dir.h"
#include "tools/mkdata/house_tables.h"
#include "tools/mkdata/statics.h"
#include "windows/world/house/house_component_table.h"
#include "windows/world/house/house_designer.h"
#include "windows/world/house/supp_info_table.h"

namespace {

// Writes the demo set's house files into the test's data directory, then reads them back through
// the two loaders the program has for them. The component tables are shared by the designer's
// static queries, so they are filled by one call and freed by another, while the supplementary
// table is a plain object that goes with the test. The files must be written before either load.
TEST(DemoHouseTables, TheDemoSetsTablesLoad) {
    testkit::FileManagerDataDir dir;
    mkdata::WriteHouseTables(dir.Path());
    CHouseDesigner::LoadComponentTables();
    // With -1 the count is of overview pages, not of walls: both wall sets fit on one page, so it
    // is 1.
    EXPECT_EQ(CHouseDesigner::CountWallEntries(-1), 1);
    CHouseDesigner::PageCells cells{}, tooltips{};
    int32_t trailing = 0;
    CHouseDesigner::FillWallPage(-1, 0, false, cells, trailing, tooltips);
    EXPECT_EQ(cells[0], mkdata::item::kStoneWallX);
    // The overview gives one cell to each set, so the zero in the next cell means there is no
    // third set.
    EXPECT_EQ(cells[1], mkdata::item::kWoodWallX);
    EXPECT_EQ(cells[2], 0);
    int32_t type = 0, category = 0, id = 0;
    bool alternate = false;
    ASSERT_TRUE(CHouseDesigner::FindComponentByGraphic(mkdata::item::kWoodFloor, type, category, id,
                                                       alternate));
    EXPECT_EQ(type, kHouseFloors);
    EXPECT_TRUE(CHouseDesigner::IsDoorOrTeleporterGraphic(mkdata::item::kDoorY));
    EXPECT_EQ(CHouseDesigner::CountStairsEntries(), 1);
    CHouseDesigner::FreeComponentTables();

    CSuppInfoTable supp;
    supp.Load();
    EXPECT_EQ(supp.Size(), 6u);
    EXPECT_TRUE(supp.AllowsMinYEdge(mkdata::item::kStoneWallX));
    EXPECT_TRUE(supp.AllowsMinXEdge(mkdata::item::kWoodWallY));
    EXPECT_TRUE(supp.AllowsCorner(mkdata::item::kStonePost));
    EXPECT_TRUE(supp.Connects(mkdata::item::kStoneWallX, mkdata::item::kStonePost, 1, 0));
    EXPECT_FALSE(supp.Connects(mkdata::item::kStoneWallX, mkdata::item::kStoneWallY, 0, 1));
}

}  // namespace
