// The house component files loaded into the designer's tables and the queries over them: column
// counts, headings, damaged and overlong lines, overview and set pages, alternate walls, stairs
// pages, the search order and the door test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/report/report.h"
#include "testkit/data_dir.h"
#include "testkit/house_component_writer.h"
#include "testkit/scoped_env.h"
#include "windows/world/house/house_component_table.h"
#include "windows/world/house/house_designer.h"

namespace {

using testkit::HouseTableRow;
using Cells = CHouseDesigner::PageCells;

// Writes component files into a data directory, has CHouseDesigner read them into its shared
// tables and checks the answers of its static queries. A test puts its files down first and loads
// afterwards, as the load call is what reads them. The page queries fill arrays of the caller's
// and return how many cells the page has, which is not how many are in use. The tables are not
// part of the fixture, so its destructor frees them to keep one test's lines out of the next. The
// roof tooltip test at the end needs no files at all.
class HouseTables : public ::testing::Test {
protected:
    ~HouseTables() override { CHouseDesigner::FreeComponentTables(); }

    void Load(const testkit::HouseComponentFiles& files) {
        files.WriteTo(dir);
        CHouseDesigner::LoadComponentTables();
    }
    // Gives 0 both for a table that does not exist and for one without lines, so a test that
    // expects 0 does not tell the two apart.
    static size_t Loaded(int32_t type) {
        const CHouseComponentTable* t = CHouseDesigner::GetComponentTable(type);
        return t ? t->Entries().size() : 0;
    }

    testkit::FileManagerDataDir dir;
};

// Each value is its own column number when counting from 1, so an expected field can be read as
// the column it came from: Numbers(3) is 1, 2, 3.
HouseTableRow Numbers(int32_t count, int32_t from = 1) {
    HouseTableRow row;
    for (int32_t i = 0; i < count; ++i) {
        row.push_back(from + i);
    }
    return row;
}

TEST_F(HouseTables, EachFileTakesALineWithoutItsTrailingColumnButNotOneLess) {
    struct Case {
        std::vector<HouseTableRow> testkit::HouseComponentFiles::*file;
        int32_t type;
        // The fewest columns a line may have, which is a full line without the trailing one: a
        // walls line is full at 18 and still taken at 17.
        int32_t accepted;
    };
    const Case cases[] = {
        {&testkit::HouseComponentFiles::walls, kHouseWalls, 17},
        {&testkit::HouseComponentFiles::floors, kHouseFloors, 17},
        {&testkit::HouseComponentFiles::doors, kHouseDoors, 9},
        {&testkit::HouseComponentFiles::stairs, kHouseStairs, 14},
        {&testkit::HouseComponentFiles::misc, kHouseMisc, 11},
        {&testkit::HouseComponentFiles::teleporters, kHouseTeleporters, 17},
        {&testkit::HouseComponentFiles::roofs, kHouseRoofs, 18},
    };
    testkit::HouseComponentFiles files;
    for (const Case& c : cases) {
        // Of the three lines only the middle one, a column short, is dropped. Two entries stay:
        // number 0 has no trailing column and number 1 has it.
        files.*c.file = {Numbers(c.accepted), Numbers(c.accepted - 1), Numbers(c.accepted + 1)};
    }
    Load(files);
    for (const Case& c : cases) {
        EXPECT_EQ(Loaded(c.type), 2u) << "type " << c.type;
    }
    // The columns land in their fields: a walls line is category, id, tooltip, 8 graphics, 6
    // alternates; a stairs line id, block, 8 graphics, 4 staircases.
    const CHouseComponentEntry& wall =
        *CHouseDesigner::GetComponentTable(kHouseWalls)->Entries()[1];
    // This is the 18-column line, moved up to index 1 because the short line before it was
    // dropped, so its trailing field holds 18.
    EXPECT_EQ((std::array{wall.category, wall.id, wall.tooltip, wall.graphics[0], wall.graphics[7],
                          wall.alternates[0], wall.alternates[5], wall.trailing}),
              (std::array{1, 2, 3, 4, 11, 12, 17, 18}));
    const CHouseComponentEntry& stair =
        *CHouseDesigner::GetComponentTable(kHouseStairs)->Entries()[0];
    // The block is the second column but is kept behind the eight graphics, in graphics[8]. This
    // line has 14 columns and so no trailing one, which leaves that field 0.
    EXPECT_EQ((std::array{stair.id, stair.graphics[8], stair.graphics[0], stair.graphics[7],
                          stair.staircases[0], stair.staircases[3], stair.trailing}),
              (std::array{1, 2, 3, 10, 11, 14, 0}));
}

TEST_F(HouseTables, HeadingsOnlyOrNoFileGiveEmptyTables) {
    // The first two lines of a file are passed over as headings. The numbers here would make a
    // good walls line of 17 columns, but they stand on the second line and are not read as data.
    dir.WriteText("walls.txt", "category id tooltip\n1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17\n");
    CHouseDesigner::LoadComponentTables();
    EXPECT_EQ(Loaded(kHouseWalls), 0u);
    EXPECT_EQ(Loaded(kHouseRoofs), 0u);
    EXPECT_EQ(CHouseDesigner::CountWallEntries(-1), 0);
    Cells cells{}, tooltips{};
    // Starts at 7 to show that a page without a line sets it back to 0. The page still returns 8,
    // the size of a set page.
    int32_t trailing = 7;
    EXPECT_EQ(CHouseDesigner::FillWallPage(0, 0, false, cells, trailing, tooltips), 8);
    EXPECT_EQ(cells, Cells{});
    EXPECT_EQ(trailing, 0);
}

TEST_F(HouseTables, DamagedAndOverlongLinesAreSkippedWithOneReportLine) {
    const std::filesystem::path log = dir.Path() / "report.log";
    testkit::ScopedEnv sink("QM_REPORT_LOG", log.c_str());
    // Closed before the load so that the report goes to the path just set, and closed again after
    // it before the file is read back.
    ShutdownReportLog();
    // Begins with the eleven columns a misc line needs and grows by numbers only, so no bad
    // character is in it when it passes kHouseTableMaxLine.
    std::string longLine = "0 0 0 1 2 3 4 5 6 7 8";
    while (longLine.size() <= kHouseTableMaxLine) {
        longLine += " 9";
    }
    // The two damaged lines are the one with the x and the overlong one; the empty line is not
    // counted. The good line at the end shows that reading goes on at the right place after the
    // overlong line.
    dir.WriteText("misc.txt", "h\nh\n0 0 5 1 2 3 4 5 6 7 8 0\n1 2 x\n" + longLine + "\n\n" +
                                  "0 1 0 9 9 9 9 9 9 9 9 0\n");
    CHouseDesigner::LoadComponentTables();
    ShutdownReportLog();
    EXPECT_EQ(Loaded(kHouseMisc), 2u);
    std::ifstream in(log);
    const std::string logged(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(logged.find("2 damaged line(s) of misc.txt"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("walls.txt"), std::string::npos) << logged;
}

TEST_F(HouseTables, SeventeenSetsMakeTwoOverviewPagesTheSecondWithOneCell) {
    testkit::HouseComponentFiles files;
    for (int32_t set = 0; set < 17; ++set) {
        // The set's first line has a piece only in graphics[4], and the overview shows that one:
        // set 0 gives 500, not the 600 of its second line.
        files.walls.push_back(
            testkit::WallRow(set, 0, 1060000 + set, {0, 0, 0, 0, 500 + set, 0, 0, 0}));
        files.walls.push_back(testkit::WallRow(set, 1, 0, {600 + set}));  // no tooltip
    }
    Load(files);
    EXPECT_EQ(CHouseDesigner::CountWallEntries(-1), 2);
    EXPECT_EQ(CHouseDesigner::CountWallEntries(3), 2);  // the set's pages
    Cells cells{}, tooltips{};
    int32_t trailing = 0;
    EXPECT_EQ(CHouseDesigner::FillWallPage(-1, 0, false, cells, trailing, tooltips), 16);
    EXPECT_EQ(cells[0], 500);
    EXPECT_EQ(cells[15], 515);
    EXPECT_EQ(tooltips[15], 1060015);
    // Cleared by hand so that only what the second page writes is compared. The cells are not
    // cleared here, so the zeros behind 516 come from the call itself, which removes the first
    // page's pieces.
    tooltips.fill(0);
    CHouseDesigner::FillWallPage(-1, 1, false, cells, trailing, tooltips);
    EXPECT_EQ(cells, (Cells{516}));
    EXPECT_EQ(tooltips, (Cells{1060016}));
    // A page out of range shows the first.
    CHouseDesigner::FillWallPage(-1, 2, false, cells, trailing, tooltips);
    EXPECT_EQ(cells[0], 500);
}

TEST_F(HouseTables, SetPagesAndAlternateWallsBothWays) {
    testkit::HouseComponentFiles files;
    files.walls = {
        testkit::WallRow(4, 0, 0, {10, 11, 12, 13, 14, 15, 16, 17}, {0, 21, 22, 23, 24, 25}, 9),
        testkit::WallRow(4, 1, 0, {30, 31, 32, 33, 34, 35, 36, 37}, {40, 41, 42, 0, 44, 45}),
    };
    files.misc = {testkit::MiscRow(2, 0, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 3)};
    files.roofs = {
        testkit::RoofRow(6, 1, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})};
    Load(files);
    Cells cells{}, tooltips{};
    int32_t trailing = 0;
    EXPECT_EQ(CHouseDesigner::FillWallPage(4, 0, false, cells, trailing, tooltips), 8);
    EXPECT_EQ(cells, (Cells{10, 11, 12, 13, 14, 15, 16, 17}));
    EXPECT_EQ(trailing, 9);
    // Without a first alternate only cells 1 and 5 change.
    CHouseDesigner::FillWallPage(4, 0, true, cells, trailing, tooltips);
    // The 21 and 22 are alternates 1 and 2; alternates 3 to 5 go unused when the first is zero.
    EXPECT_EQ(cells, (Cells{10, 21, 12, 13, 14, 22, 16, 17}));
    // With one: cells 0, 1, 2, 4, 5, 6 from alternates 0, 1, 4, 2, 3, 5, a zero keeps the piece.
    CHouseDesigner::FillWallPage(4, 1, true, cells, trailing, tooltips);
    // Cell 5 would take alternate 3, which is zero, so its 35 stays. Cells 3 and 7 have no
    // alternate and keep 33 and 37.
    EXPECT_EQ(cells, (Cells{40, 41, 44, 33, 42, 35, 45, 37}));
    EXPECT_EQ(CHouseDesigner::FillMiscPage(2, 0, cells, trailing, tooltips), 8);
    EXPECT_EQ(cells, (Cells{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(trailing, 3);
    // The set's only line has id 1 and is asked for as page 1, by its id and not by its place in
    // the set.
    EXPECT_EQ(CHouseDesigner::FillRoofPage(6, 1, cells, trailing, tooltips), 16);
    EXPECT_EQ(cells[15], 16);
    // A set page that has no line is empty.
    EXPECT_EQ(CHouseDesigner::FillMiscPage(2, 5, cells, trailing, tooltips), 8);
    EXPECT_EQ(cells, Cells{});
}

TEST_F(HouseTables, StairsPagesInPieceAndStaircaseModes) {
    testkit::HouseComponentFiles files;
    files.stairs = {testkit::StairRow(0, 99, {1, 2, 3, 4, 5, 6, 7, 8}, {501, 502, 503, 504}, 4)};
    files.floors = {
        testkit::SixteenRow(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})};
    files.doors = {testkit::DoorRow(0, {71, 72, 73, 74, 75, 76, 77, 78})};
    Load(files);
    Cells cells{};
    int32_t trailing = 0;
    EXPECT_EQ(CHouseDesigner::FillStairsPage(0, cells, false, trailing), 16);
    // The first four pieces go to cells 4 to 7, the other four to cells 10 to 13, and the block,
    // 99, to cell 14.
    EXPECT_EQ(cells, (Cells{0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 5, 6, 7, 8, 99, 1}));
    EXPECT_EQ(trailing, 4);
    CHouseDesigner::FillStairsPage(0, cells, true, trailing);
    EXPECT_EQ(cells, (Cells{0, 0, 0, 0, 501, 502, 503, 504}));
    // The staircases begin at cell 4, so cell 6 is the third of them, 503. Cell 16 is past the
    // page and gives 0.
    EXPECT_EQ(CHouseDesigner::GetStairsMultiId(6, 0), 503);
    EXPECT_EQ(CHouseDesigner::GetStairsMultiId(16, 0), 0);
    EXPECT_EQ(CHouseDesigner::CountStairsEntries(), 1);
    EXPECT_EQ(CHouseDesigner::FillTablePage(0, kHouseFloors, cells, trailing), 16);
    EXPECT_EQ(cells[15], 16);
    EXPECT_EQ(CHouseDesigner::FillTablePage(0, kHouseDoors, cells, trailing), 8);
    // The cells not listed are zero, so this also checks that nothing of the sixteen floors before
    // it is left behind.
    EXPECT_EQ(cells, (Cells{71, 72, 73, 74, 75, 76, 77, 78}));
    EXPECT_EQ(CHouseDesigner::FillTablePage(0, kHouseWalls, cells, trailing), 8);
    EXPECT_EQ(cells, Cells{});
    EXPECT_EQ(CHouseDesigner::CountTableEntries(kHouseDoors), 1);
    EXPECT_EQ(CHouseDesigner::CountTableEntries(kHouseWalls), 0);
}

TEST_F(HouseTables, TheSearchGoesInTypeOrderAndFindsWallAlternates) {
    testkit::HouseComponentFiles files;
    files.walls = {testkit::WallRow(3, 1, 0, {100}, {0, 0, 0, 0, 0, 777})};
    // 555 is in the last of the sixteen graphics, so the search has to go through the whole line
    // to find it here before it comes to misc.
    files.floors = {testkit::SixteenRow(2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 555})};
    files.misc = {testkit::MiscRow(5, 4, 0, {555, 556})};
    files.doors = {testkit::DoorRow(0, {0, 0, 0, 0, 0, 0, 0, 300})};
    files.teleporters = {
        testkit::SixteenRow(0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 310})};
    files.roofs = {testkit::RoofRow(9, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 320})};
    Load(files);
    struct Case {
        int32_t graphic, type, category, id;
        bool alternate;
    };
    const Case cases[] = {
        {555, kHouseFloors, 0, 2, false},  // floors are searched before misc
        {556, kHouseMisc, 5, 4, false},   {777, kHouseWalls, 3, 1, true},
        {100, kHouseWalls, 3, 1, false},  {320, kHouseRoofs, 9, 0, false},
    };
    for (const Case& c : cases) {
        int32_t type = 0, category = -1, id = -1;
        // Starts as the opposite of the expected answer, and category and id start at -1, so the
        // search must write all three. Floors have no category column and must still give 0.
        bool alternate = !c.alternate;
        ASSERT_TRUE(
            CHouseDesigner::FindComponentByGraphic(c.graphic, type, category, id, alternate))
            << c.graphic;
        EXPECT_EQ((std::array{type, category, id}), (std::array{c.type, c.category, c.id}))
            << c.graphic;
        EXPECT_EQ(alternate, c.alternate) << c.graphic;
    }
    int32_t type = 0, category = 0, id = 0;
    bool alternate = false;
    EXPECT_FALSE(CHouseDesigner::FindComponentByGraphic(999, type, category, id, alternate));
    EXPECT_TRUE(CHouseDesigner::IsDoorOrTeleporterGraphic(300));
    EXPECT_TRUE(CHouseDesigner::IsDoorOrTeleporterGraphic(310));  // its sixteenth graphic
    // The graphic is in the tables, but only as a floor and a misc piece, so being found by the
    // search is not enough to count as a door.
    EXPECT_FALSE(CHouseDesigner::IsDoorOrTeleporterGraphic(555));
}

TEST(HouseRoofTooltips, PagesOfTheRoofSetsNameTheirPieces) {
    struct Case {
        int32_t category, page, cell, id;
    };
    // An id of 0 means the cell has no tooltip. The ids do not simply follow the cells: in
    // category 7, cell 10 has 1070650 and cell 11 has 1070652, and 1070654 serves both category 0
    // and category 16.
    const Case cases[] = {
        {0, 0, 14, 1070654}, {0, 0, 15, 0},      {7, 0, 10, 1070650},  {7, 0, 11, 1070652},
        {6, 1, 2, 1070659},  {8, 0, 6, 1070680}, {13, 0, 15, 1070673}, {9, 1, 12, 1070679},
        {14, 1, 5, 1070682}, {14, 1, 14, 0},     {15, 1, 14, 1070689}, {16, 1, 15, 1070654},
        {17, 0, 0, 1070640}, {18, 0, 0, 0},      {3, 1, 1, 0},
    };
    for (const Case& c : cases) {
        // A new zeroed array for each case, so that a tooltip from the case before cannot pass for
        // this one's.
        Cells tooltips{};
        CHouseDesigner::GetRoofPieceTooltips(c.category, c.page, tooltips);
        EXPECT_EQ(tooltips[static_cast<size_t>(c.cell)], c.id)
            << "category " << c.category << " page " << c.page << " cell " << c.cell;
    }
}

}  // namespace
