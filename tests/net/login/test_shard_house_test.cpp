// The client designing the test shard's house over 127.0.0.1: the house's design comes on the
// revision the shard announces, the sign's use starts design mode with the player on the first
// floor, a piece the client sends and a floor tile erased with the tool window's eraser come back
// in the shard's next design, a commit from the window's menu ends design mode with the new
// design kept, leaving by a right click shows the committed design again, and a step erased from
// a staircase takes the whole staircase away in the shard's design as in the client's.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "gump/core/cursor.h"
#include "gump/core/input_routing.h"
#include "net/handlers/encoded_command.h"
#include "net/transport/connections.h"
#include "platform/input_state.h"
#include "tests/net/login/against_test_shard.h"
#include "windows/world/house/house_design_gump.h"
#include "windows/world/house/house_designer.h"
#include "world/houses/house_design_cache.h"
#include "world/houses/multi_components.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/view/criminal_warning.h"

namespace {

constexpr uint16_t kStoneWallX = 0x0110, kStoneFloor = 0x0128, kStairs = 0x0138,
                   kPlainFloor = 12788;
// The demo's staircase multi: four steps rising to the north, 5 apart.
constexpr uint32_t kStaircaseMulti = 2;

class DesigningTheShardsHouse : public shardtest::AgainstTestShard {
protected:
    void SetUp() override {
        shardtest::AgainstTestShard::SetUp();
        OpenDemoData();
        shardData = shardtest::DemoData().Path();
        Start();
        EnterWorld();
        ASSERT_FALSE(HasFatalFailure());
        house = 0x40000000u | (g_Player->serial + 8 + 56);
        sign = (0x40000000u | (g_Player->serial + 8)) + 55;
        ASSERT_TRUE(Run([&] {
            const CItem* h = FindObjectBySerial(house);
            return h && h->multiList && CHouseDesignCache::Find(house);
        })) << "the house and its design came";
    }
    void TearDown() override {
        CHouseDesigner::EndDesign();
        CHouseDesignCache::Clear();
        shardtest::AgainstTestShard::TearDown();
    }

    int32_t Revision() const {
        const CHouseCacheEntry* entry = CHouseDesignCache::Find(house);
        return entry ? entry->revision : -1;
    }
    // The house's component of that graphic at the offsets, or null.
    CStaticItem* ComponentAt(uint16_t graphic, int32_t dx, int32_t dy, int32_t dz) const {
        const CItem* h = FindObjectBySerial(house);
        if (!h || !h->multiList)
            return nullptr;
        for (const MultiComponentNode& n : h->multiList->nodes) {
            if (n.dx == dx && n.dy == dy && n.dz == dz && n.object->graphic == graphic)
                return n.object;
        }
        return nullptr;
    }
    void BeginDesign() {
        UseObject(FindObjectBySerial(sign));
        ASSERT_TRUE(Run([] { return CHouseDesigner::GetToolWindow() != nullptr; }))
            << "the tool window opened";
        ASSERT_TRUE(Run([&] { return CHouseDesigner::IsDesigning(); }));
    }
    // A left or right click at a point of the tool window, through the main window's routing.
    static void ClickWindow(int32_t x, int32_t y, bool right = false) {
        CGump* window = CHouseDesigner::GetToolWindow();
        ASSERT_NE(window, nullptr);
        const int32_t sx = window->x + x, sy = window->y + y;
        platform::SetPointerPosition(sx, sy);
        SetMousePosition(sx, sy);
        UpdateMouseHover();
        if (right) {
            HandleRButtonDown(sx, sy);
            HandleRButtonUp(sx, sy);
        } else {
            HandleLButtonDown(sx, sy);
            HandleLButtonUp(sx, sy);
        }
    }
    // Three arguments sent as the designer sends a placed piece or staircase.
    static void SendDesignCommand(uint16_t command, uint32_t what, uint32_t dx, uint32_t dy) {
        std::array<uint8_t, 32> buffer{};
        const std::array<EncodedArgument, 3> args{what, dx, dy};
        SendPacket(BuildEncodedCommandPacket(buffer, g_Player->serial, command, args));
    }
    // A wall along x at (2, 0) of the first floor.
    static void SendWallPlacement() {
        SendDesignCommand(EncodedCommand::DesignPlace, kStoneWallX, 2, 0);
    }

    uint32_t house = 0, sign = 0;
};

TEST_F(DesigningTheShardsHouse, TheSignStartsDesignWithThePlayerOnTheFirstFloorInside) {
    const CItem* h = FindObjectBySerial(house);
    EXPECT_NE(ComponentAt(kStoneFloor, 1, 1, 7), nullptr) << "the first design's floor";
    EXPECT_NE(ComponentAt(kStoneWallX, 1, -3, 7), nullptr) << "and its north wall";
    const int32_t first = Revision();
    BeginDesign();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(CHouseDesigner::GetHouseSerial(), house);
    EXPECT_EQ(g_Player->x, h->x);
    EXPECT_EQ(g_Player->y, h->y + 1);
    EXPECT_EQ(g_Player->z, h->z + 7);
    EXPECT_EQ(CHouseDesigner::GetCurrentFloor(), 1);
    EXPECT_TRUE(Run([&] { return Revision() > first; })) << "design mode brings the design";
}

TEST_F(DesigningTheShardsHouse, APlacedPieceAndAnErasedFloorComeBackAndACommitKeepsThem) {
    BeginDesign();
    ASSERT_FALSE(HasFatalFailure());
    int32_t revision = Revision();
    SendWallPlacement();
    ASSERT_TRUE(Run([&] { return ComponentAt(kStoneWallX, 2, 0, 7) != nullptr; }))
        << "the shard's design holds the wall";
    EXPECT_GT(Revision(), revision);
    EXPECT_NE(ComponentAt(kStoneFloor, 2, 0, 7), nullptr) << "a wall leaves the floor under it";

    // The eraser: its toggle in the window, then the floor tile picked in the world.
    ClickWindow(9 + 14, 100 + 13);
    ASSERT_EQ(CHouseDesigner::GetToolMode(), 1) << "the eraser is the tool";
    CStaticItem* floor = ComponentAt(kStoneFloor, 1, 1, 7);
    ASSERT_NE(floor, nullptr);
    revision = Revision();
    DeliverToTargetCursor(floor);
    ASSERT_TRUE(Run([&] { return Revision() > revision; })) << "the shard answered the erase";
    EXPECT_EQ(ComponentAt(kStoneFloor, 1, 1, 7), nullptr);
    EXPECT_NE(ComponentAt(kPlainFloor, 1, 1, 7), nullptr) << "the first floor keeps its plain tile";

    // The menu's Commit: the shard ends design mode, and the window goes.
    ClickWindow(69 + 14, 100 + 13);
    ClickWindow(390 + 20, 50 + 10);
    ASSERT_TRUE(Run([] { return CHouseDesigner::GetToolWindow() == nullptr; }))
        << "the commit ended design mode";
    EXPECT_FALSE(CHouseDesigner::IsDesigning());
    RunAWhile();
    EXPECT_NE(ComponentAt(kStoneWallX, 2, 0, 7), nullptr) << "the committed design has the wall";
    EXPECT_NE(ComponentAt(kPlainFloor, 1, 1, 7), nullptr);
}

TEST_F(DesigningTheShardsHouse, LeavingByARightClickShowsTheCommittedDesignAgain) {
    BeginDesign();
    ASSERT_FALSE(HasFatalFailure());
    SendWallPlacement();
    ASSERT_TRUE(Run([&] { return ComponentAt(kStoneWallX, 2, 0, 7) != nullptr; }));
    const int32_t revision = Revision();
    ClickWindow(300, 120, true);
    EXPECT_EQ(CHouseDesigner::GetToolWindow(), nullptr) << "a right click closes the window";
    ASSERT_TRUE(Run([&] { return Revision() > revision; })) << "the shard answered the exit";
    EXPECT_EQ(ComponentAt(kStoneWallX, 2, 0, 7), nullptr) << "the design in progress is left";
    EXPECT_NE(ComponentAt(kStoneFloor, 2, 0, 7), nullptr);
}

TEST_F(DesigningTheShardsHouse, AnErasedStepTakesItsWholeStaircaseAlsoInTheShardsNextDesign) {
    BeginDesign();
    ASSERT_FALSE(HasFatalFailure());
    // The staircase from (1, 3) at the floor up to (1, 0), 15 higher.
    SendDesignCommand(EncodedCommand::DesignStairs, kStaircaseMulti, 1, 0);
    const auto stepsLeft = [&] {
        int steps = 0;
        for (int32_t s = 0; s < 4; ++s)
            steps += ComponentAt(kStairs, 1, 3 - s, 7 + 5 * s) != nullptr;
        return steps;
    };
    ASSERT_TRUE(Run([&] { return stepsLeft() == 4; })) << "the shard's design holds the staircase";

    // The eraser on the third step.
    ClickWindow(9 + 14, 100 + 13);
    ASSERT_EQ(CHouseDesigner::GetToolMode(), 1) << "the eraser is the tool";
    CStaticItem* step = ComponentAt(kStairs, 1, 1, 17);
    ASSERT_NE(step, nullptr);
    const int32_t revision = Revision();
    DeliverToTargetCursor(step);
    EXPECT_EQ(stepsLeft(), 0) << "the client takes the whole staircase away";
    ASSERT_TRUE(Run([&] { return Revision() > revision; })) << "the shard answered the erase";
    RunAWhile();
    EXPECT_EQ(stepsLeft(), 0) << "the shard's design brings no step back";
    for (int32_t y = 0; y <= 3; ++y) {
        EXPECT_NE(ComponentAt(kPlainFloor, 1, y, 7), nullptr)
            << "the plain tile at (1, " << y << ")";
        EXPECT_NE(ComponentAt(kStoneFloor, 1, y, 7), nullptr)
            << "the floor stays at (1, " << y << ")";
    }
}

}  // namespace
