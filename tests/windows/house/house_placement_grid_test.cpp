// The placement grid over small houses drawn as ASCII art: which walls, floors and roofs stand
// legally, how far floor support bridges, the roof slots, the edges and corner, the messages of
// the commit check, the walls' connection table and grids too big to hold a house.
#include <gtest/gtest.h>

#include "tests/windows/house/house_grid_fixture.h"
#include "windows/world/house/house_design_entry.h"
#include "windows/world/house/supp_info_table.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"

namespace {

using housetest::HouseGridTest;
using housetest::World;
using testkit::AsciiHouse;

// At takes a column, a row of the art and a floor index counted from 0, so what is drawn with
// Floor(2) is read back at index 1. IsLegal takes a design record in world coordinates instead,
// where floor 2's pieces stand at z 27.
class PlacementGrid : public HouseGridTest {};

TEST_F(PlacementGrid, AFirstFloorWallStandsOnTheGroundAnUpperOneNeedsAWallBelow) {
    Design(AsciiHouse()
               .Floor(1, {"....", "..W.", "....", "...."})
               .Floor(2, {"....", "..W.", "....", ".W.."}));
    CHousePlacementGrid& g = Grid(4, 4);
    EXPECT_EQ(g.At(2, 1, 0).wallGraphic, testkit::kPieceWall);
    EXPECT_EQ(g.At(2, 1, 0).wallLegal, 1);
    EXPECT_EQ(g.At(2, 1, 1).wallLegal, 1);  // carried by the wall below
    EXPECT_EQ(g.At(1, 3, 1).wallLegal, 0);
    EXPECT_TRUE(g.IsLegal({testkit::kPieceWall, 0, World(2), World(1), 27}));
    EXPECT_FALSE(g.IsLegal({testkit::kPieceWall, 0, World(1), World(3), 27}));
    // Outside the grid and pieces the cell does not hold are legal.
    EXPECT_TRUE(g.IsLegal({testkit::kPieceWall, 0, World(1), World(3), 3}));
    // This cell holds an illegal wall but no roof, so a roof asked about there passes. The answer
    // is for the piece in the record and not for the cell as a whole.
    EXPECT_TRUE(g.IsLegal({testkit::kPieceRoof, 0, World(1), World(3), 27}));
}

TEST_F(PlacementGrid, AFloorOnTheFirstRowOrColumnIsNeverLegal) {
    Design(AsciiHouse().Floor(1, {"FFF", "FFF", "FFF"}));
    CHousePlacementGrid& g = Grid(3, 3);
    for (int32_t x = 0; x < 3; ++x) {
        for (int32_t y = 0; y < 3; ++y) {
            EXPECT_EQ(g.At(x, y, 0).floorLegal, x != 0 && y != 0) << x << "," << y;
        }
    }
}

// Floor 2's row of floor pieces from x 2 to `end` is held at its two ends by the walls below
// that carry their neighbour (an x-edge wall at x 1, a y-edge wall in front of the end).
AsciiHouse BridgedRow(int32_t end) {
    // Rows are end + 1 characters long so that index end exists. With end 20 the walls on floor 1
    // stand at (1, 1) and (20, 0), and they carry the floor pieces at (2, 1) and (20, 1).
    std::string below0(static_cast<size_t>(end + 1), '.'), below1 = below0, row = below0;
    below0[static_cast<size_t>(end)] = 'Y';
    below1[1] = 'X';
    for (int32_t x = 2; x <= end; ++x) {
        row[static_cast<size_t>(x)] = 'F';
    }
    return AsciiHouse().Floor(1, {below0, below1}).Floor(2, {std::string(row.size(), '.'), row});
}

TEST_F(PlacementGrid, FloorSupportBridgesSeventeenPiecesButNotEighteen) {
    for (int32_t between : {17, 18}) {
        // The pieces between the two carried ends run from x 3 to end - 1. For 17 that is x 3 to
        // 19 with end 20, for 18 it is x 3 to 20 with end 21.
        const int32_t end = 3 + between;
        Design(BridgedRow(end));
        // Grid replaces the fixture's one grid, so the reference from the previous pass is dead
        // and has to be taken again.
        CHousePlacementGrid& g = Grid(end + 1, 2);
        EXPECT_EQ(g.At(2, 1, 1).floorLegal, 1) << between;
        EXPECT_EQ(g.At(end, 1, 1).floorLegal, 1) << between;
        // A gap is bridged whole or not at all: at 18 even the pieces right beside a carried end
        // are illegal.
        for (int32_t x = 3; x < end; ++x) {
            EXPECT_EQ(g.At(x, 1, 1).floorLegal, between == 17) << between << " at " << x;
        }
    }
}

TEST_F(PlacementGrid, RoofPiecesCountThreeLowerAndLowRoofsSix) {
    // A roof goes to floor 2 once its z plus 3 reaches 27, a low roof once its z plus 6 does. The
    // roofs at 24 and 23 lie on either side of that limit, and so do the low roofs at 21 and 20.
    Design(
        AsciiHouse().Layer(24, {".R"}).Layer(23, {"..R"}).Layer(21, {"...L"}).Layer(20, {"....L"}));
    CHousePlacementGrid& g = Grid(5, 1);
    EXPECT_EQ(g.At(1, 0, 1).roofGraphic, testkit::kPieceRoof);
    EXPECT_EQ(g.At(2, 0, 0).roofGraphic, testkit::kPieceRoof);
    EXPECT_EQ(g.At(3, 0, 1).roofGraphic, testkit::kPieceLowRoof);
    EXPECT_EQ(g.At(4, 0, 0).roofGraphic, testkit::kPieceLowRoof);
    EXPECT_EQ(g.At(2, 0, 1).roofGraphic, 0);
}

TEST_F(PlacementGrid, TheCornerNeedsTheCornerFlagAndBothEdgeFlags) {
    struct Case {
        char wall;
        bool atCorner, onColumn0, onRow0;
    };
    const Case cases[] = {
        {'C', true, true, true},   {'c', false, false, false}, {'X', false, true, false},
        {'Y', false, false, true}, {'W', false, false, false},
    };
    for (const Case& c : cases) {
        const std::string w(1, c.wall);
        // One drawing tries the piece in three places: (0, 0) is the corner, (3, 0) lies on row 0
        // and (0, 2) on column 0. They do not touch, so no result comes from joining another wall.
        Design(AsciiHouse().Floor(1, {w + ".." + w, "...", w}));
        CHousePlacementGrid& g = Grid(4, 3);
        EXPECT_EQ(g.At(0, 0, 0).wallLegal != 0, c.atCorner) << c.wall;
        EXPECT_EQ(g.At(0, 2, 0).wallLegal != 0, c.onColumn0) << c.wall;
        EXPECT_EQ(g.At(3, 0, 0).wallLegal != 0, c.onRow0) << c.wall;
    }
}

TEST_F(PlacementGrid, APieceWithoutTheWallFlagStandsOnlyByJoiningALegalWall) {
    // wallLegal is 0 for illegal, 1 for a wall that stands by itself and 2 for a piece held by
    // joining one of value 1. The row W, P, P therefore gives 1, 2, 0.
    Design(AsciiHouse().Floor(1, {"....", ".WPP", "....", ".P.."}));
    CHousePlacementGrid& g = Grid(4, 4);
    EXPECT_EQ(g.At(1, 1, 0).wallLegal, 1);
    EXPECT_EQ(g.At(2, 1, 0).wallLegal, 2);  // joins the wall
    EXPECT_EQ(g.At(3, 1, 0).wallLegal, 0);  // a wall of value 2 carries nothing further
    EXPECT_EQ(g.At(1, 3, 0).wallLegal, 0);
}

TEST_F(PlacementGrid, StairBlocksBlockTheirCellAndTheFloorAbove) {
    Design(AsciiHouse()
               .Floor(1, {"....", ".WSW", "....", "...S"})
               .Floor(2, {"....", "..F.", "....", "...."})
               .Floor(4, {"....", "....", "....", ".S.."}));
    CHousePlacementGrid& g = Grid(4, 4);
    EXPECT_EQ(g.At(2, 1, 0).blocked, 1);
    EXPECT_EQ(g.At(2, 1, 1).blockedBelow, 1);
    EXPECT_EQ(g.At(2, 1, 1).floorLegal, 0);
    // Stair blocks are judged through floorLegal. This one passes on floor 1, while the same piece
    // on floor 4, index 3, is refused.
    EXPECT_EQ(g.At(3, 3, 0).floorLegal, 1);
    EXPECT_EQ(g.At(1, 3, 3).floorLegal, 0);  // no tall piece on the top floor
}

TEST_F(PlacementGrid, AnUpperRoofStandsOnAWallOrBesideOneAndAWallBesideALegalFloor) {
    Design(AsciiHouse()
               .Floor(1, {"......", "......", "..W...", "...W.."})
               .Floor(2, {"......", ".R....", "..R...", "......", "......", ".....R"})
               .Floor(2, {"......", "......", "...YW.", "...F..", "......", "......"}));
    CHousePlacementGrid& g = Grid(6, 6);
    EXPECT_EQ(g.At(2, 2, 1).roofLegal, 1);  // on the wall below
    EXPECT_EQ(g.At(1, 1, 1).roofLegal, 1);  // a corner neighbour of it
    EXPECT_EQ(g.At(5, 5, 1).roofLegal, 0);
    EXPECT_EQ(g.At(3, 3, 1).floorLegal, 1);
    // No wall stands below (3, 2) or (4, 2). The first is carried by the floor piece at (3, 3),
    // and its value of 1 is what lets the second join.
    EXPECT_EQ(g.At(3, 2, 1).wallLegal, 1);  // a y-edge wall with a legal floor in front
    EXPECT_EQ(g.At(4, 2, 1).wallLegal, 2);  // joined to it
}

class CommitCheck : public HouseGridTest {
protected:
    void SetUp() override {
        HouseGridTest::SetUp();
        Journal::Init();
        housetest::LoadSystemFont();
    }
    void TearDown() override {
        Journal::Shutdown();
        FreeAsciiFonts();
        HouseGridTest::TearDown();
    }
};

TEST_F(CommitCheck, TheFirstIllegalPieceIsToldAndAWallBeforeAFloor) {
    struct Case {
        AsciiHouse art;
        const char* message;
    };
    // In the third case cell (1, 1) of floor 2 holds a wall and a floor with nothing below, and
    // the wall is the one told. In the fourth the roof at (1, 2) is told and the floor beside it
    // is not.
    const Case cases[] = {
        {AsciiHouse().Floor(1, {"...", ".W."}), nullptr},
        {AsciiHouse().Floor(1, {"F..", ".W."}), "Illegal Floor!"},
        {AsciiHouse().Floor(2, {"...", ".W.", "..F"}).Floor(2, {"...", ".F."}), "Illegal Object!"},
        {AsciiHouse().Floor(2, {"...", "...", ".RF"}), "Illegal Roof!"},
    };
    for (const Case& c : cases) {
        Design(c.art);
        // Messages of earlier cases stay in the journal, so the count is compared with the one
        // before the check. A failed check adds one line, however many pieces are illegal.
        const size_t before = Journal::GetCount();
        EXPECT_EQ(Grid(3, 3).CheckAll(false), c.message == nullptr);
        ASSERT_EQ(Journal::GetCount(), before + (c.message ? 1 : 0)) << c.message;
        if (c.message) {
            EXPECT_EQ(Journal::GetNewest()->text, c.message);
            EXPECT_EQ(Journal::GetNewest()->hue, 946);
        }
    }
}

TEST_F(CommitCheck, AGridTooBigForAHouseDoesNothing) {
    Design(AsciiHouse().Floor(2, {"...", ".W."}));
    struct Case {
        int32_t width, rows, floors;
    };
    // 32 rows are too many because Grid adds the row in front, which makes 33, the same number
    // that is refused for columns.
    for (const Case& c : {Case{33, 3, 4}, Case{3, 32, 4}, Case{3, 3, 0}, Case{3, 3, 5}}) {
        CHousePlacementGrid& g = Grid(c.width, c.rows, c.floors);
        EXPECT_FALSE(g.HasValidDimensions());
        EXPECT_EQ(g.At(1, 1, 1).wallGraphic, 0);
        EXPECT_FALSE(g.CheckFloor(0));
        EXPECT_FALSE(g.CheckAll(false));
        // This wall has nothing below it and would be illegal in a working grid. Here Build left
        // the cell empty, so IsLegal passes it even though both checks return false.
        EXPECT_TRUE(g.IsLegal({testkit::kPieceWall, 0, World(1), World(1), 27}));
    }
    EXPECT_EQ(Journal::GetCount(), 0u);
}

TEST(SuppInfoTable, WallsJoinByMatchingPointsOnFacingSides) {
    testkit::FileManagerDataDir dir;
    // Each piece has only the listed point; points index minus-y A, B, plus-x A, B, plus-y A, B,
    // minus-x A, B.
    auto piece = [](uint16_t graphic, int point) {
        testkit::SuppInfoSpec s{.name = "p" + std::to_string(graphic), .graphic = graphic};
        s.connections[static_cast<size_t>(point)] = true;
        return s;
    };
    dir.WriteText("suppinfo.txt",
                  testkit::SuppInfoText({piece(10, 0), piece(11, 1), piece(12, 2), piece(13, 3),
                                         piece(14, 4), piece(15, 5), piece(16, 6), piece(17, 7),
                                         piece(10, 7)}));  // a second line for 10 is ignored
    CSuppInfoTable table;
    table.Load();
    EXPECT_EQ(table.Size(), 8u);
    struct Case {
        uint32_t a, b;
        int32_t dx, dy;
        bool joins;
    };
    // dx and dy lead from a to b. With b one step towards minus x, a needs a point on its minus-x
    // side and b the same letter on its plus-x side, so 16 joins 12 (both A) but not 13 (B). A
    // graphic without an entry, such as 99, joins nothing.
    const Case cases[] = {
        {16, 12, -1, 0, true}, {17, 13, -1, 0, true}, {16, 13, -1, 0, false},
        {12, 16, 1, 0, true},  {13, 17, 1, 0, true},  {12, 16, -1, 0, false},
        {10, 14, 0, -1, true}, {11, 15, 0, -1, true}, {10, 15, 0, -1, false},
        {14, 10, 0, 1, true},  {15, 11, 0, 1, true},  {14, 10, 0, -1, false},
        {14, 99, 0, 1, false}, {99, 10, 0, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(table.Connects(c.a, c.b, c.dx, c.dy), c.joins)
            << c.a << " " << c.b << " " << c.dx << "," << c.dy;
    }
}

TEST(SuppInfoTable, DamagedLinesAndOverlongNamesAreSkipped) {
    testkit::FileManagerDataDir dir;
    testkit::SuppInfoSpec good{.name = "good", .graphic = 20, .wall = true};
    good.xEdge = good.corner = true;
    testkit::SuppInfoSpec longName{.name = std::string(32, 'n'), .graphic = 21};
    longName.yEdge = true;
    dir.WriteText("suppinfo.txt",
                  testkit::SuppInfoText({good, longName}) + "short 22 1 1 1\nname x 1\n");
    CSuppInfoTable table;
    table.Load();
    EXPECT_EQ(table.Size(), 1u);
    EXPECT_TRUE(table.AllowsMinXEdge(20));
    // This piece has no y-edge flag and the corner is still allowed: the table reports the corner
    // flag alone, and the placement grid asks for the edge flags as well.
    EXPECT_TRUE(table.AllowsCorner(20));
    EXPECT_FALSE(table.AllowsMinYEdge(20));
    // The y-edge flag was set for 21, so false here shows that its line was dropped.
    EXPECT_FALSE(table.AllowsMinYEdge(21));
    EXPECT_FALSE(table.AllowsMinXEdge(0));
}

}  // namespace
