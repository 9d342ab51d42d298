// The placement and erase rules on small designed houses: where each tool may put its selection
// (bounds, edges, stairs in the way, the row in front, staircase limits), replacements against
// full budgets, and what the erase tool's click removes and sends.
#include <gtest/gtest.h>

#include "gump/core/cursor.h"
#include "tests/windows/house/house_designer_fixture.h"
#include "world/view/criminal_warning.h"
#include "world/view/local_target.h"

namespace {

using designertest::Bytes;
using designertest::DesignerTest;
using designertest::EncodedCommandBytes;
using designertest::kHouseX;
using designertest::kHouseY;
using testkit::AsciiHouse;

class PlacementRules : public DesignerTest {
protected:
    bool CanPlace(int32_t tool, int32_t graphic, int32_t dx, int32_t dy) {
        CHouseDesigner::SetTool(tool);
        CHouseDesigner::SetSelectedGraphic(graphic);
        return CHouseDesigner::CanPlaceAt(kHouseX + dx, kHouseY + dy);
    }
};

const AsciiHouse kWalledHouse = AsciiHouse().Floor(1, {
                                                          "........",
                                                          ".WWWW...",
                                                          ".WFFW...",
                                                          ".WWWW...",
                                                          "........",
                                                          ".....S..",
                                                      });

TEST_F(PlacementRules, EachToolsSelectionGoesWhereItsCellAllows) {
    Build(kWalledHouse);
    Begin();
    using namespace testkit;
    const int32_t staircase = designertest::kStaircase;
    struct Case {
        const char* name;
        int32_t tool, graphic, dx, dy;
        bool allowed;
    } cases[] = {
        {"a wall inside", 2, kPieceWall, 6, 4, true},
        {"a wall on the x edge without its flag", 2, kPieceWall, 0, 4, false},
        {"an x-edge wall on the x edge", 2, kPieceWallX, 0, 4, true},
        {"an x-edge wall on the y edge", 2, kPieceWallX, 4, 0, false},
        {"a y-edge wall on the y edge", 2, kPieceWallY, 4, 0, true},
        {"an x-edge wall on the corner", 2, kPieceWallX, 0, 0, false},
        {"a corner wall on the corner", 2, kPieceWallCorner, 0, 0, true},
        {"a piece without a record on an edge", 0, designertest::kDoor, 4, 0, false},
        {"a piece without a record inside", 0, designertest::kDoor, 6, 4, true},
        {"a floor in the row in front", 0, kPieceFloor, 3, 8, false},
        {"a floor past the last column", 0, kPieceFloor, 8, 3, false},
        {"a floor on a stair block", 0, kPieceFloor, 5, 5, false},
        {"a floor over a floor", 0, kPieceFloor, 2, 2, true},
        {"a stair piece in front", 4, designertest::kStair1, 3, 8, true},
        {"a stair piece in front of the first column", 4, designertest::kStair1, 0, 8, false},
        {"a stair piece inside", 4, designertest::kStair1, 3, 7, false},
        {"a staircase inside", 3, staircase, 6, 6, true},
        {"a staircase to the last column", 3, staircase, 7, 5, true},
        {"a staircase past the last column", 3, staircase, 8, 5, false},
        {"a staircase on the first column", 3, staircase, 0, 5, false},
        {"a staircase on the first row", 3, staircase, 6, 0, false},
        {"a staircase into the row in front", 3, staircase, 6, 7, false},
        {"a staircase over a wall", 3, staircase, 3, 2, false},
        {"nothing chosen for the staircase", 3, -1, 6, 6, false},
        {"the erase tool", 1, kPieceFloor, 6, 4, false},
        {"the idle tool", 6, kPieceFloor, 6, 4, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CanPlace(c.tool, c.graphic, c.dx, c.dy), c.allowed) << c.name;
    }
    // On floor 2 the stair piece in front is refused; on the top floor the staircase.
    StandAt(kHouseX + 3, kHouseY + 3, 27);
    EXPECT_FALSE(CanPlace(4, designertest::kStair1, 3, 8));
    EXPECT_TRUE(CanPlace(3, staircase, 6, 6));
    StandAt(kHouseX + 3, kHouseY + 3, 47);
    EXPECT_FALSE(CanPlace(3, staircase, 6, 6));
}

TEST_F(PlacementRules, AtFullBudgetsOnlyAReplacementOfTheSameClassGoes) {
    // 2 x 2 cells: 20 pieces and 1 door at most; the design holds them all.
    AsciiHouse full = AsciiHouse().Floor(1, {"", ".F"});
    for (int8_t z = 40; z < 59; ++z) {
        full.Layer(z, {"F"});
    }
    Build(full, designertest::kMulti2);
    Begin();
    Action(1, designertest::kDoor, 1, 0, 7);
    ASSERT_EQ(CHouseDesigner::GetComponentCount() - CHouseDesigner::GetDoorCount(),
              CHouseDesigner::GetMaxComponents());
    ASSERT_EQ(CHouseDesigner::GetDoorCount(), CHouseDesigner::GetMaxDoors());
    EXPECT_TRUE(CanPlace(0, designertest::kPlainFloor, 1, 1));
    EXPECT_FALSE(CanPlace(0, designertest::kDoor, 1, 1));
    EXPECT_FALSE(CanPlace(2, testkit::kPieceWall, 1, 1));
    Action(2, designertest::kDoor, 1, 0, 7);
    EXPECT_TRUE(CanPlace(0, designertest::kDoor, 1, 1));
}

class EraseRules : public DesignerTest {
protected:
    void SetUp() override {
        DesignerTest::SetUp();
        Build(
            AsciiHouse(kWalledHouse).Floor(1, {"", "", "", "", "", "", "R"}).Floor(2, {"", ".W"}));
        Begin();
        CHouseDesigner::SetTool(1);
        CHouseDesigner::ArmErase();
    }
    // The click of the erase cursor on the component at the offsets; what it sent.
    Bytes Erase(int32_t dx, int32_t dy, int32_t dz) {
        CStaticItem* c = const_cast<CStaticItem*>(ComponentAt(dx, dy, dz));
        EXPECT_NE(c, nullptr) << dx << "," << dy << "," << dz;
        const size_t mark = Sent().size();
        EXPECT_TRUE(IsTargeting());
        DeliverToTargetCursor(c);
        return SentSince(mark);
    }
};

TEST_F(EraseRules, TheFloorsComponentGoesAndTheFirstFloorKeepsItsPlainTile) {
    EXPECT_EQ(Erase(2, 2, 7), EncodedCommandBytes(5, {testkit::kPieceFloor, 2, 2, 7}));
    ASSERT_NE(ComponentAt(2, 2, 7), nullptr);
    EXPECT_EQ(ComponentAt(2, 2, 7)->graphic, designertest::kPlainFloor);
    // The plain tile itself is never erased.
    EXPECT_EQ(Erase(2, 2, 7), Bytes{});
    EXPECT_EQ(ComponentAt(2, 2, 7)->graphic, designertest::kPlainFloor);
    // A wall leaves nothing behind; a roof piece goes by its own command.
    EXPECT_EQ(Erase(1, 1, 7), EncodedCommandBytes(5, {testkit::kPieceWall, 1, 1, 7}));
    EXPECT_EQ(ComponentAt(1, 1, 7), nullptr);
    EXPECT_EQ(Erase(0, 6, 7), EncodedCommandBytes(20, {testkit::kPieceRoof, 0, 6, 7}));
    // A piece of another floor stays; the tool stays armed.
    EXPECT_EQ(Erase(1, 1, 27), Bytes{});
    EXPECT_NE(ComponentAt(1, 1, 27), nullptr);
    EXPECT_EQ(GetLocalTargetHandler(), &HouseDesignTargetCallback);
}

TEST_F(EraseRules, ABlockTakesItsStaircaseClimbingToTheFirstStairPiece) {
    // The block at (5, 5) with stair piece 1 above it: the run goes from y 6 back to y 3.
    Action(1, designertest::kStair1, 5, 5, 12);
    Action(1, testkit::kPieceStairBlock, 5, 4, 7);
    Action(1, testkit::kPieceStairBlock, 5, 2, 7);
    EXPECT_EQ(Erase(5, 5, 7), EncodedCommandBytes(5, {testkit::kPieceStairBlock, 5, 5, 7}));
    EXPECT_EQ(ComponentAt(5, 5, 12), nullptr);
    EXPECT_EQ(ComponentAt(5, 4, 7)->graphic, designertest::kPlainFloor);
    EXPECT_EQ(ComponentAt(5, 2, 7)->graphic, testkit::kPieceStairBlock);
    // A block with no stair piece above it takes nothing more, and leaves no tile.
    const size_t before = house->multiList->nodes.size();
    Erase(5, 2, 7);
    EXPECT_EQ(house->multiList->nodes.size(), before - 1);
    EXPECT_EQ(ComponentAt(5, 2, 7), nullptr);
}

}  // namespace
