// The whole road of a drag as the program runs it: mouse messages into the input routing lift
// an item from the world view and drop it on the ground, the requests going out through the
// game connection; and a refused drop keeps the item in hand until the server sends it back.
#include <gtest/gtest.h>

#include <span>

#include "drag_fixture.h"
#include "gump/core/gump_system.h"
#include "gump/drag/drag_gump.h"
#include "gump/drag_gump.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/walk_packet_writer.h"
#include "world/objects/item.h"
#include "world/objects/object_actions.h"
#include "world/objects/world_packets.h"

namespace drag_test {
namespace {

constexpr uint32_t kAppleSerial = 0x40000010;

using DragRoad = DragTest;

TEST_F(DragRoad, PressMoveAndReleaseLiftTheItemAndDropItOnTheGroundThroughTheConnection) {
    // Takes away the fixture's capturing sender, so that the requests reach the connection's
    // queue; `sent` stays empty in this test.
    SetWorldPacketSender(nullptr);
    CGameConnection* connection = NewGameConnection();
    SetCurrentConnection(connection);
    CItem* apple = Item(kAppleSerial, kApple, kPlayerX + 1, kPlayerY + 1);
    int32_t ax, ay, gx, gy;
    // Both points are worked out before the press, while the apple still lies in the world.
    ScreenPointOn(apple, ax, ay);
    ScreenPointOnTile(kPlayerX - 1, kPlayerY - 1, gx, gy);

    ui.LeftDown(ax, ay);
    // The press alone doesn't lift. The mouse has to move off with the button down, and the tick
    // then acts on it.
    ui.MoveMouse(ax + 10, ay);
    ui.Tick();
    ASSERT_NE(GetDragGump(), nullptr) << "the move lifted the apple";
    EXPECT_EQ(GetCapturedGump(), GetDragGump());
    // While it is carried, the item is no object of the world and can't be found by its serial.
    EXPECT_EQ(FindObjectBySerial(kAppleSerial), nullptr);
    ui.MoveMouse(gx, gy);
    ui.Tick();
    ui.LeftUp(gx, gy);
    EXPECT_EQ(GetDragGump(), nullptr);
    EXPECT_EQ(GetCapturedGump(), nullptr);
    EXPECT_FALSE(GetHeldItem().held);

    const std::span<const uint8_t> queued = connection->SendQueue();
    // Packet id, serial 0x40000010, then the amount 1 in two bytes.
    const Bytes lift{0x07, 0x40, 0x00, 0x00, 0x10, 0x00, 0x01};
    // Packet id and serial, then x and y as 0x0027 (39), z 0, and FFFFFFFF where a container's
    // serial would stand, which means the ground.
    const Bytes drop{0x08, 0x40, 0x00, 0x00, 0x10, 0x00, 0x27,
                     0x00, 0x27, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
    Bytes expected = lift;
    expected.insert(expected.end(), drop.begin(), drop.end());
    // The whole queue is compared, so an extra request or a wrong order fails as well.
    EXPECT_EQ(Bytes(queued.begin(), queued.end()), expected)
        << "0x07 then 0x08 to (39, 39, 0) on the ground";
    ShutdownConnections();
}

TEST_F(DragRoad, ARefusedDropKeepsTheItemInHandUntilTheServerSendsItBack) {
    CItem* apple = Item(kAppleSerial, kApple, kPlayerX + 1, kPlayerY + 1, 0);
    int32_t ax, ay, fx, fy;
    ScreenPointOn(apple, ax, ay);
    // Tile (44, 40), four tiles from the player, is too far for a drop.
    ScreenPointOnTile(kPlayerX + 4, kPlayerY, fx, fy);
    ui.LeftDown(ax, ay);
    ui.MoveMouse(ax + 10, ay);
    ui.Tick();
    ASSERT_NE(GetDragGump(), nullptr);
    // Removes the lift request, so that anything in `sent` afterwards must come from the drop.
    sent.clear();
    ui.MoveMouse(fx, fy);
    ui.Tick();
    ui.LeftUp(fx, fy);
    EXPECT_TRUE(sent.empty()) << "four tiles away";
    EXPECT_TRUE(TakeRefusal());
    ASSERT_NE(GetDragGump(), nullptr) << "the item stays in hand";
    EXPECT_EQ(GetCapturedGump(), GetDragGump());

    const Bytes refusal = testkit::PickUpRejectPacket(1);
    // The handler is looked up by the packet's first byte and called directly, so the server's
    // answer needs no connection.
    FindPacketHandler(refusal[0])(refusal);
    EXPECT_EQ(GetDragGump(), nullptr);
    EXPECT_EQ(GetCapturedGump(), nullptr);
    // Looked up again by serial, because the pointer from before the lift must not be used any
    // more.
    CItem* back = FindObjectBySerial(kAppleSerial);
    ASSERT_NE(back, nullptr) << "the apple is back where it lay";
    EXPECT_EQ(back->x, kPlayerX + 1);
    EXPECT_EQ(back->y, kPlayerY + 1);
}

}  // namespace
}  // namespace drag_test
