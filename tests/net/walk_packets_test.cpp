// The walk and drag packets from the server, fed through the dispatch table into the real object
// manager and walk queue: acknowledgements, rejections, refused lifts put back where they were
// lifted from, the held-item notices and the drag effect's ends. Every packet also comes
// truncated, and is then dropped without effect.
#include "net/handlers/walk_packets.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gfx/text/ascii_font.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/font_writer.h"
#include "testkit/temp_user_dirs.h"
#include "testkit/terrain_scene.h"
#include "testkit/walk_packet_writer.h"
#include "testkit/world_fixture.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/objects/mobile.h"
#include "world/objects/object_actions.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_objects.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"
#include "world/terrain/terrain_view.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Picks the handler by the packet's first byte, so the packet must not be empty: at(0) would
// throw. A failed assertion here leaves only this helper, and the calling test goes on.
void Dispatch(const Bytes& packet) {
    PacketHandler handler = FindPacketHandler(packet.at(0));
    ASSERT_NE(handler, nullptr);
    handler(packet);
}

// Works on its own copy, so the caller's packet stays whole and can be dispatched afterwards. The
// packet must hold at least one byte.
Bytes Truncated(Bytes packet) {
    packet.pop_back();
    return packet;
}

// Copies the send queue without emptying it, so what a test sees is everything queued since its
// connection was created.
Bytes Sent() {
    auto q = GetCurrentConnection()->SendQueue();
    return {q.begin(), q.end()};
}

// Gives each test a fresh connection in the game phase and shuts it down afterwards, so queued
// bytes do not leak from one test into the next.
class WalkPackets : public ::testing::Test {
protected:
    void SetUp() override {
        CreateGameConnection();
        SetGamePhase(true);
    }
    void TearDown() override { ShutdownConnections(); }
};

TEST_F(WalkPackets, AnAcknowledgementSetsNotorietyAndConfirmsTheStep) {
    testkit::TerrainScene scene;
    scene.Enter(30, 30);
    g_Player->direction = 4;
    RequestWalk(5, 0);  // south, sequence 0
    // The walk request is seven bytes: the id 0x02, the direction, the sequence number and four
    // zeros. The argument 5 above goes out as direction 4.
    const Bytes move = {0x02, 0x04, 0x00, 0, 0, 0, 0};
    ASSERT_EQ(Sent(), move);
    // The truncated acknowledgement must leave the step pending, or the whole one sent next with
    // the same sequence 0 would find nothing to confirm.
    Dispatch(Truncated(testkit::MoveAckPacket(0, 3)));
    EXPECT_EQ(GetViewCentre().y, 30);
    EXPECT_EQ(g_Player->notoriety, 0);
    Dispatch(testkit::MoveAckPacket(0, 3));
    EXPECT_EQ(GetViewCentre().y, 31);
    EXPECT_EQ(g_Player->GetNotoriety(), 3);
    // Confirming a step sends nothing, so the queue still holds only the walk request.
    EXPECT_EQ(Sent(), move);
    // One that matches no step asks the server to resynchronise.
    Dispatch(testkit::MoveAckPacket(77, 1));
    Bytes resync = move;
    resync.insert(resync.end(), {0x22, 0x00, 0x00});
    EXPECT_EQ(Sent(), resync);
    EXPECT_TRUE(GetWalkQueue().blocked);
}

TEST_F(WalkPackets, ARejectionPutsThePlayerWhereTheServerSays) {
    testkit::TerrainScene scene;
    scene.Enter(30, 30);
    RequestWalk(5, 0);
    // The server's position, height and direction all differ from where the player was placed or
    // what the short packet may change, so a value left over from before cannot pass for the
    // rejected step's result. The queued step must survive the short packet and go with the whole
    // one.
    Dispatch(Truncated(testkit::MoveRejectPacket(0, 35, 36, 6, -2)));
    EXPECT_EQ(GetWalkQueue().length, 1);
    Dispatch(testkit::MoveRejectPacket(0, 35, 36, 6, -2));
    EXPECT_EQ(GetWalkQueue().length, 0);
    EXPECT_EQ(GetViewCentre().x, 35);
    EXPECT_EQ(GetViewCentre().y, 36);
    EXPECT_EQ(GetViewCentreZ(), -2);
    EXPECT_EQ(g_Player->x, 35);
    EXPECT_EQ(g_Player->z, -2);
    EXPECT_EQ(g_Player->direction, 6);
}

// A small world with fonts for the system line, and an item lifted from each kind of place.
class PickUpRefused : public WalkPackets {
protected:
    // The connection has to exist before the rest is set up. Only font slot 3 is filled, and the
    // other 24 stay empty.
    void SetUp() override {
        WalkPackets::SetUp();
        Journal::Init();
        std::array<std::optional<testkit::FontGlyphs>, 25> slots;
        slots[3] = testkit::ReadableFont();
        LoadAsciiFontsFrom(testkit::WriteFonts(slots));
    }
    // Undoes the set-up with the connection last. The held item is global, so a test that ends
    // while still holding something must not pass it on.
    void TearDown() override {
        FreeAsciiFonts();
        Journal::CloseLogFile();
        Journal::Shutdown();
        ClearHeldItem();
        WalkPackets::TearDown();
    }
    // An empty journal gives an empty string, which lets a case that expects no message be
    // compared like the others.
    static std::string LastMessage() {
        const CJournalEntry* e = Journal::GetNewest();
        return e ? e->text : std::string();
    }

    // Members are built in this order before SetUp runs and destroyed in reverse after TearDown,
    // so the temporary directories outlast the world.
    testkit::TempUserDirs userDirs;
    testkit::WorldFixture world;
    const int16_t cx = testkit::WorldFixture::kCentreX;
    const int16_t cy = testkit::WorldFixture::kCentreY;
};

TEST_F(PickUpRefused, AStackGoesBackIntoItsContainerWithTheReason) {
    CItem* box = world.Item(0x40000001, testkit::kTileBox, cx + 1, cy);
    CItem* stack = world.Contained(0x40000002, testkit::kTileBottle, 0x40000001, 44, 55, 7);
    ASSERT_NE(stack, nullptr);
    stack->hue = 0x21;
    // Lifting all 7 of the 7 removes the object from the world, which the next check relies on.
    // From here on the item is looked up by serial again, and the old pointer is not used.
    ASSERT_TRUE(PickUpObject(stack, 7));
    ASSERT_EQ(FindObjectBySerial(0x40000002), nullptr);
    Dispatch(Truncated(testkit::PickUpRejectPacket(1)));
    EXPECT_TRUE(GetHeldItem().held);
    EXPECT_EQ(FindObjectBySerial(0x40000002), nullptr);
    // The refusal rebuilds the item from the record made at the lift: same serial, container,
    // place and hue.
    Dispatch(testkit::PickUpRejectPacket(1));
    CItem* back = FindObjectBySerial(0x40000002);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->container, box);
    EXPECT_EQ(back->x, 44);
    EXPECT_EQ(back->y, 55);
    EXPECT_EQ(back->hue, 0x21);
    EXPECT_FALSE(GetHeldItem().held);
    EXPECT_EQ(LastMessage(), "That is too far away.");
    // The record is stale now: a second refusal rebuilds nothing.
    back->Destroy();
    // The reason is still reported, but with the hold already over the serial stays unused.
    Dispatch(testkit::PickUpRejectPacket(0));
    EXPECT_EQ(FindObjectBySerial(0x40000002), nullptr);
    EXPECT_EQ(LastMessage(), "You can not pick that up.");
}

TEST_F(PickUpRefused, AWornItemGoesBackOnItsLayer) {
    CMobile* wearer = world.Mobile(0x00000200, 0x190, cx + 1, cy);
    ASSERT_NE(wearer, nullptr);
    CItem* hat = CreateObjectByClassRule(0x40000003, testkit::kTileApple, 0);
    hat->EquipOnMobile(wearer, 6);
    // Lifting a worn item empties its layer at once, so the later check on the layer shows a real
    // return and not a leftover pointer.
    ASSERT_TRUE(PickUpObject(hat, 1));
    EXPECT_EQ(wearer->layers[6], nullptr);
    Dispatch(testkit::PickUpRejectPacket(6));  // put back, no message
    CItem* back = FindObjectBySerial(0x40000003);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(wearer->layers[6], back);
    EXPECT_EQ(back->container, wearer);
    // Reason 6 restores the item in silence, unlike reason 5, which restores nothing.
    EXPECT_EQ(Journal::GetCount(), 0u);
}

TEST_F(PickUpRefused, ReasonsDecideWhatComesBack) {
    struct Case {
        uint8_t reason;
        bool putBack;
        const char* message;
    } cases[] = {
        {0, true, "You can not pick that up."},
        {2, true, "That is out of sight."},
        {3, true, "That item does not belong to you.  You'll have to steal it."},
        {4, true, "You are already holding an item."},
        {5, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reason));
        // Restarting the journal keeps the previous case's line from being read as this one's.
        // Reason 5 depends on it, since it expects no message at all.
        Journal::Shutdown();
        Journal::Init();
        CItem* apple = world.Item(0x40000010, testkit::kTileApple, cx, cy + 1, 4);
        ASSERT_TRUE(PickUpObject(apple, 1));
        Dispatch(testkit::PickUpRejectPacket(c.reason));
        CItem* back = FindObjectBySerial(0x40000010);
        EXPECT_EQ(back != nullptr, c.putBack);
        if (back) {
            EXPECT_EQ(back->container, nullptr);
            EXPECT_EQ(back->x, cx);
            EXPECT_EQ(back->y, cy + 1);
            EXPECT_EQ(back->z, 4);
            // The next case creates its apple with the same serial, so the restored one has to go
            // first.
            back->Destroy();
        }
        // The hold ends for every reason in the table, whether or not the item comes back.
        EXPECT_FALSE(GetHeldItem().held);
        EXPECT_EQ(LastMessage(), c.message);
    }
}

TEST_F(PickUpRefused, TheHeldNoticesOnlyEndTheHold) {
    for (const Bytes& notice :
         {testkit::HeldItemResetPacket(1, 2), testkit::HeldItemDonePacket()}) {
        CItem* apple = world.Item(0x40000011, testkit::kTileApple, cx, cy + 1);
        ASSERT_TRUE(PickUpObject(apple, 1));
        // The second notice is a single byte. Cutting it would leave an empty packet with no id to
        // dispatch, so only the longer notice is tried short.
        if (notice.size() > 1) {
            Dispatch(Truncated(notice));
            EXPECT_TRUE(GetHeldItem().held);
        }
        Dispatch(notice);
        EXPECT_FALSE(GetHeldItem().held);
        // Ending the hold clears the flag but keeps the serial of the item that was held.
        EXPECT_EQ(GetHeldItem().serial, 0x40000011u);
        // A refusal after the hold ended only ends the drag.
        Dispatch(testkit::PickUpRejectPacket(1));
        // Reason 1 puts an item back while it is held, as the container test shows, so its absence
        // here comes from the notice having ended the hold.
        EXPECT_EQ(FindObjectBySerial(0x40000011), nullptr);
    }
}

TEST_F(PickUpRefused, TheDragEffectFliesBetweenMobilesOrTheLocations) {
    CMobile* mobile = world.Mobile(0x00000200, 0x190, cx + 2, cy);
    // This item exists in the world, so the case that names it as source shows that being found is
    // not enough: the end must be a mobile.
    world.Item(0x40000020, testkit::kTileApple, cx - 2, cy);
    struct Case {
        const char* name;
        uint32_t source, target;
        CMobile* sourceMobile;
        CMobile* targetMobile;
    } cases[] = {
        {"no serials", 0, 0, nullptr, nullptr},
        {"an item is no end", 0x40000020, 0x00000200, nullptr, mobile},
        {"from a mobile", 0x00000200, 0, mobile, nullptr},
        {"an unknown serial", 0x00000999, 0x00000200, nullptr, mobile},
        {"mobile to mobile", 0x00000200, testkit::WorldFixture::kPlayerSerial, mobile, g_Player},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::DragEffectSpec spec{.graphic = 0x0EED,
                                     .increment = 2,
                                     .sourceSerial = c.source,
                                     .sourceX = 10,
                                     .sourceY = 20,
                                     .sourceZ = -5,
                                     .targetSerial = c.target,
                                     .targetX = 30,
                                     .targetY = 40,
                                     .targetZ = 7};
        const Bytes packet = testkit::DragEffectPacket(spec);
        ASSERT_EQ(packet.size(), 26u);
        DragEffect e;
        ASSERT_TRUE(ResolveDragEffect(packet, e));
        // The art is the graphic plus the increment: 0x0EED + 2 = 0x0EEF.
        EXPECT_EQ(e.art, 0x0EEFu);
        // A null end means that the effect uses the packet's location for it. The locations are
        // filled in even when a mobile was found.
        EXPECT_EQ(e.source, c.sourceMobile);
        EXPECT_EQ(e.target, c.targetMobile);
        EXPECT_EQ(e.from.x, 10);
        EXPECT_EQ(e.from.z, -5);
        EXPECT_EQ(e.to.y, 40);
        EXPECT_FALSE(ResolveDragEffect(Truncated(packet), e));
        // Nothing is checked after these two calls; they run the handler itself on a whole and a
        // short packet.
        Dispatch(packet);
        Dispatch(Truncated(packet));
    }
}

}  // namespace
