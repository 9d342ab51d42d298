// The house designer driven by the server's packets: design mode with its tool window, grid,
// counts and virtual floor tiles; the player's floor; floor counts and budgets; roof heights;
// the floor display states on the house's pieces; the hue hook; component changes; the menu's
// commands (golden bytes) and the exit command sent once on every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "gfx/text/ascii_font.h"
#include "gump/core/gump_factory.h"
#include "tests/windows/house/house_designer_fixture.h"
#include "tests/windows/house/house_grid_fixture.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_placement_grid.h"
#include "world/houses/multi_components.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"
#include "world/view/criminal_warning.h"

namespace {

using designertest::Bytes;
using designertest::DesignerTest;
using designertest::EncodedCommandBytes;
using designertest::kHouse;
using designertest::kHouseX;
using designertest::kHouseY;
using testkit::AsciiHouse;

class HouseDesigner : public DesignerTest {};

const AsciiHouse kWalledHouse = AsciiHouse().Floor(1, {
                                                          "........",
                                                          ".WWWW...",
                                                          ".WFFW...",
                                                          ".WWWW...",
                                                      });

TEST_F(HouseDesigner, TheServerStartsDesignWithTheToolWindowTheGridTheCountsAndTheTiles) {
    Build(kWalledHouse);
    EXPECT_FALSE(CHouseDesigner::IsDesigning());
    Begin();
    Action(1, designertest::kDoor, 7, 4, 7);
    EXPECT_TRUE(CHouseDesigner::IsDesigning());
    EXPECT_NE(CHouseDesigner::GetToolWindow(), nullptr);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 6);
    EXPECT_EQ(CHouseDesigner::GetHouseSerial(), kHouse);
    ASSERT_NE(CHouseDesigner::GetPlacementGrid(), nullptr);
    EXPECT_EQ(CHouseDesigner::GetPlacementGrid()->Width(), 8);
    EXPECT_EQ(CHouseDesigner::GetComponentCount(), 13);
    EXPECT_EQ(CHouseDesigner::GetDoorCount(), 1);
    EXPECT_TRUE(CHouseDesigner::HaveCountsChanged());
    EXPECT_FALSE(CHouseDesigner::HaveCountsChanged());
    // Floors 2 and 3 (z 27 and 47) over the 7 x 7 inner cells; none lies on a flat piece.
    EXPECT_EQ(CHouseDesigner::CountDesignItems(), 98u);
    // Stepping out of the house suspends the tools without ending design mode.
    StandAt(kHouseX + 9, kHouseY + 3, 7);
    EXPECT_FALSE(CHouseDesigner::IsDesigning());
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 6);
    // The row in front of the house counts as inside.
    StandAt(kHouseX + 3, kHouseY + 8, 7);
    EXPECT_TRUE(CHouseDesigner::IsDesigning());
}

TEST_F(HouseDesigner, ThePlayersHeightNamesTheFloorAndTheFloorsHeights) {
    Build(kWalledHouse);
    Begin();
    struct Case {
        int32_t z, floor;
    } cases[] = {{0, 0}, {6, 0}, {7, 1}, {26, 1}, {27, 2}, {66, 3}, {67, 4}, {120, 4}};
    for (const Case& c : cases) {
        StandAt(kHouseX + 3, kHouseY + 3, c.z);
        EXPECT_EQ(CHouseDesigner::GetCurrentFloor(), c.floor) << c.z;
    }
    int32_t low = 0, high = 0;
    for (const auto& [floor, lo, hi] :
         {std::tuple{0, 0, 6}, {1, 7, 26}, {2, 27, 46}, {4, 67, 86}}) {
        CHouseDesigner::GetFloorZRange(low, high, floor);
        EXPECT_EQ((std::pair{low, high}), (std::pair{lo, hi})) << floor;
    }
}

TEST_F(HouseDesigner, FourteenCellsWideOrDeepMakeFourFloorsAndTheBudgetsFollow) {
    struct Case {
        uint32_t multi;
        int32_t floors, components, doors;
    } cases[] = {
        {designertest::kMulti8, 3, 302, 15},   {designertest::kMulti2, 3, 20, 1},
        {designertest::kMulti13, 3, 0, 0},     {designertest::kMulti14Wide, 4, 0, 0},
        {designertest::kMulti14Deep, 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multi);
        house = world.Item(kHouse, 0x4000 + c.multi, kHouseX, kHouseY, 0);
        house->EnsureMultiComponentList(c.multi);
        Begin();
        EXPECT_EQ(CHouseDesigner::GetFloorCount(), c.floors);
        if (c.components) {
            EXPECT_EQ(CHouseDesigner::GetMaxComponents(), c.components);
            EXPECT_EQ(CHouseDesigner::GetMaxDoors(), c.doors);
        }
        Action(5);
        house = nullptr;
    }
}

TEST_F(HouseDesigner, TheRoofHeightStopsAtMinusThreeAndTwelveShownAsLevelsOneToSix) {
    Build(kWalledHouse);
    Begin();
    // The height stays from one design to the next; a session starts at 0, level 2.
    CHouseDesigner::AdjustRoofHeight(-CHouseDesigner::GetRoofZ());
    EXPECT_EQ(CHouseDesigner::GetRoofLevel(), 2);
    for (int32_t i = 0; i < 3; ++i) {
        CHouseDesigner::AdjustRoofHeight(-3);
    }
    EXPECT_EQ(CHouseDesigner::GetRoofZ(), -3);
    EXPECT_EQ(CHouseDesigner::GetRoofLevel(), 1);
    for (int32_t i = 0; i < 8; ++i) {
        CHouseDesigner::AdjustRoofHeight(3);
    }
    EXPECT_EQ(CHouseDesigner::GetRoofZ(), 12);
    EXPECT_EQ(CHouseDesigner::GetRoofLevel(), 6);
    CHouseDesigner::AdjustRoofHeight(-15);
}

TEST_F(HouseDesigner, TheFloorDisplayCycleStylesTheFloorsTallAndFlatPieces) {
    Build(AsciiHouse(kWalledHouse).Floor(2, {"", ".W"}));
    Begin();
    const CStaticItem* wall = ComponentAt(1, 1, 7);
    const CStaticItem* floor = ComponentAt(2, 2, 7);
    const CStaticItem* upper = ComponentAt(1, 1, 27);
    ASSERT_TRUE(wall && floor && upper);
    const std::pair<int, int> styles[] = {{8, 0}, {4, 0}, {0, 8}, {0, 4}, {8, 8}, {4, 4}, {0, 0}};
    for (const auto& [tall, flat] : styles) {
        CHouseDesigner::CycleFloorDisplayState(1);
        EXPECT_EQ(CHouseDesigner::GetDrawStyle(wall), tall)
            << CHouseDesigner::GetFloorDisplayState(1);
        EXPECT_EQ(CHouseDesigner::GetDrawStyle(floor), flat)
            << CHouseDesigner::GetFloorDisplayState(1);
        EXPECT_EQ(CHouseDesigner::GetDrawStyle(upper), 0);
    }
    EXPECT_EQ(CHouseDesigner::GetFloorDisplayState(1), 0);
    CHouseDesigner::CycleFloorDisplayState(2);
    CHouseDesigner::CycleFloorDisplayState(2);
    EXPECT_EQ(CHouseDesigner::GetDrawStyle(upper), 4);
    // Choosing a floor shows every piece normally again.
    CHouseDesigner::SelectFloor(2);
    EXPECT_EQ(CHouseDesigner::GetDrawStyle(upper), 0);
    EXPECT_EQ(CHouseDesigner::GetFloorDisplayState(2), 0);
}

TEST_F(HouseDesigner, IllegalPiecesTakeHue43WhileAToolIsActive) {
    Build(AsciiHouse(kWalledHouse).Floor(1, {"F"}));
    Begin();
    const CStaticItem* illegal = ComponentAt(0, 0, 7);
    const CStaticItem* legal = ComponentAt(1, 1, 7);
    ASSERT_TRUE(illegal && legal);
    EXPECT_EQ(CHouseDesigner::GetComponentHue(illegal), 43);
    EXPECT_EQ(CHouseDesigner::GetComponentHue(legal), -1);
    Action(5);
    EXPECT_EQ(CHouseDesigner::GetComponentHue(illegal), -1);
}

TEST_F(HouseDesigner, TheServersComponentChangesKeepTheCountsAndTilesAndSkipDuplicates) {
    Build(kWalledHouse);
    Begin();
    const int32_t count = CHouseDesigner::GetComponentCount();
    const size_t tiles = CHouseDesigner::CountDesignItems();
    const size_t nodes = house->multiList->nodes.size();
    // A floor on floor 2 takes the tile there; the same change again is ignored.
    for (int32_t i = 0; i < 2; ++i) {
        Action(1, testkit::kPieceFloor, 3, 3, 27);
    }
    EXPECT_EQ(house->multiList->nodes.size(), nodes + 1);
    EXPECT_EQ(CHouseDesigner::GetComponentCount(), count + 1);
    EXPECT_EQ(CHouseDesigner::CountDesignItems(), tiles - 1);
    Action(1, designertest::kDoor, 5, 4, 7);
    Action(1, designertest::kTeleporter, 6, 4, 7);
    EXPECT_EQ(CHouseDesigner::GetDoorCount(), 2);
    Action(2, designertest::kDoor, 5, 4, 7);
    Action(2, testkit::kPieceFloor, 3, 3, 27);
    EXPECT_EQ(CHouseDesigner::GetDoorCount(), 1);
    EXPECT_EQ(CHouseDesigner::GetComponentCount(), count + 1);
    // Each flat piece taken away leaves a virtual tile, on the first floor too.
    EXPECT_EQ(CHouseDesigner::CountDesignItems(), tiles + 1);
    EXPECT_EQ(CHouseDesignCache::Find(kHouse)->components.size(), nodes + 2);
}

TEST_F(HouseDesigner, TheMenuCommandsGoOutAsEncodedCommands) {
    Build(kWalledHouse);
    Begin();
    struct Case {
        void (*command)();
        Bytes sent;
    } cases[] = {
        {&CHouseDesigner::Backup, EncodedCommandBytes(2, {})},
        {&CHouseDesigner::Restore, EncodedCommandBytes(3, {})},
        {&CHouseDesigner::Commit, EncodedCommandBytes(4, {})},
        {&CHouseDesigner::Synch, EncodedCommandBytes(14, {})},
        {&CHouseDesigner::Clear, EncodedCommandBytes(16, {})},
        {&CHouseDesigner::Revert, EncodedCommandBytes(26, {})},
        {[] { CHouseDesigner::SelectFloor(3); }, EncodedCommandBytes(18, {3})},
        {[] { CHouseDesigner::SelectFloor(5); }, {}},
        {[] { CHouseDesigner::SelectFloor(0); }, {}},
    };
    for (const Case& c : cases) {
        const size_t mark = Sent().size();
        c.command();
        EXPECT_EQ(SentSince(mark), c.sent);
    }
}

class HouseCommit : public HouseDesigner {
protected:
    void SetUp() override {
        HouseDesigner::SetUp();
        Journal::Init();
        housetest::LoadSystemFont();
    }
    void TearDown() override {
        Journal::Shutdown();
        FreeAsciiFonts();
        HouseDesigner::TearDown();
    }
};

TEST_F(HouseCommit, AnIllegalDesignOrNoGridIsNotCommitted) {
    Build(AsciiHouse(kWalledHouse).Floor(1, {"F"}));
    Begin();
    size_t mark = Sent().size();
    CHouseDesigner::Commit();
    EXPECT_EQ(SentSince(mark), Bytes{});
    EXPECT_EQ(Journal::GetNewest()->text, "House not legal, not committing!");
    EXPECT_EQ(Journal::GetNewest()->hue, 946);
    Action(5);
    // A house whose bounds cannot be read gets no grid: nothing can be checked or committed.
    house->multiList->multiId = 99;
    Begin();
    EXPECT_EQ(CHouseDesigner::GetPlacementGrid(), nullptr);
    mark = Sent().size();
    const size_t messages = Journal::GetCount();
    CHouseDesigner::Commit();
    EXPECT_EQ(SentSince(mark), Bytes{});
    EXPECT_EQ(Journal::GetCount(), messages + 1);
    EXPECT_EQ(CHouseDesigner::GetComponentHue(ComponentAt(0, 0, 7)), -1);
}

// Counts the exit commands in what was sent.
size_t Exits(const Bytes& sent) {
    const Bytes exit = EncodedCommandBytes(12, {});
    size_t n = 0;
    for (auto it = sent.begin();
         (it = std::search(it, sent.end(), exit.begin(), exit.end())) != sent.end(); ++it) {
        ++n;
    }
    return n;
}

TEST_F(HouseDesigner, LeavingDesignSendsTheExitOnceWhicheverWayItEnds) {
    Build(kWalledHouse);
    // The server ends design mode, then says so again.
    Begin();
    size_t mark = Sent().size();
    Action(5);
    Action(5);
    EXPECT_EQ(SentSince(mark), EncodedCommandBytes(12, {}));
    EXPECT_EQ(CHouseDesigner::GetToolWindow(), nullptr);
    EXPECT_FALSE(CHouseDesigner::IsDesigning());
    EXPECT_EQ(CHouseDesigner::GetHouseSerial(), 0u);
    EXPECT_EQ(CHouseDesigner::CountDesignItems(), 0u);
    // Logging out closes the windows; the server's end that follows sends nothing more.
    Begin();
    mark = Sent().size();
    CloseAllGumpsExceptPersistent();
    Action(5);
    EXPECT_EQ(Exits(SentSince(mark)), 1u);
    EXPECT_EQ(CHouseDesigner::GetPlacementGrid(), nullptr);
}

// The pick tool hands the clicked piece to the tool window: the wall's set opens with the wall
// chosen and the piece tool armed.
TEST_F(HouseDesigner, ThePickToolHandsTheClickedPieceToTheWindow) {
    Build(kWalledHouse);
    Begin();
    CHouseDesignGump* window = CHouseDesigner::GetToolWindow();
    ASSERT_NE(window, nullptr);
    CHouseDesigner::SetTool(5);
    CHouseDesigner::ArmPick();
    CStaticItem* wall = nullptr;
    for (const MultiComponentNode& n : house->multiList->nodes) {
        wall = n.dx == 1 && n.dy == 1 && n.dz == 7 ? n.object : wall;
    }
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->graphic, testkit::kPieceWall);
    DeliverToTargetCursor(wall);
    EXPECT_EQ(window->Category(), kDesignWallSet);
    EXPECT_EQ(CHouseDesigner::GetSelectedGraphic(), testkit::kPieceWall);
    EXPECT_EQ(CHouseDesigner::GetToolMode(), 2);
}

}  // namespace
