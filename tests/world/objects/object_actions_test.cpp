/*
 * Checks what using and lifting an object send and what state they leave behind. The fixture swaps
 * the packet sender for one that copies each packet into a byte vector, so a test can compare
 * whole packets and count them. Lifting is checked from both ends: the request that goes out, and
 * the held-item record that keeps the object's origin once its serial no longer finds it.
 */
#include "world/objects/object_actions.h"

#include <gtest/gtest.h>

#include <vector>

#include "gump/core/gump.h"
#include "gump/core/gump_system.h"
#include "platform/input_state.h"
#include "testkit/world_fixture.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

using testkit::WorldFixture;
using Bytes = std::vector<uint8_t>;

class ObjectActions : public ::testing::Test {
protected:
    void SetUp() override {
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    }
    // The sender's lambda captures this fixture, so it is unhooked before the fixture goes away.
    // Key state, the held item and the mouse capture are global and would leak into the next test.
    void TearDown() override {
        SetWorldPacketSender(nullptr);
        platform::ResetInputState();
        ClearHeldItem();
        // Releases the capture before deleting, so the global never points at a freed window.
        if (CGump* captured = GetCapturedGump()) {
            SetCapturedGump(nullptr);
            delete captured;
        }
    }

    WorldFixture world;
    std::vector<Bytes> sent;
};

TEST_F(ObjectActions, UsingSendsTheUseRequestExceptForScrollsAndStatics) {
    CItem* box = world.Item(0x40000001, testkit::kTileBox, 1001, 1001);
    CItem* map = world.Item(0x40000002, testkit::kTileMap, 1001, 1001);
    CItem* scroll = world.Item(0x40000003, 3827, 1001, 1001);
    CStaticItem* tree = CreateStaticItem(testkit::kTileTree);
    UseObject(box);
    UseObject(map);
    UseObject(scroll);
    UseObject(static_cast<CItem*>(nullptr));
    // Four uses give two packets: the scroll and the null pointer add none, yet the scroll is
    // still recorded as the last used object.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (Bytes{0x06, 0x40, 0x00, 0x00, 0x01}));
    EXPECT_EQ(sent[1], (Bytes{0x06, 0x40, 0x00, 0x00, 0x02}));
    EXPECT_EQ(GetLastUsedObject().serial, 0x40000003u);
    EXPECT_EQ(GetLastUsedObject().graphic, 3827);
    tree->Destroy();
}

TEST_F(ObjectActions, LiftingAStackAsksForTheAmountUnlessShiftIsHeld) {
    CItem* stack = world.Item(0x40000001, testkit::kTileBottle, 1001, 1001, 0, 10);
    // Without Shift the stack stays where it is and nothing is sent; only the amount picker opens.
    EXPECT_FALSE(PickUpObject(stack, 0));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(FindObjectBySerial(0x40000001), stack);
    EXPECT_FALSE(GetHeldItem().held);
    ASSERT_NE(GetCapturedGump(), nullptr) << "the amount picker holds the mouse";
    EXPECT_EQ(GetCapturedGump()->owner, stack);
    platform::SetKeyDown(platform::kVkShift, true);
    EXPECT_TRUE(PickUpObject(stack, 0));
    ASSERT_EQ(sent.size(), 1u);
    // The serial goes out high byte first, followed by the whole amount, 10, as 0x00 0x0A.
    EXPECT_EQ(sent[0], (Bytes{0x07, 0x40, 0x00, 0x00, 0x01, 0x00, 0x0A}));
    EXPECT_EQ(FindObjectBySerial(0x40000001), nullptr);
    EXPECT_TRUE(GetHeldItem().held);
    EXPECT_EQ(GetHeldItem().amount, 10);
    EXPECT_EQ(GetHeldItem().x, 1001);
}

TEST_F(ObjectActions, LiftingRemembersWhereTheItemCameFromAndNeedsReach) {
    CItem* box = world.Item(0x40000001, testkit::kTileBox, 1001, 1001);
    CItem* apple = world.Contained(0x40000002, testkit::kTileApple, box->serial, 30, 40);
    EXPECT_TRUE(PickUpObject(apple, 0));
    EXPECT_EQ(GetHeldItem().containerSerial, box->serial);
    EXPECT_EQ(GetHeldItem().amount, 1);
    CItem* ring = CreateItem(0x40000003, testkit::kTileApple, 0);
    ring->EquipOnMobile(g_Player, 7);
    EXPECT_TRUE(PickUpObject(ring, 0));
    EXPECT_EQ(GetHeldItem().wearerSerial, WorldFixture::kPlayerSerial);
    EXPECT_EQ(GetHeldItem().layer, 7);
    EXPECT_EQ(g_Player->layers[7], nullptr);
    CItem* far = world.Item(0x40000004, testkit::kTileApple, 1004, 1000);
    EXPECT_FALSE(PickUpObject(far, 1));
    EXPECT_EQ(FindObjectBySerial(0x40000004), far);
    // The apple and the ring account for both packets; the refused lift sent nothing.
    EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
