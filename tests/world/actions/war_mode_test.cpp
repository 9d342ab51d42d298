/*
 * Checks how a war mode request, the server's confirmation and the player's stance relate.
 * Requests go through a packet sender that the fixture replaces with one that appends to a vector,
 * so the tests compare raw bytes, while ApplyWarMode plays the part of the server's answer. Two
 * values are kept apart: the pending request, which is -1 when nothing is awaited, and the
 * confirmed stance in g_Player->warMode, which changes only on confirmation. The text actions that
 * share the same sender are checked here too.
 */
#include "world/actions/war_mode.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/world/world_view.h"
#include "testkit/world_fixture.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"
#include "world/view/world_view_gump.h"

namespace {

using Bytes = std::vector<uint8_t>;

class WarMode : public ::testing::Test {
protected:
    // The reset comes first because pending request and echo bytes live outside the fixture; the
    // zeros expected before any packet must not depend on which test ran earlier.
    void SetUp() override {
        ResetWarMode();
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    }
    // The sender's lambda holds this fixture's address, so it has to be taken out before the
    // fixture is destroyed.
    void TearDown() override {
        SetWorldPacketSender(nullptr);
        ResetWarMode();
    }

    testkit::WorldFixture world;
    std::vector<Bytes> sent;
};

TEST_F(WarMode, RequestsEchoTheLastReceivedBytes) {
    RequestWarMode(1);
    SetWarModeEchoBytes(0x11, 0x22, 0x33);
    RequestWarMode(0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0x72, 0x01, 0x00, 0x00, 0x00})) << "zeros before any packet";
    EXPECT_EQ(sent[1], (Bytes{0x72, 0x00, 0x11, 0x22, 0x33}));
    EXPECT_EQ(GetPendingWarModeRequest(), 0);
}

TEST_F(WarMode, ToggleFollowsTheConfirmedStanceNotThePendingRequest) {
    g_Player->warMode = 0;
    // An argument of -1 asks for the opposite of g_Player->warMode: the stance is 0 here, so the
    // request is for 1.
    RequestWarMode(-1);
    EXPECT_EQ(GetPendingWarModeRequest(), 1);
    RequestWarMode(-1);  // still peace confirmed: asks for war again
    EXPECT_EQ(GetPendingWarModeRequest(), 1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1][1], 0x01);
    ApplyWarMode(1);
    EXPECT_EQ(GetPendingWarModeRequest(), -1);
    EXPECT_EQ(g_Player->warMode, 1u);
    RequestWarMode(-1);
    EXPECT_EQ(sent.back()[1], 0x00);
}

TEST_F(WarMode, ARequestForgetsTheHighlightedMobile) {
    CreateWorldViewGump();
    auto* view = static_cast<CWorldViewGump*>(GetWorldViewGump());
    ASSERT_NE(view, nullptr);
    world.Mobile(0x300, 400, 1001, 1000);
    // The serial is set by hand to stand for a mobile under the mouse, and the request must put it
    // back to 0.
    view->highlightedSerial = 0x300;
    RequestWarMode(1);
    EXPECT_EQ(view->highlightedSerial, 0u);
    delete view;
}

TEST_F(WarMode, ADifferentConfirmationLeavesTheRequestPending) {
    RequestWarMode(1);
    // The answer 0 does not match the awaited 1, so the stance follows the server while the
    // request stays pending.
    ApplyWarMode(0);
    EXPECT_EQ(GetPendingWarModeRequest(), 1);
    EXPECT_EQ(g_Player->warMode, 0u);
}

TEST_F(WarMode, ADeadPlayerLeavesTheDeathScreenFirst) {
    g_Player->dead = 1;
    RequestWarMode(1);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0x2C, 0x00}));
    EXPECT_EQ(sent[1][0], 0x72);
}

TEST_F(WarMode, ConfirmationPutsThePlayerBackIntoTheGrid) {
    // Being in the grid beforehand is a precondition; without it the check after the confirmation
    // could not tell kept from newly added.
    ASSERT_NE(g_Player->inGrid, 0u);
    ApplyWarMode(1);
    EXPECT_NE(g_Player->inGrid, 0u);
    EXPECT_EQ(g_Player->warMode, 1u);
    ApplyWarMode(0);
    EXPECT_EQ(g_Player->warMode, 0u);
}

TEST_F(WarMode, ConfirmationSetsTheWarButtonOfThePlayersPaperdollsOnly) {
    CMobile* other = world.Mobile(0x300, 400, 1001, 1000);
    auto* own = new CPaperdollGump(0, 0, nullptr, g_Player, 1, 0, 0);
    auto* theirs = new CPaperdollGump(0, 0, nullptr, other, 1, 0, 0);
    own->Link(nullptr);
    theirs->Link(nullptr);
    // Collects the art of the three button states: 2021 to 2023 stand for peace and 2024 to 2026
    // for war.
    auto arts = [](const CPaperdollGump* g) {
        return std::vector<int32_t>{g->GetWarButtonArt(0), g->GetWarButtonArt(1),
                                    g->GetWarButtonArt(2)};
    };
    ApplyWarMode(1);
    EXPECT_EQ(arts(own), (std::vector<int32_t>{2024, 2025, 2026}));
    EXPECT_EQ(arts(theirs), (std::vector<int32_t>{2021, 2022, 2023}));
    ApplyWarMode(0);
    EXPECT_EQ(arts(own), (std::vector<int32_t>{2021, 2022, 2023}));
    delete own;
    delete theirs;
}

// The packet is 0x12, a two-byte length with the high byte first, the type, the text and a closing
// zero. The length counts the whole packet: "bow" gives 1 + 2 + 1 + 3 + 1 = 8.
TEST_F(WarMode, TextActionsCarryTheirTypeAndText) {
    struct Case {
        uint8_t type;
        const char* text;
        Bytes bytes;
    };
    const Case cases[] = {
        {kTextActionOpenDoor, "", {0x12, 0x00, 0x05, 0x58, 0x00}},
        {kTextActionAnimation, "bow", {0x12, 0x00, 0x08, 0xC7, 'b', 'o', 'w', 0x00}},
        {kTextActionInvokeVirtue, "2", {0x12, 0x00, 0x06, 0xF4, '2', 0x00}},
        {kTextActionUseSkill, "21 0", {0x12, 0x00, 0x09, 0x24, '2', '1', ' ', '0', 0x00}},
    };
    for (const Case& c : cases) {
        sent.clear();
        SendTextAction(c.type, c.text);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], c.bytes) << c.text;
    }
}

TEST_F(WarMode, TheDefaultSenderWithoutAConnectionKeepsTheRequest) {
    SetWorldPacketSender(nullptr);
    RequestWarMode(1);
    SendTextAction(kTextActionOpenDoor, "");
    EXPECT_EQ(GetPendingWarModeRequest(), 1);
}

}  // namespace
