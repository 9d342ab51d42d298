// The world object packets through the dispatch table into the real object manager and windows:
// the optional fields of 0x1A, mobiles and their equipment, moves, deletions, worn items, corpse
// slots, container contents and opened windows, the answers the client sends, and truncated
// packets that change nothing.
#include <functional>

#include "app/data/def_remap.h"
#include "net/handlers/world_object_packets.h"
#include "testkit/world_packet_writer.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/books/spellbook_gump.h"
#include "windows/character/items/container_gump.h"
#include "windows/world/maps/radar_gump.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/objects/object_actions.h"
#include "world/objects/overhead_texts.h"
#include "world/objects/world_objects.h"

namespace {

using handlertest::Bytes;
using testkit::ContainedItemFields;
using testkit::EquipmentEntry;
using testkit::MobileFields;
using testkit::WorldFixture;
using testkit::WorldItemFields;

// Item serials here have bit 0x40000000 set, while kOther is a small number as mobile serials are;
// some tests send an item record under kOther on purpose. kX and kY are the player's own tile, so
// anything placed at kX + 1 stands beside the player.
constexpr uint32_t kItem = 0x40000010;
constexpr uint32_t kOther = 0x00000200;
constexpr int16_t kX = WorldFixture::kCentreX;
constexpr int16_t kY = WorldFixture::kCentreY;

// The tests build packets with the testkit writers, send them through Dispatch and read the result
// from the live objects, windows and send queue. Where nothing at all may change, several compare
// Fingerprint() before and after, which also catches a stray new object or an unexpected answer.
class WorldObjectPackets : public handlertest::WorldHandlerTest {
protected:
    void SetUp() override {
        handlertest::WorldHandlerTest::SetUp();
        // With the setting on, the first 0x78 of a visible mobile queues a name request. Tests
        // that compare the whole send queue or expect it empty need it off; the one test about
        // names turns it on itself.
        g_ShowIncomingNames = 0;
    }
    void TearDown() override {
        g_ShowIncomingNames = showNames_;
        // The remap set is reached through a global accessor and outlives the test. An entry left
        // in it would change the draw hue of the same graphic in a later test.
        GetDefRemapSet().art.Clear();
        handlertest::WorldHandlerTest::TearDown();
    }

    // A valid stranger one tile diagonally from the player, with hue 0x21, no flags and notoriety
    // 3. Passing another body, such as 0x191 or 0, makes a packet whose effect on an already known
    // mobile would show.
    MobileFields Other(uint16_t body = 0x190) const {
        return MobileFields{kOther, body, kX + 1, kY + 1, 5, 2, 0x0021, 0, 3};
    }

private:
    // The initializer runs when the fixture is constructed, before SetUp overwrites the setting,
    // so this holds the value to put back.
    uint8_t showNames_ = g_ShowIncomingNames;
};

// Optional fields left out of a packet must fall back to fixed values: increment, direction, hue
// and flags to 0, amount to 1. Each case after the first sets a different group of them, so a
// field read at the wrong offset shifts the ones behind it.
TEST_F(WorldObjectPackets, WorldItemOptionalFieldsFollowTheirFlagBits) {
    struct Case {
        const char* name;
        WorldItemFields fields;
        // The values expected on the item, kept apart from the fields sent because an absent field
        // still has a result.
        int increment, amount, direction, hue, flags;
    };
    // The numbers are picked to expose misreads: increment 2 and amount 7 differ, so swapping them
    // fails; z is -4 once, which needs a signed byte, and 127 once, the top of that range; amount
    // 300 is 0x012C and needs both of its bytes.
    const Case cases[] = {
        {"none", {kItem, testkit::kTileApple, {}, {}, kX, kY, {}, 3, {}, {}}, 0, 1, 0, 0, 0},
        {"increment before amount",
         {kItem, testkit::kTileBottle, 2, 7, kX, kY, {}, -4, {}, {}},
         2,
         7,
         0,
         0,
         0},
        {"direction, hue and flags",
         {kItem, testkit::kTileApple, {}, {}, kX, kY, 5, 0, 0x0035, 0x20},
         0,
         1,
         5,
         0x35,
         0x20},
        {"every field",
         {kItem, testkit::kTileBottle, 1, 300, kX, kY, 6, 127, 0x0044, 0x80},
         1,
         300,
         6,
         0x44,
         0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(testkit::WorldItemPacket(c.fields));
        CItem* item = FindObjectBySerial(kItem);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->graphic, c.fields.graphic);
        EXPECT_EQ(item->graphicIncrement, c.increment);
        EXPECT_EQ(item->amount, c.amount);
        EXPECT_EQ(item->direction, c.direction);
        EXPECT_EQ(item->hue, c.hue);
        EXPECT_EQ(item->statusFlags, c.flags);
        EXPECT_EQ(item->x, kX);
        EXPECT_EQ(item->y, kY);
        EXPECT_EQ(item->z, c.fields.z);
        // All cases share one serial. Without this the next packet would update the old item, and
        // a hue or amount left over from the previous case could pass for a decoded one.
        item->Destroy();
    }
}

// The packet carries another graphic and a place three tiles off, so any part of it applied to the
// player would alter the player's entry in the fingerprint.
TEST_F(WorldObjectPackets, WorldItemForThePlayerSerialChangesNothing) {
    const std::string before = Fingerprint();
    Dispatch(testkit::WorldItemPacket(
        {WorldFixture::kPlayerSerial, testkit::kTileApple, {}, {}, kX + 3, kY + 3, {}, 0, {}, {}}));
    EXPECT_EQ(Fingerprint(), before);
}

TEST_F(WorldObjectPackets, IncomingMobileWearsItsEquipmentWithTheirHues) {
    // The plain entry takes its draw hue from the art definition table.
    GetDefRemapSet().art.Insert(testkit::kTileApple + 0x4000, {{testkit::kTileApple}, 0x55});
    // Three entries for three rules: one with its own hue, one without a hue, and one on layer 21
    // whose graphic must yield a container object. The expectations below take them in that order.
    Dispatch(testkit::MobileIncomingPacket(Other(), {{0x40000020, testkit::kTileHeavy, 1, 0x0123},
                                                     {0x40000021, testkit::kTileApple, 2, {}},
                                                     {0x40000022, testkit::kTileBox, 21, {}}}));
    CItem* object = FindObjectBySerial(kOther);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->IsMobile());
    auto* mobile = static_cast<CMobile*>(object);
    EXPECT_EQ(mobile->graphic, 0x190);
    EXPECT_EQ(mobile->x, kX + 1);
    EXPECT_EQ(mobile->notoriety, 3);
    EXPECT_EQ(mobile->inGrid, 1u);
    ASSERT_NE(mobile->layers[1], nullptr);
    EXPECT_EQ(mobile->layers[1]->serial, 0x40000020u);
    EXPECT_EQ(mobile->layers[1]->hue, 0x123);
    ASSERT_NE(mobile->layers[2], nullptr);
    EXPECT_EQ(mobile->layers[2]->hue, 0);
    // The two hues are separate: hue keeps the 0 that stands for no hue in the packet, while
    // drawHue takes 0x55 from the art table entry inserted above.
    EXPECT_EQ(mobile->layers[2]->drawHue, 0x55);
    ASSERT_NE(mobile->layers[21], nullptr);
    EXPECT_TRUE(mobile->layers[21]->IsContainer()) << "a backpack graphic makes a container";
    EXPECT_EQ(mobile->handHeld, 1);
    EXPECT_TRUE(Sent().empty());

    // Sent again with a different list: a known item changes layer, a new one replaces the
    // occupant of its slot.
    Dispatch(testkit::MobileIncomingPacket(Other(), {{0x40000020, testkit::kTileHeavy, 3, {}},
                                                     {0x40000023, testkit::kTileLoaf, 2, {}}}));
    // Moving an item to another layer must also clear the slot it left, or the mobile would wear
    // 0x40000020 twice.
    EXPECT_EQ(mobile->layers[1], nullptr);
    ASSERT_NE(mobile->layers[3], nullptr);
    EXPECT_EQ(mobile->layers[3]->serial, 0x40000020u);
    ASSERT_NE(mobile->layers[2], nullptr);
    EXPECT_EQ(mobile->layers[2]->serial, 0x40000023u);
    // The apple pushed out of layer 2 by the loaf is destroyed, not merely unlinked, so its serial
    // no longer resolves.
    EXPECT_EQ(FindObjectBySerial(0x40000021), nullptr);
}

// Unlike a packet cut in its fixed part, which is dropped whole, a cut equipment list keeps what
// was complete: the mobile and its first item are there. The 4 taken off is the zero serial that
// closes the list, and the 1 is the last byte of the second entry.
TEST_F(WorldObjectPackets, AShortEquipmentListEndsAtItsLastWholeEntry) {
    const Bytes whole = testkit::MobileIncomingPacket(
        Other(),
        {{0x40000020, testkit::kTileHeavy, 1, 0x0123}, {0x40000021, testkit::kTileApple, 2, {}}});
    // The second entry loses its layer byte.
    Dispatch(testkit::Truncated(whole, whole.size() - 4 - 1));
    auto* mobile = static_cast<CMobile*>(FindObjectBySerial(kOther));
    ASSERT_NE(mobile, nullptr);
    ASSERT_NE(mobile->layers[1], nullptr);
    EXPECT_EQ(mobile->layers[2], nullptr);
    EXPECT_EQ(FindObjectBySerial(0x40000021), nullptr);
    // The early end of the list must not skip the placing of the mobile on the map grid.
    EXPECT_EQ(mobile->inGrid, 1u);
}

// The three entries that must be refused come first and a valid one last, so the test fails both
// when a bad entry is worn and when a bad entry stops the rest of the list.
TEST_F(WorldObjectPackets, EquipmentThatCannotBeWornIsRefused) {
    // The box already lies on the ground, so wearing it means taking a known object from the map,
    // not creating one.
    world.Item(kItem, testkit::kTileBox, kX, kY);
    Dispatch(testkit::MobileIncomingPacket(
        Other(), {{kOther, testkit::kTileHeavy, 1, {}},  // the mobile itself
                  {WorldFixture::kPlayerSerial, testkit::kTileHeavy, 2, {}},
                  {0x40000030, testkit::kTileHeavy, 30, {}},  // no such layer
                  {kItem, testkit::kTileBox, 21, {}}}));
    auto* mobile = static_cast<CMobile*>(FindObjectBySerial(kOther));
    ASSERT_NE(mobile, nullptr);
    EXPECT_EQ(mobile->layers[1], nullptr);
    EXPECT_EQ(mobile->layers[2], nullptr);
    EXPECT_EQ(FindObjectBySerial(0x40000030), nullptr);
    // The player must not end up held by another mobile, which is what wearing the second entry
    // would mean.
    EXPECT_EQ(g_Player->container, nullptr);
    ASSERT_NE(mobile->layers[21], nullptr) << "a known item after the refused ones is worn";
    EXPECT_EQ(mobile->layers[21]->serial, kItem);
}

// Position, height and grid membership of the player stay as they were for all four packets,
// although each states a place five tiles away at height 9. The full forms 0x78 and 0x77 set body
// and hue; the forms 0xD3 and 0xD2 touch only the flags.
TEST_F(WorldObjectPackets, PlayerBodyAndFlagsComeFromTheMobilePacketsButNotItsPlace) {
    struct Case {
        const char* name;
        Bytes packet;
        uint16_t body, hue;
    };
    MobileFields player{WorldFixture::kPlayerSerial, 0x191, kX + 5, kY + 5, 9, 1, 0x0033, 0x40, 1};
    const Case cases[] = {
        {"0x78", testkit::MobileIncomingPacket(player, {}), 0x191, 0x33},
        {"0xD3 flags only", testkit::MobileIncomingPacket(player, {}, true), 400, 0},
        {"0x77", testkit::MobileMovingPacket(player), 0x191, 0x33},
        {"0xD2 flags only", testkit::MobileMovingPacket(player, true), 400, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset before each case, since the cases share one player. Otherwise the body 0x191 set
        // by 0x78 would still be there when the 0xD3 case expects 400.
        g_Player->graphic = 400;
        g_Player->SetHue(0);
        g_Player->statusFlags = 0;
        Dispatch(c.packet);
        EXPECT_EQ(g_Player->graphic, c.body);
        EXPECT_EQ(g_Player->hue, c.hue);
        EXPECT_EQ(g_Player->statusFlags, 0x40);
        EXPECT_EQ(g_Player->x, kX);
        EXPECT_EQ(g_Player->y, kY);
        EXPECT_EQ(g_Player->z, 0);
        EXPECT_EQ(g_Player->inGrid, 1u);
    }
}

TEST_F(WorldObjectPackets, AnOpenStatusWindowAsksForTheMobilesStatus) {
    world.Mobile(kOther, 0x190, kX + 1, kY + 1);
    (new CStatusGump(FindObjectBySerial(kOther), false))->Link(nullptr);
    Dispatch(testkit::MobileIncomingPacket(Other(), {}));
    // The last four bytes are kOther in big-endian order. The whole queue is compared, so a second
    // request or any other answer would fail too.
    EXPECT_EQ(Sent(), (Bytes{0x34, 0xED, 0xED, 0xED, 0xED, 0x04, 0x00, 0x00, 0x02, 0x00}));
}

// The cases run in order on one world, and the order matters: the first creates kOther, so the
// second, with the same fields, finds it known and must not ask again.
TEST_F(WorldObjectPackets, IncomingNamesAreAskedForOnlyForNewVisibleMobiles) {
    g_ShowIncomingNames = 1;
    struct Case {
        const char* name;
        MobileFields fields;
        bool asked;
    };
    // The hidden and bodiless mobiles get serials of their own. Under kOther they would already be
    // known, and the missing request would prove nothing about the flag 0x80 or the body 0.
    MobileFields hidden = Other();
    hidden.serial = 0x300;
    hidden.flags = 0x80;
    MobileFields noBody = Other(0);
    noBody.serial = 0x301;
    const Case cases[] = {
        {"new", Other(), true},
        {"known", Other(), false},
        {"hidden", hidden, false},
        {"body 0", noBody, false},
        {"player", {WorldFixture::kPlayerSerial, 400, kX, kY}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The queue keeps growing across the cases, so only the bytes added after this size belong
        // to the current packet.
        const size_t before = Sent().size();
        Dispatch(testkit::MobileIncomingPacket(c.fields, {}));
        const Bytes sent = Sent();
        if (c.asked) {
            EXPECT_EQ(Bytes(sent.begin() + before, sent.end()),
                      (Bytes{0x09, 0x00, 0x00, 0x02, 0x00}));
        } else {
            EXPECT_EQ(sent.size(), before);
        }
    }
}

// Both forms of the packet are first sent for an unknown serial and must leave no object behind.
// For a known mobile the notoriety changes at once, while the new place goes to its queue of
// steps, which is why the last queued position is read and not x.
TEST_F(WorldObjectPackets, MovingPacketsMoveOnlyKnownMobiles) {
    const std::string before = Fingerprint();
    Dispatch(testkit::MobileMovingPacket(Other()));
    Dispatch(testkit::MobileMovingPacket(Other(), true));
    EXPECT_EQ(Fingerprint(), before) << "moving never creates";

    CMobile* mobile = world.Mobile(kOther, 0x190, kX + 1, kY + 1);
    MobileFields moved = Other();
    moved.x = kX + 2;
    moved.notoriety = 6;
    Dispatch(testkit::MobileMovingPacket(moved));
    EXPECT_EQ(mobile->notoriety, 6);
    EXPECT_EQ(mobile->LastQueuedPosition().x, kX + 2);
}

// Four serials, four outcomes: a plain item goes, a mobile registered as dying stays, the player
// stays, and an unknown serial is ignored.
TEST_F(WorldObjectPackets, DeleteDestroysAllButTheDyingAndThePlayer) {
    world.Item(kItem, testkit::kTileApple, kX, kY);
    CMobile* dying = world.Mobile(kOther, 0x190, kX + 1, kY);
    // Links the mobile to the serial 0x40000099 as dying. From here on a delete packet for kOther
    // must leave the object alone.
    AddDyingMobile(0x40000099, kOther, 0, 0);
    Dispatch(testkit::DeleteObjectPacket(kItem));
    Dispatch(testkit::DeleteObjectPacket(kOther));
    Dispatch(testkit::DeleteObjectPacket(WorldFixture::kPlayerSerial));
    Dispatch(testkit::DeleteObjectPacket(0x40000777));
    EXPECT_EQ(FindObjectBySerial(kItem), nullptr);
    EXPECT_EQ(FindObjectBySerial(kOther), dying) << "its death animation releases it";
    EXPECT_NE(g_Player, nullptr);
}

// Follows one text through the pending list: the delete moves it there, making the count 1, and
// the item created again under the same serial takes it back, making the count 0.
TEST_F(WorldObjectPackets, ADeletedItemsTextsComeBackWithIt) {
    CItem* item = world.Item(kItem, testkit::kTileApple, kX, kY);
    item->ShowOverheadText("a bell rings", 0, 3, nullptr, false);
    Dispatch(testkit::DeleteObjectPacket(kItem));
    ASSERT_EQ(FindObjectBySerial(kItem), nullptr);
    EXPECT_EQ(GetPendingOverheadTextCount(), 1u) << "the delete packet keeps its text";
    Dispatch(testkit::WorldItemPacket({kItem, testkit::kTileApple, {}, {}, kX, kY, {}, 0, {}, {}}));
    CItem* back = FindObjectBySerial(kItem);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->overheadText, nullptr);
    EXPECT_EQ(back->overheadText->GetText(), "a bell rings");
    EXPECT_EQ(GetPendingOverheadTextCount(), 0u);
}

// The packet works only for a wearer that is already known. It creates an unknown item and takes a
// known one from where it lies, here the apple on the ground, which becomes a bottle on layer 6 of
// the player.
TEST_F(WorldObjectPackets, WornItemGoesOnItsLayerOfAKnownWearer) {
    CMobile* mobile = world.Mobile(kOther, 0x190, kX + 1, kY);
    Dispatch(testkit::WornItemPacket(kItem, testkit::kTileHeavy, 0, 5, kOther, 0x0022));
    ASSERT_NE(mobile->layers[5], nullptr);
    EXPECT_EQ(mobile->layers[5]->serial, kItem);
    EXPECT_EQ(mobile->layers[5]->hue, 0x22);
    EXPECT_EQ(mobile->inGrid, 1u);

    // For the player the graphic and increment follow the packet; a known item moves over.
    world.Item(0x40000011, testkit::kTileApple, kX, kY);
    Dispatch(testkit::WornItemPacket(0x40000011, testkit::kTileBottle, 2, 6,
                                     WorldFixture::kPlayerSerial, 0));
    ASSERT_NE(g_Player->layers[6], nullptr);
    EXPECT_EQ(g_Player->layers[6]->graphic, testkit::kTileBottle);
    EXPECT_EQ(g_Player->layers[6]->graphicIncrement, 2);

    // Taken after the successful packets, so the three refused ones are measured against a mobile
    // and a player that already wear something. A leftover 0x40000012 would show as an extra
    // object.
    const std::string before = Fingerprint();
    Dispatch(testkit::WornItemPacket(0x40000012, testkit::kTileHeavy, 0, 5, 0x777, 0));
    Dispatch(testkit::WornItemPacket(0x40000012, testkit::kTileHeavy, 0, 30, kOther, 0));
    Dispatch(testkit::WornItemPacket(kOther, testkit::kTileHeavy, 0, 4, kOther, 0));
    EXPECT_EQ(Fingerprint(), before) << "unknown wearer, no such layer, the wearer itself";
}

// The list is 3 + 37 = 40 entries and one more. Layers 25 and 26 lie on either side of the highest
// layer allowed, and entries 40 and 41 on either side of the count limit.
TEST_F(WorldObjectPackets, CorpseSlotsTakeAtMostFortyEntriesOfLayersUpTo25) {
    CItem* corpse = world.Item(0x40000050, kCorpseGraphic, kX, kY);
    ASSERT_TRUE(corpse && corpse->IsCorpse());
    std::vector<std::pair<uint8_t, uint32_t>> entries = {
        {1, 0x40000061}, {25, 0x40000062}, {26, 0x40000063}};
    // All 37 name layer 3, so the last one wins: i = 36 is the 40th entry and leaves serial
    // 0x40000100 + 36 in the slot. That also shows the 40th is still read.
    for (int i = 0; i < 37; ++i) {
        entries.push_back({3, 0x40000100u + i});
    }
    entries.push_back({4, 0x40000064});  // the 41st entry
    Dispatch(testkit::CorpseEquipmentPacket(0x40000050, entries, false));
    auto* c = static_cast<CCorpse*>(corpse);
    EXPECT_EQ(c->GetLayerSerial(1), 0x40000061u);
    EXPECT_EQ(c->GetLayerSerial(25), 0x40000062u);
    EXPECT_EQ(c->GetLayerSerial(26), 0u);
    EXPECT_EQ(c->GetLayerSerial(3), 0x40000100u + 36);
    // The ignored layer 26 entry counts towards the forty. If it did not, this entry would be the
    // 40th and would fill layer 4.
    EXPECT_EQ(c->GetLayerSerial(4), 0u);

    Dispatch(testkit::CorpseEquipmentPacket(0x40000050, {{0, 0}, {7, 0x40000065}}, false));
    EXPECT_EQ(c->GetLayerSerial(7), 0u) << "a zero layer ends the list";
}

// The box starts with one apple. After 0x25 it holds the apple and the bottle; after 0x3C it holds
// only the two items listed, and the earlier two are destroyed.
TEST_F(WorldObjectPackets, ContainerContentsReplaceWhileOneItemAdds) {
    constexpr uint32_t kBox = 0x40000070;
    world.Item(kBox, testkit::kTileBox, kX, kY);
    world.Contained(0x40000071, testkit::kTileApple, kBox);
    Dispatch(
        testkit::ContainerItemPacket({0x40000072, testkit::kTileBottle, 0, 4, 10, 20, kBox, 0}));
    EXPECT_NE(FindObjectBySerial(0x40000071), nullptr) << "0x25 adds";
    CItem* added = FindObjectBySerial(0x40000072);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->container->serial, kBox);
    EXPECT_EQ(added->amount, 4);

    Dispatch(testkit::ContainerContentsPacket(
        {{0x40000073, testkit::kTileLoaf, 0, 2, 1, 1, kBox, 0},
         {0x40000074, testkit::kTileApple, 0, 1, 2, 2, kBox, 0x21}}));
    EXPECT_EQ(FindObjectBySerial(0x40000071), nullptr) << "0x3C replaces";
    EXPECT_EQ(FindObjectBySerial(0x40000072), nullptr);
    ASSERT_NE(FindObjectBySerial(0x40000074), nullptr);
    EXPECT_EQ(FindObjectBySerial(0x40000074)->hue, 0x21);
    EXPECT_EQ(static_cast<CContainerItem*>(FindObjectBySerial(kBox))->CountContents(), 2);
    // The flag must not stay raised once the list has been handled.
    EXPECT_FALSE(IsBulkContentsFlagSet());
}

// A record that names the player would put the player inside a box. It is refused alone, inside a
// list, and with the player as its own container, and the player keeps pointer, place and grid
// membership each time.
TEST_F(WorldObjectPackets, AContainerRecordWithThePlayersSerialIsRefused) {
    constexpr uint32_t kBox = 0x40000070;
    constexpr uint32_t kPlayer = WorldFixture::kPlayerSerial;
    world.Item(kBox, testkit::kTileBox, kX, kY);
    CPlayerMobile* player = g_Player;
    const std::vector<Bytes> packets = {
        testkit::ContainerItemPacket({kPlayer, testkit::kTileApple, 0, 1, 5, 5, kBox, 0}),
        testkit::ContainerContentsPacket({{kPlayer, testkit::kTileApple, 0, 1, 5, 5, kBox, 0},
                                          {0x40000071, testkit::kTileLoaf, 0, 2, 1, 1, kBox, 0}}),
        // The player as the container of its own serial's record.
        testkit::ContainerItemPacket({kPlayer, testkit::kTileApple, 0, 1, 5, 5, kPlayer, 0}),
    };
    for (const Bytes& packet : packets) {
        Dispatch(packet);
        // A fatal check, because the lines below read through the saved pointer, which is valid
        // only while the player object is still the same one.
        ASSERT_EQ(g_Player, player) << "packet 0x" << std::hex << int{packet[0]};
        EXPECT_EQ(FindObjectBySerial(kPlayer), player);
        EXPECT_EQ(player->container, nullptr);
        EXPECT_EQ(player->inGrid, 1u);
        EXPECT_EQ(player->x, kX);
    }
    // The other entry of the list still goes in.
    auto* box = static_cast<CContainerItem*>(FindObjectBySerial(kBox));
    EXPECT_EQ(box->CountContents(), 1);
    ASSERT_NE(FindObjectBySerial(0x40000071), nullptr);
    EXPECT_EQ(FindObjectBySerial(0x40000071)->container, box);
}

// The serial of a mobile with an open status window arrives as an item in a box. The window bound
// to that serial has to go, while the one for 0x201 shows that other status windows are not
// touched.
TEST_F(WorldObjectPackets, AContainedItemClosesTheStatusWindowShowingItsSerial) {
    constexpr uint32_t kBox = 0x40000070;
    world.Item(kBox, testkit::kTileBox, kX, kY);
    world.Mobile(kOther, 0x190, kX + 1, kY + 1);
    world.Mobile(0x201, 0x190, kX + 1, kY);
    (new CStatusGump(FindObjectBySerial(0x201), false))->Link(nullptr);
    (new CStatusGump(FindObjectBySerial(kOther), false))->Link(nullptr);
    ASSERT_EQ(TopLevelGumpCount(), 2);
    Dispatch(testkit::ContainerItemPacket({kOther, testkit::kTileApple, 0, 1, 5, 5, kBox, 0}));
    ASSERT_EQ(TopLevelGumpCount(), 1);
    EXPECT_EQ(GetTopLevelGumps()->ownerSerial, 0x201u) << "only the window of that serial goes";
}

// The window id decides what opens: 0x3C a container window, 0xFFFF the spellbook and 5011 the
// radar. A repeated packet for an open window leaves the count unchanged.
TEST_F(WorldObjectPackets, OpenContainerOpensTheRightWindow) {
    constexpr uint32_t kBox = 0x40000070;
    constexpr uint32_t kBook = 0x40000080;
    auto* box = static_cast<CContainerItem*>(world.Item(kBox, testkit::kTileBox, kX, kY));
    auto* book = static_cast<CContainerItem*>(world.Item(kBook, testkit::kTileSpellbook, kX, kY));
    Dispatch(testkit::OpenContainerPacket(kBox, 0x3C));
    ASSERT_NE(box->containerGump, nullptr);
    EXPECT_TRUE(box->containerGump->IsContainerGump());
    Dispatch(testkit::OpenContainerPacket(kBox, 0x3C));
    EXPECT_EQ(TopLevelGumpCount(), 1) << "an open window comes forward";

    Dispatch(testkit::OpenContainerPacket(kBook, 0xFFFF));
    ASSERT_NE(book->containerGump, nullptr);
    EXPECT_TRUE(book->containerGump->IsSpellbookGump());
    Dispatch(testkit::OpenContainerPacket(kBook, 0xFFFF));
    EXPECT_EQ(TopLevelGumpCount(), 2);

    // With 5011 the serial field names no object but acts as a switch: 1 opens the radar and 0
    // closes it.
    Dispatch(testkit::OpenContainerPacket(1, 5011));
    ASSERT_NE(GetRadarGump(), nullptr);
    Dispatch(testkit::OpenContainerPacket(0, 5011));
    EXPECT_EQ(GetRadarGump(), nullptr);

    Dispatch(testkit::OpenContainerPacket(0x40000777, 0x3C));
    Dispatch(testkit::OpenContainerPacket(0x40000777, 0xFFFF));
    EXPECT_EQ(TopLevelGumpCount(), 2) << "unknown owners open nothing";
}

// Every packet is aimed at something that exists in this world or would create an item, so even a
// partly applied one shows in the fingerprint. Most are cut one byte short of their fixed part,
// the tightest case for a length check.
TEST_F(WorldObjectPackets, TruncatedPacketsAreDroppedWithoutEffect) {
    constexpr uint32_t kBox = 0x40000070;
    struct Case {
        const char* name;
        Bytes packet;
        // How many leading bytes survive. For 0x3C it is a 5-byte header, one whole record of 19
        // and 18 bytes of the second, so a complete first record must not be applied, nor the old
        // apple removed, before the rest is known to be there.
        size_t keep;
    };
    world.Item(kBox, testkit::kTileBox, kX, kY);
    world.Contained(0x40000071, testkit::kTileApple, kBox);
    world.Mobile(kOther, 0x190, kX + 1, kY + 1);
    world.Item(0x40000050, kCorpseGraphic, kX, kY);
    const Bytes item = testkit::WorldItemPacket(
        {kItem, testkit::kTileBottle, 1, 300, kX, kY, 6, 12, 0x0044, 0x80});
    const Case cases[] = {
        {"0x1A flags field", item, item.size() - 1},
        {"0x1A header", item, 8},
        {"0x78", testkit::MobileIncomingPacket(Other(0x191), {}), 18},
        {"0xD3", testkit::MobileIncomingPacket(Other(0x191), {}, true), 24},
        {"0x77", testkit::MobileMovingPacket(Other(0x191)), 16},
        {"0xD2", testkit::MobileMovingPacket(Other(0x191), true), 20},
        {"0x1D", testkit::DeleteObjectPacket(kBox), 4},
        {"0x2E", testkit::WornItemPacket(kItem, testkit::kTileHeavy, 0, 5, kOther, 0), 14},
        {"0x89", testkit::CorpseEquipmentPacket(0x40000050, {{1, 0x40000061}}), 6},
        {"0x25", testkit::ContainerItemPacket({kItem, testkit::kTileApple, 0, 1, 0, 0, kBox, 0}),
         19},
        {"0x3C",
         testkit::ContainerContentsPacket({{kItem, testkit::kTileApple, 0, 1, 0, 0, kBox, 0},
                                           {kItem + 1, testkit::kTileApple, 0, 1, 0, 0, kBox, 0}}),
         5 + 19 + 18},
        {"0x24", testkit::OpenContainerPacket(kBox, 0x3C), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Fingerprint();
        const Bytes cut = testkit::Truncated(c.packet, c.keep);
        Dispatch(cut);
        EXPECT_EQ(Fingerprint(), before);
        // The bytes alone, with a length field that still claims the whole packet.
        Bytes claimed(c.packet.begin(), c.packet.begin() + c.keep);
        // Here the limit has to come from the bytes handed over. A reader that went by the stated
        // length would run past the end of the vector.
        connection->DispatchPacket(claimed);
        EXPECT_EQ(Fingerprint(), before);
    }
}

}  // namespace
