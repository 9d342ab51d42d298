// The follow notice, attack target, follower list, path hint, war mode, the ignored packets,
// the paperdoll, the sign and the map pins, through the dispatch table; and each cut short.
#include <optional>
#include <string>
#include <vector>

#include "gump/core/gump_system.h"
#include "gump/dialogs/sign_gump.h"
#include "net/handlers/mobile_window_packets.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/mobile_window_packet_writer.h"
#include "testkit/terrain_scene.h"
#include "tests/net/handlers/system_line_fonts.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "windows/character/paperdoll/paperdoll_gump.h"
#include "windows/world/maps/course_gump.h"
#include "world/actions/war_mode.h"
#include "world/movement/pathfinder.h"
#include "world/movement/walking.h"
#include "world/objects/item.h"
#include "world/speech/journal_entry.h"
#include "world/view/target_lists.h"

namespace {

using handlertest::Bytes;
using testkit::WorldFixture;

// Dispatches packets against a small world of two pets, a map and a sign post near the player,
// then checks the player's fields, the follower list, the walk queue, the journal and the open
// windows. The fixture places these objects in SetUp, and in TearDown it resets the shared state
// that the packets change. The path hint test stands apart, since it needs terrain and builds its
// own scene. The closing test sends incomplete or ignored packets and compares the state with one
// baseline.
constexpr uint32_t kPet = 0x00000200;
constexpr uint32_t kSecondPet = 0x00000201;
constexpr uint32_t kMap = 0x40000050;
constexpr uint32_t kSignPost = 0x40000051;

// Of the packets used here, 0x31 and 0x8B carry their length in bytes 1 and 2; for the others
// those bytes are already data and must not be overwritten. A follower list cut to 12 bytes
// therefore declares 12. The new length goes into the low byte alone, so sizes stay below 256.
Bytes Cut(Bytes packet, size_t size) {
    const bool variable = packet[0] == 0x31 || packet[0] == 0x8B;
    packet.resize(size);
    if (variable && size >= 3) {
        packet[1] = 0;
        packet[2] = static_cast<uint8_t>(size);
    }
    return packet;
}

class PlayerWindowPackets : public handlertest::WorldHandlerTest {
protected:
    void SetUp() override {
        handlertest::WorldHandlerTest::SetUp();
        // The fonts sit in an optional so that they are created after the base fixture is set up
        // and, by the reset in TearDown, destroyed before it is torn down.
        fonts.emplace();
        pet = world.Mobile(kPet, 0xD9, 1002, 1001);
        world.Mobile(kSecondPet, 0xD9, 1003, 1001);
        map = world.Item(kMap, testkit::kTileMap, 1001, 1000);
        signPost = world.Item(kSignPost, testkit::kTileBox, 999, 1000);
    }
    void TearDown() override {
        // Windows go first, while the mobiles and items they point to are still in place, and the
        // base TearDown runs last. The loop rereads the head of the list because each delete
        // removes it.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        TargetLists::SetFollowerSerials({});
        GetWalkQueue().serverFollowMode = false;
        ResetWarMode();
        fonts.reset();
        handlertest::WorldHandlerTest::TearDown();
    }

    // Returns a snapshot in list order. It does not follow later changes, so tests call it again
    // after dispatching more packets.
    template <typename T>
    std::vector<T*> Windows() const {
        std::vector<T*> out;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            if (auto* w = dynamic_cast<T*>(g)) {
                out.push_back(w);
            }
        }
        return out;
    }

    // The caller does not own the returned window: once linked without a parent it is among the
    // top-level gumps, which TearDown deletes. The cast relies on the map object really being a
    // CMapItem, which the pin test asserts.
    CCourseGump* OpenMapWindow() {
        auto* window =
            new CCourseGump(0, 0, 5021, static_cast<CMapItem*>(map), 0, 0, 100, 100, 200, 200);
        window->Link(nullptr);
        return window;
    }

    std::optional<handlertest::SystemLineFonts> fonts;
    CMobile* pet = nullptr;
    CItem* map = nullptr;
    CItem* signPost = nullptr;
};

TEST(PlayerWindowPacketWriters, LayThePacketsOutInNetworkOrder) {
    EXPECT_EQ(testkit::WriteFollowPacket(1, 2), (Bytes{0x15, 0, 0, 0, 1, 0, 0, 0, 2}));
    // The 13 bytes are id, length, a 32-bit serial, a count of 1, one 32-bit follower and a
    // closing 0. Cutting this packet to 12 bytes thus takes away only the closing byte.
    EXPECT_EQ(testkit::WriteFollowersPacket({0x0A}),
              (Bytes{0x31, 0, 13, 0, 0, 0, 0, 1, 0, 0, 0, 0x0A, 0}));
    EXPECT_EQ(testkit::WriteWarModePacket(1, 0, 0x32, 0), (Bytes{0x72, 1, 0, 0x32, 0}));
    EXPECT_EQ(testkit::WriteMapPinPacket(0x40000001, 1, 2, 3, 4),
              (Bytes{0x56, 0x40, 0, 0, 1, 1, 2, 0, 3, 0, 4}));
    EXPECT_EQ(testkit::WriteSignPacket(1, 2, "a", "bc"),
              (Bytes{0x8B, 0, 16, 0, 0, 0, 1, 0, 2, 0, 1, 'a', 0, 2, 'b', 'c'}));
    EXPECT_EQ(testkit::WritePaperdollPacket(1, "T", 3).size(), 66u);
    EXPECT_EQ(testkit::WritePingReplyPacket(0xB5, 1).size(), 64u);
}

TEST_F(PlayerWindowPackets, AFollowNoticeTellsWhoFollowsWhom) {
    struct Case {
        const char* name;
        uint32_t follower, followed;
        std::vector<std::string> journal;
        bool followMode;
    } cases[] = {
        {"no longer, then now following",
         0,
         kPet,
         {"YOU: No longer following.", "???: Now following."},
         true},
        {"followed 0", kPet, 0, {"YOU: No longer following."}, false},
        {"an unknown mobile", kPet, 0x333, {}, true},
    };
    // Each case starts with a fresh journal, so the whole list of lines can be compared, and with
    // follow mode on, so that clearing it shows. The unknown mobile must leave both alone: no line
    // is written and the mode stays on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Journal::Shutdown();
        Journal::Init();
        GetWalkQueue().serverFollowMode = true;
        Dispatch(testkit::WriteFollowPacket(c.follower, c.followed));
        EXPECT_EQ(Journaled(), c.journal);
        EXPECT_EQ(GetWalkQueue().serverFollowMode, c.followMode);
    }
}

TEST_F(PlayerWindowPackets, TheAttackTargetAndTheFollowersComeFromTheServer) {
    Dispatch(testkit::WriteAttackTargetPacket(kPet));
    EXPECT_EQ(g_Player->attackTarget, kPet);
    Dispatch(testkit::WriteAttackTargetPacket(0x333));
    // A serial that no mobile has does not keep the previous target; it resets it to 0.
    EXPECT_EQ(g_Player->attackTarget, 0u);

    Dispatch(testkit::WriteFollowersPacket({kPet, 0x333}));
    EXPECT_TRUE(TargetLists::IsFollower(pet));
    EXPECT_FALSE(TargetLists::IsFollower(FindObjectBySerial(kSecondPet)));
    Dispatch(testkit::WriteFollowersPacket({kSecondPet}));
    // The second list replaces the first rather than adding to it, so the first pet is no longer a
    // follower.
    EXPECT_FALSE(TargetLists::IsFollower(pet));
    EXPECT_TRUE(TargetLists::IsFollower(FindObjectBySerial(kSecondPet)));
    // A count past the entries the packet holds changes nothing.
    Dispatch(testkit::WriteFollowersPacket({kPet}, uint8_t{2}));
    EXPECT_TRUE(TargetLists::IsFollower(FindObjectBySerial(kSecondPet)));
}

// The path hint on open ground: the player sets out for the cell.
TEST(PathHintPacket, StartsThePlayerWalking) {
    // The picture is five cells wide and three high from 20, 20, so it spans 20 to 24 across and
    // 20 to 22 down. The player enters at 21, 21 and the hint names the far corner, 24, 22.
    testkit::TerrainScene scene;
    scene.Picture(20, 20, {".....", ".....", "....."});
    scene.Enter(21, 21);
    const PacketHandler handler = FindPacketHandler(0x38);
    ASSERT_NE(handler, nullptr);
    handler(testkit::WritePathHintPacket(24, 22, 0));
    EXPECT_TRUE(IsFollowingPath());
    // The path is kept outside the scene, so it is cancelled before the scene goes away and cannot
    // carry over into another test.
    CancelPath();
}

TEST_F(PlayerWindowPackets, WarModeConfirmsAndItsBytesAreEchoed) {
    // The request leaves a pending state that the server's packet then confirms, which sets the
    // mode and returns the pending value to -1. The next request must carry the server's last
    // three bytes, 0, 0x32 and 0x07, behind its own mode byte.
    RequestWarMode(1);
    // Taken after the first request, so that the comparison below sees only the bytes of the
    // second.
    const size_t before = Sent().size();
    Dispatch(testkit::WriteWarModePacket(1, 0, 0x32, 0x07));
    EXPECT_EQ(g_Player->warMode, 1u);
    EXPECT_EQ(GetPendingWarModeRequest(), -1);
    RequestWarMode(0);
    const Bytes sent = Sent();
    EXPECT_EQ(Bytes(sent.begin() + static_cast<std::ptrdiff_t>(before), sent.end()),
              (Bytes{0x72, 0, 0, 0x32, 0x07}));
    Dispatch(testkit::WriteWarModePacket(0, 0, 0, 0));
    EXPECT_EQ(g_Player->warMode, 0u);
}

// In the last byte, value 1 sets the title flag and value 2 allows lifting items. A repeated
// packet for the same owner restores the existing window and updates the lifting right, but the
// title from the first packet stays.
TEST_F(PlayerWindowPackets, APaperdollOpensOnceAndMayLetItemsBeLifted) {
    Dispatch(testkit::WritePaperdollPacket(WorldFixture::kPlayerSerial, "Mira the Brave", 1));
    std::vector<CPaperdollGump*> dolls = Windows<CPaperdollGump>();
    ASSERT_EQ(dolls.size(), 1u);
    CPaperdollGump* doll = dolls[0];
    EXPECT_EQ(doll->owner, g_Player);
    EXPECT_EQ(doll->title, "Mira the Brave");
    EXPECT_TRUE(doll->titleFlag);
    EXPECT_FALSE(doll->canLiftItems);
    EXPECT_EQ(doll->y, 0);
    // Again while minimized: the same window comes back, and bit 1 still counts.
    doll->Minimize();
    Dispatch(testkit::WritePaperdollPacket(WorldFixture::kPlayerSerial, "Other", 2));
    EXPECT_EQ(Windows<CPaperdollGump>().size(), 1u);
    EXPECT_EQ(doll->minimized, 0);
    EXPECT_TRUE(doll->canLiftItems);
    EXPECT_EQ(doll->title, "Mira the Brave");
    // Another mobile gets its own; an item or an unknown serial none.
    Dispatch(testkit::WritePaperdollPacket(kPet, "", 0));
    Dispatch(testkit::WritePaperdollPacket(kMap, "", 0));
    Dispatch(testkit::WritePaperdollPacket(0x333, "", 0));
    // Of the last three packets only the pet's opens a window, which makes two together with the
    // player's.
    EXPECT_EQ(Windows<CPaperdollGump>().size(), 2u);
}

TEST_F(PlayerWindowPackets, ASignOpensOncePerObjectAndAlwaysWithoutOne) {
    Dispatch(testkit::WriteSignPacket(kSignPost, 100, "ignored", "Welcome"));
    Dispatch(testkit::WriteSignPacket(kSignPost, 100, "ignored", "Welcome"));
    std::vector<CSignGump*> signs = Windows<CSignGump>();
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0]->owner, signPost);
    EXPECT_EQ((std::pair(signs[0]->x, signs[0]->y)), (std::pair(100, 100)));
    Dispatch(testkit::WriteSignPacket(0, 100, "", "A"));
    Dispatch(testkit::WriteSignPacket(0, 100, "", "B"));
    Dispatch(testkit::WriteSignPacket(0x40000999, 100, "", "C"));
    // Three more signs join the first: serial 0 opens one each time, and a serial without an
    // object does the same, so 1 + 3 = 4. The list now begins with one of these ownerless signs,
    // not with the one opened first.
    signs = Windows<CSignGump>();
    EXPECT_EQ(signs.size(), 4u);
    EXPECT_EQ(signs[0]->owner, nullptr);
}

TEST_F(PlayerWindowPackets, MapPinsReachTheOpenMapWindow) {
    // Asserted before the cast below, which would be undefined behaviour for an item of another
    // class.
    ASSERT_TRUE(map->IsMapItem());
    auto* mapItem = static_cast<CMapItem*>(map);
    // No window open: nothing.
    Dispatch(testkit::WriteMapPinPacket(kMap, 1, 0, 0, 0));
    EXPECT_TRUE(mapItem->pins.empty());
    CCourseGump* window = OpenMapWindow();
    struct Case {
        const char* name;
        Bytes packet;
        std::vector<std::pair<int, int>> pins;
    } cases[] = {
        {"append at 0, 0", testkit::WriteMapPinPacket(kMap, 1, 0, 0, 0), {{24, 31}}},
        {"append", testkit::WriteMapPinPacket(kMap, 1, 0, 10, 20), {{24, 31}, {34, 51}}},
        {"change pin 0", testkit::WriteMapPinPacket(kMap, 3, 0, 1, 1), {{25, 32}, {34, 51}}},
        {"remove pin 0", testkit::WriteMapPinPacket(kMap, 4, 0, 0, 0), {{34, 51}}},
        {"unknown action", testkit::WriteMapPinPacket(kMap, 6, 0, 0, 0), {{34, 51}}},
        {"another object", testkit::WriteMapPinPacket(kPet, 1, 0, 0, 0), {{34, 51}}},
        {"clear", testkit::WriteMapPinPacket(kMap, 5, 0, 0, 0), {}},
    };
    // The cases build on each other, so their order matters: each expects the pins left by the one
    // before. Stored pins are shifted by 24 and 31 from the packet's coordinates, so 10, 20
    // becomes 34, 51. Removing pin 0 moves the later pin down to index 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(c.packet);
        std::vector<std::pair<int, int>> pins;
        for (const MapPin& p : mapItem->pins) {
            pins.emplace_back(p.x, p.y);
        }
        EXPECT_EQ(pins, c.pins);
    }
    Dispatch(testkit::WriteMapPinPacket(kMap, 7, 1, 0, 0));
    EXPECT_TRUE(window->editMode);
    Dispatch(testkit::WriteMapPinPacket(kMap, 7, 2, 0, 0));
    EXPECT_FALSE(window->editMode);
    Dispatch(testkit::WriteMapPinPacket(kMap, 8, 0, 0, 0));
    // The whole journal is compared, so this also shows that none of the earlier pin packets wrote
    // a line.
    EXPECT_EQ(Journaled(), (std::vector<std::string>{"Request to edit denied."}));
}

// Every packet of the family cut before its last field: nothing of the world or the windows
// changes. 0x73 and 0xB5 change nothing even whole.
TEST_F(PlayerWindowPackets, ShortPacketsChangeNothing) {
    // With no map window open a pin packet has no effect even when whole, so the window is needed
    // for the empty pin list below to mean something.
    OpenMapWindow();
    // The sign packet is not cut; its second text claims 3 characters and holds 2. It uses serial
    // 0, for which a complete packet opens a new sign each time, so a sign accepted by mistake
    // would add a window.
    const Bytes cases[] = {
        Cut(testkit::WriteFollowPacket(0, kPet), 8),
        Cut(testkit::WriteAttackTargetPacket(kPet), 4),
        Cut(testkit::WriteFollowersPacket({kPet}), 12),
        Cut(testkit::WritePathHintPacket(1001, 1001, 0), 6),
        Cut(testkit::WriteWarModePacket(1, 0, 0, 0), 4),
        Cut(testkit::WritePaperdollPacket(WorldFixture::kPlayerSerial, "T", 2), 65),
        testkit::WriteSignPacket(0, 100, "a", "bc", uint16_t{3}),
        Cut(testkit::WriteMapPinPacket(kMap, 1, 0, 0, 0), 10),
        testkit::WritePingReplyPacket(0x73, 1),
        testkit::WritePingReplyPacket(0xB5, 1),
    };
    // Taken once, after the map window is open, so that the window belongs to the baseline and a
    // change made by one packet still shows after the next.
    const std::string before = Fingerprint();
    const auto attack = g_Player->attackTarget;
    for (const Bytes& packet : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int{packet[0]});
        Dispatch(packet);
        EXPECT_EQ(Fingerprint(), before);
        EXPECT_FALSE(GetWalkQueue().serverFollowMode);
        EXPECT_EQ(g_Player->attackTarget, attack);
        EXPECT_EQ(g_Player->warMode, 0u);
        EXPECT_TRUE(static_cast<CMapItem*>(map)->pins.empty());
        EXPECT_TRUE(Journaled().empty());
    }
}

}  // namespace
