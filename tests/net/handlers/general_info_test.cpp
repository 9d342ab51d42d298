// The general information packet 0xBF through the dispatch table: fast-walk keys and facets for
// the current and a secondary shard, closing windows by kind and serial, the extended status,
// speed mode and typed animations, the item information popup and the property revision, the
// race change page, the sub-commands read by other parts, and every sub-command cut short.
#include <algorithm>
#include <array>
#include <memory>

#include "app/data/facets.h"
#include "gump/core/gump_system.h"
#include "net/handlers/general_info/party_table.h"
#include "net/login/login_flow.h"
#include "net/login/shard_entry.h"
#include "testkit/general_info_packet_writer.h"
#include "testkit/map_writer.h"
#include "testkit/world_packet_writer.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "windows/character/bars/status_gump.h"
#include "windows/character/items/item_info_gump.h"
#include "world/actions/spells.h"
#include "world/actions/weapon_abilities.h"
#include "world/objects/item.h"
#include "world/terrain/terrain_view.h"
#include "world/view/context_menu.h"
#include "world/view/property_list.h"

namespace {

using handlertest::Bytes;
using testkit::WorldFixture;

// Serials for what the tests add to the world themselves: two mobiles and an item. The fixture
// does not create them, so each test places those it needs.
constexpr uint32_t kOther = 0x200;
constexpr uint32_t kThird = 0x201;
constexpr uint32_t kApple = 0x40000010;

// A race change page left open by an earlier packet.
class FakeRaceChangePage : public CGump {
public:
    // This answer is what marks the gump as a race change page. The tests count pages by this
    // fake's own type, so a real page opened in its place is not counted.
    bool IsRaceChangeGump() const override { return true; }
};

// Dispatch acts for the player's current shard, while a packet given to a secondary shard's
// connection must touch that shard's record alone. The helpers add such a shard, open status bars,
// and count or close top-level gumps by type, which is how the tests see whether a packet opened
// or closed a window.
class GeneralInfo : public handlertest::WorldHandlerTest {
protected:
    // The facet, the difference indexes, the abilities, the login flags and the property cache
    // live outside the fixture, so they are put back here. Otherwise one test's login flags, for
    // example, would change how the next test's 0x10 packet is read.
    void TearDown() override {
        ChangeFacet(0);
        ClearFacetDiffIndexes();
        ResetWeaponAbilities();
        SetLoginFlags(0);
        CPropertyListCache::Clear();
        handlertest::WorldHandlerTest::TearDown();
    }

    // The list takes over the entry and hands back a plain pointer, which the caller must not
    // delete. The new connection is not made the current one; that is what makes the shard
    // secondary.
    CShardEntry* AddSecondaryShard() {
        auto entry = std::make_unique<CShardEntry>();
        entry->connection = NewGameConnection();
        return AppendShardEntry(std::move(entry));
    }

    template <typename T>
    int32_t CountTopLevel() {
        int32_t n = 0;
        for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
            // The comparison adds 1 for a gump that is a T or derived from it, and 0 for any
            // other.
            n += dynamic_cast<T*>(g) != nullptr;
        }
        return n;
    }

    template <typename T>
    void CloseAll() {
        for (CGump* g = GetTopLevelGumps(); g;) {
            // The next sibling is read before the delete, because the link is part of the gump
            // being freed.
            CGump* next = g->nextSibling;
            if (dynamic_cast<T*>(g)) {
                delete g;
            }
            g = next;
        }
    }

    // Linking without a parent makes the bar a top-level gump, which is where CountTopLevel and
    // CloseAll look. The bar is left to whatever closes it, so a returned pointer is valid only
    // until then.
    CStatusGump* OpenStatus(CItem* mobile) {
        auto* status = new CStatusGump(mobile, true);
        status->Link(nullptr);
        return status;
    }
};

TEST_F(GeneralInfo, FastWalkKeysGoToThePlayerOrToASecondaryShardsRecord) {
    const std::array<uint32_t, 5> keys = {11, 22, 33, 44, 55};
    Dispatch(testkit::FastWalkKeysPacket(keys));
    EXPECT_EQ(g_Player->walkKeys, keys);
    // Zero marks a used-up slot. The added key 99 fills this gap at index 2 and the other four
    // keys keep their places.
    g_Player->walkKeys[2] = 0;
    Dispatch(testkit::AddFastWalkKeyPacket(99));
    EXPECT_EQ(g_Player->walkKeys, (std::array<uint32_t, 5>{11, 22, 99, 44, 55}));

    CShardEntry* shard = AddSecondaryShard();
    // The second key is 0, which leaves one free slot for the key 7 sent later. The player's keys
    // must stay as they were.
    shard->connection->DispatchPacket(testkit::FastWalkKeysPacket({1, 0, 3, 4, 5}));
    EXPECT_EQ(std::vector<uint32_t>(shard->fastWalkKeys, shard->fastWalkKeys + 5),
              (std::vector<uint32_t>{1, 0, 3, 4, 5}));
    EXPECT_EQ(g_Player->walkKeys, (std::array<uint32_t, 5>{11, 22, 99, 44, 55}));
    shard->connection->DispatchPacket(testkit::AddFastWalkKeyPacket(7));
    EXPECT_EQ(shard->fastWalkKeys[1], 7u);
    // All five slots used: the key is dropped.
    shard->connection->DispatchPacket(testkit::AddFastWalkKeyPacket(8));
    EXPECT_EQ(std::vector<uint32_t>(shard->fastWalkKeys, shard->fastWalkKeys + 5),
              (std::vector<uint32_t>{1, 7, 3, 4, 5}));
}

TEST_F(GeneralInfo, AFacetChangeMovesTheTerrainOrOnlyASecondaryShardsMapNumber) {
    // The facet is visible in three places, the global, the index and the terrain view, and one
    // packet has to move them together.
    Dispatch(testkit::FacetChangePacket(2));
    EXPECT_EQ(CurrentFacet, 2);
    EXPECT_EQ(GetFacetIndex(), 2);
    EXPECT_EQ(GetTerrainView().facet, 2);

    CShardEntry* shard = AddSecondaryShard();
    // The record's map number becomes 3 while the current facet stays 2, so a shard in the
    // background does not switch the terrain on screen.
    shard->connection->DispatchPacket(testkit::FacetChangePacket(3));
    EXPECT_EQ(shard->mapNumber, 3);
    EXPECT_EQ(CurrentFacet, 2);
    // A facet the table does not have is dropped: the terrain has no sizes for it.
    Dispatch(testkit::FacetChangePacket(9));
    EXPECT_EQ(CurrentFacet, 2);
}

TEST_F(GeneralInfo, MapDifferenceCountsLimitEachFacetsListsBeforeTheyLoad) {
    const uint32_t map0[] = {20, 21};
    const uint32_t statics1[] = {30, 31, 32};
    const uint32_t map4[] = {40, 41};
    // An entry's position in its file is the index that the lookups return: in {20, 21}, block 20
    // is 0 and block 21 is 1.
    world.dir.Write("mapdifl0.mul", testkit::DiffListBytes(map0));
    world.dir.Write("stadifl1.mul", testkit::DiffListBytes(statics1));
    world.dir.Write("mapdifl4.mul", testkit::DiffListBytes(map4));
    // The arguments are map and statics counts for facet 0, then for facet 1. A map count of 1
    // keeps block 20 and hides 21, and a statics count of 2 keeps 30 and 31 but hides 32. Hidden
    // blocks give -1.
    Dispatch(testkit::TwoFacetDiffPacket(1, 0, 0, 2));
    EXPECT_EQ(FindMapDiffIndex(20, 0), 0);
    EXPECT_EQ(FindMapDiffIndex(21, 0), -1);
    EXPECT_EQ(FindStaticsDiffIndex(31, 1), 1);
    EXPECT_EQ(FindStaticsDiffIndex(32, 1), -1);
    // Six pairs: all are read, the first five facets keep theirs.
    const std::vector<std::pair<uint32_t, uint32_t>> counts = {{2, 0}, {0, 3}, {0, 0},
                                                               {0, 0}, {2, 0}, {9, 9}};
    // The new counts replace the earlier ones, so blocks 21 and 32, hidden before, are now found.
    // Facet 4 is the last to get its pair; the sixth pair, {9, 9}, is read past.
    Dispatch(testkit::FacetDiffPacket(counts));
    EXPECT_EQ(FindMapDiffIndex(21, 0), 1);
    EXPECT_EQ(FindStaticsDiffIndex(32, 1), 2);
    EXPECT_EQ(FindMapDiffIndex(41, 4), 1);
    // A count the packet cannot hold is dropped.
    const uint8_t forged[] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    // The count claims far more pairs than the eight bytes after it can hold. The lists loaded
    // before must survive, so block 21 is still at index 1.
    Dispatch(testkit::GeneralInfoPacket(0x18, forged));
    EXPECT_EQ(FindMapDiffIndex(21, 0), 1);
}

TEST_F(GeneralInfo, CloseWindowClosesEveryWindowOfTheKindOrOnlyThoseOfTheSerial) {
    CMobile* other =
        world.Mobile(kOther, 0x190, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    CMobile* third =
        world.Mobile(kThird, 0x190, WorldFixture::kCentreX + 2, WorldFixture::kCentreY);
    struct Case {
        const char* name;
        uint32_t kind, serial;
        // Out of three open bars, two for kOther and one for kThird. Serial 0 stands for every
        // window of the kind, so kind 2 leaves none, while kOther's serial leaves one.
        int32_t statusLeft;
    };
    for (const Case& c : {Case{"kind 2, serial 0", 2, 0, 0},
                          Case{"kind 2, one mobile", 2, kOther, 1}, Case{"another kind", 4, 0, 3},
                          Case{"unknown kind", 13, 0, 3}, Case{"unknown serial", 2, 0x999, 3}}) {
        SCOPED_TRACE(c.name);
        // Some cases leave bars open, so the next one starts by closing them and opening the same
        // three again.
        CloseAll<CStatusGump>();
        OpenStatus(other);
        OpenStatus(other);
        OpenStatus(third);
        Dispatch(testkit::CloseWindowPacket(c.kind, c.serial));
        EXPECT_EQ(CountTopLevel<CStatusGump>(), c.statusLeft);
    }
    // With a serial only that mobile's bars go.
    Dispatch(testkit::CloseWindowPacket(2, kOther));
    // The last case closed nothing, so all three bars were open before this packet. What is left
    // must belong to the other mobile.
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        if (g->IsStatusGump()) {
            EXPECT_EQ(g->owner, third);
        }
    }
}

TEST_F(GeneralInfo, ExtendedStatusSetsLocksDeathAndTypedAnimations) {
    CMobile* other =
        world.Mobile(kOther, 0x190, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    // The locks are checked on this bar, while death and the typed animation are checked on the
    // mobile. One packet therefore has to reach both.
    CStatusGump* status = OpenStatus(other);
    struct Case {
        const char* name;
        testkit::ExtendedStatusFields fields;
        std::array<uint8_t, 3> locks;
        uint8_t dead;
        int32_t typedActive, typedAction;
    };
    // The rows run in order on the same mobile and bar, so a value a packet does not touch carries
    // over: action 12 survives both later rows. The locks are three 2-bit fields, highest first:
    // 0x24 is 10 01 00, giving {2, 1, 0}, and 0x15 gives {1, 1, 1}. A 3 in one field rejects all
    // three, so 0x03 leaves {2, 1, 0} in place.
    const Case cases[] = {
        {"kind 2 locks", {2, kOther, 0, 0x24}, {2, 1, 0}, 0, 0, 0},
        {"a 3 in every field changes no lock", {2, kOther, 1, 0x3F}, {2, 1, 0}, 1, 0, 0},
        {"a 3 in one field", {2, kOther, 1, 0x03}, {2, 1, 0}, 1, 0, 0},
        {"kind 0 only the death flag", {0, kOther, 0, 0}, {2, 1, 0}, 0, 0, 0},
        {"kind 5 starts a typed animation", {5, kOther, 0, 0x15, 1, 12, 3}, {1, 1, 1}, 0, 1, 12},
        {"kind 2 clears the animation flag", {2, kOther, 0, 0}, {0, 0, 0}, 0, 0, 12},
        {"kind 5 without an action only flags", {5, kOther, 0, 0, 1, 0, 0}, {0, 0, 0}, 0, 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dispatch(testkit::ExtendedStatusPacket(c.fields));
        EXPECT_EQ(status->statLocks, c.locks);
        EXPECT_EQ(other->dead, c.dead);
        EXPECT_EQ(other->typedAnimationActive, c.typedActive);
        EXPECT_EQ(other->typedAnimationAction, c.typedAction);
    }
    // A kind 5 cut short is read as kind 0: the death flag counts, the locks and the
    // animation do not.
    const Bytes full = testkit::ExtendedStatusPacket({5, kOther, 1, 0x24, 1, 12, 3});
    // The last row left the animation flag at 1 and the locks at 0. After the cut packet the locks
    // are still 0, although 0x24 would have made them {2, 1, 0}, and the flag is cleared without a
    // new animation starting.
    Dispatch(testkit::Truncated(full, full.size() - 1));
    EXPECT_EQ(other->dead, 1);
    EXPECT_EQ(status->statLocks, (std::array<uint8_t, 3>{0, 0, 0}));
    EXPECT_EQ(other->typedAnimationActive, 0);
}

TEST_F(GeneralInfo, SpeedModeAndTypedAnimationsByShortSerial) {
    // The mode is stored on the player; the packet names no object.
    Dispatch(testkit::SpeedModePacket(2));
    EXPECT_EQ(g_Player->walkFlags, 2);
    CMobile* other =
        world.Mobile(kOther, 0x190, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    // The mobile's serial, 0x200, fits into 16 bits, so the short form can still find it.
    Dispatch(testkit::TypedAnimationPacket(kOther, 6, 2));
    EXPECT_EQ(other->typedAnimationActive, 1);
    EXPECT_EQ(other->typedAnimationAction, 6);
    EXPECT_EQ(other->typedAnimationValue, 2);
}

TEST_F(GeneralInfo, ItemInformationOpensAPopupWithTheFirstTenProperties) {
    CItem* apple =
        world.Item(kApple, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    testkit::ItemInfoFields fields{kApple, 1020000, {}, std::string("Crafted by Ann"),
                                   false,  false};
    // Twelve properties are sent and ten are kept. Id and value both follow the index, so the last
    // one kept, at index 9, must be 1060009 with value 9.
    for (uint32_t i = 0; i < 12; ++i) {
        fields.properties.emplace_back(1060000 + i, static_cast<uint16_t>(i));
    }
    Dispatch(testkit::ItemInfoPacket(fields));
    ASSERT_EQ(CountTopLevel<CItemInfoGump>(), 1);
    // The popup is expected at the head of the top-level list. The cast gives null if another gump
    // is there, and the assertion then stops the test before the pointer is used.
    auto* popup = dynamic_cast<CItemInfoGump*>(GetTopLevelGumps());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->owner, apple);
    EXPECT_EQ(popup->ownerText, "Crafted by Ann");
    ASSERT_EQ(popup->count, 10);
    EXPECT_EQ(popup->attributeIds[9], 1060009u);
    EXPECT_EQ(popup->attributeValues[9], 9);
    EXPECT_EQ(popup->listShown, 1);

    fields.noLayout = true;
    Dispatch(testkit::ItemInfoPacket(fields));
    EXPECT_EQ(CountTopLevel<CItemInfoGump>(), 1) << "the second popup replaces the first";
    // The second packet replaced the popup, so the old pointer is stale and has to be fetched
    // again.
    popup = dynamic_cast<CItemInfoGump*>(GetTopLevelGumps());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->listShown, 0);
    // Closed by hand, so that the final count of 0 speaks for the three bad packets below and not
    // for this popup.
    delete popup;

    // An unknown object, a list without its end marker, and an owner text said longer than the
    // packet open nothing.
    fields.serial = 0x40000999;
    Dispatch(testkit::ItemInfoPacket(fields));
    fields.serial = kApple;
    fields.unended = true;
    Dispatch(testkit::ItemInfoPacket(fields));
    fields = {kApple, 1, {}, std::string(""), false, true};
    Bytes forged = testkit::ItemInfoPacket(fields);
    // Changes the length of the owner text so that it claims more than the packet holds. The
    // reader has to notice this before it opens a popup.
    forged[forged.size() - 1] = 0x40;
    Dispatch(forged);
    EXPECT_EQ(CountTopLevel<CItemInfoGump>(), 0);
}

TEST_F(GeneralInfo, WithPropertyListsSubCommand0x10IsARevision) {
    world.Item(kApple, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    // This login flag changes the meaning of sub-command 0x10. With it set, the packet queues the
    // object's property list and opens no popup. TearDown clears the flag and the cache again.
    SetLoginFlags(1u << 5);
    Dispatch(testkit::ItemRevisionPacket(kApple, 7));
    EXPECT_TRUE(CPropertyListCache::IsQueued(kApple));
    EXPECT_EQ(CountTopLevel<CItemInfoGump>(), 0);
}

TEST_F(GeneralInfo, ARaceChangeReplacesTheOpenPageAndAHighRaceOpensNone) {
    // A fresh page is linked in each round because the previous packet closed the last one. The
    // old page goes even for race 0x80, which opens no page of its own.
    for (uint8_t race : {uint8_t{2}, uint8_t{0x80}}) {
        SCOPED_TRACE(race);
        (new FakeRaceChangePage)->Link(nullptr);
        Dispatch(testkit::RaceChangePacket(1, race));
        EXPECT_EQ(CountTopLevel<FakeRaceChangePage>(), 0);
    }
}

TEST_F(GeneralInfo, SubCommandsOfOtherPartsReachTheirReaders) {
    auto* book = new CSpellbookItem(0x40000020, testkit::kTileSpellbook, 0);
    // The position is packed into one value, with x in the low 16 bits and y in the bits above.
    book->PlaceInWorld((WorldFixture::kCentreX + 1) | (WorldFixture::kCentreY << 16), 0);
    // The last eight bytes are a bit set counted from the lowest bit of the first byte, with ids
    // starting at 1. 0x05 sets bits 0 and 2, giving spells 1 and 3. 0x80 in the eighth byte is bit
    // 63, giving spell 64.
    const uint8_t content[] = {0, 1, 0x40, 0, 0, 0x20, 0, 0, 0, 1, 0x05, 0, 0, 0, 0, 0, 0, 0x80};
    Dispatch(testkit::GeneralInfoPacket(0x1B, content));
    EXPECT_EQ(book->spellIds, (std::vector<int32_t>{1, 3, 64}));

    // An ability is armed first, and asserted to be, so that the 0 afterwards is the packet's
    // doing.
    SelectAbility(2);
    ASSERT_EQ(GetArmedAbility(), 2);
    Dispatch(testkit::ClearAbilityPacket());
    EXPECT_EQ(GetArmedAbility(), 0);

    // The icon number is 42 and the last byte is its state. The second packet differs in that byte
    // alone and turns the icon off again.
    const uint8_t icon[] = {0, 42, 1};
    Dispatch(testkit::GeneralInfoPacket(0x25, icon));
    EXPECT_EQ(GetSpellIconState(42), 1);
    const uint8_t iconOff[] = {0, 42, 0};
    Dispatch(testkit::GeneralInfoPacket(0x25, iconOff));
    EXPECT_EQ(GetSpellIconState(42), 0);

    world.Item(kApple, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    SetLoginFlags(1u << 3);
    // The menu is requested for the apple before the reply arrives, and the reply names the same
    // serial. Its single entry has tag 5.
    RequestContextMenu(kApple);
    const uint8_t menu[] = {0, 1, 0x40, 0, 0, 0x10, 1, 0, 5, 0, 7, 0, 0};
    Dispatch(testkit::GeneralInfoPacket(0x14, menu));
    ASSERT_EQ(GetContextMenuEntries().size(), 1u);
    EXPECT_EQ(GetContextMenuEntries()[0].tag, 5);
    // The open menu is not part of the fixture, so it is closed here.
    CloseContextMenu();
}

TEST_F(GeneralInfo, TruncatedSubCommandsAndUnknownOnesChangeNothing) {
    CMobile* other =
        world.Mobile(kOther, 0x190, WorldFixture::kCentreX + 1, WorldFixture::kCentreY);
    world.Item(kApple, testkit::kTileApple, WorldFixture::kCentreX, WorldFixture::kCentreY);
    CStatusGump* status = OpenStatus(other);
    (new FakeRaceChangePage)->Link(nullptr);
    // Copies taken before the first packet; every case is compared with these and not with the
    // result of the case before.
    const std::array<uint32_t, 5> keys = g_Player->walkKeys;
    const uint8_t walkFlags = g_Player->walkFlags;
    const uint8_t unknown[] = {1, 2, 3, 4};
    struct Case {
        const char* name;
        Bytes packet;
    };
    // Most of these packets name objects that exist or windows that are open, so a handler that
    // acted on a shortened packet would have something to change. The mobile, the bar and the page
    // are set up once for all cases, which works because no case may alter them.
    const Case cases[] = {
        {"0x01", testkit::FastWalkKeysPacket({1, 2, 3, 4, 5})},
        {"0x02", testkit::AddFastWalkKeyPacket(9)},
        {"0x03", testkit::HelpMailPacket("a@b", "Ann", "Help", "Body")},
        {"0x04", testkit::CloseGenericGumpPacket(1, 2)},
        {"0x08", testkit::FacetChangePacket(1)},
        {"0x10", testkit::ItemInfoPacket({kApple, 1, {{2, 3}}, std::nullopt, false, false})},
        {"0x11", testkit::TwoFacetDiffPacket(1, 2, 3, 4)},
        {"0x16", testkit::CloseWindowPacket(2, kOther)},
        {"0x18", testkit::FacetDiffPacket(std::vector<std::pair<uint32_t, uint32_t>>{{1, 2}})},
        // Read as kind 0 with the death flag clear: nothing changes.
        {"0x19", testkit::ExtendedStatusPacket({5, kOther, 0, 0x15, 1, 12, 3})},
        {"0x22", testkit::DamageNumberPacket(kOther, 5)},
        {"0x26", testkit::SpeedModePacket(3)},
        {"0x2A", testkit::RaceChangePacket(0, 1)},
        {"0x2B", testkit::TypedAnimationPacket(kOther, 6, 2)},
        {"0x06 party list", testkit::PartyMemberListPacket(std::vector<uint32_t>{kOther})},
        {"0x06 party invitation", testkit::PartyInvitationPacket(kOther)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Fingerprint();
        Dispatch(testkit::Truncated(c.packet, c.packet.size() - 1));
        EXPECT_EQ(Fingerprint(), before);
        // The direct checks name the state a given sub-command would touch, so a failure says more
        // than a changed fingerprint. The page count of 1, for example, belongs to the race change
        // packet, which closes the open page when it arrives whole.
        EXPECT_EQ(g_Player->walkKeys, keys);
        EXPECT_EQ(g_Player->walkFlags, walkFlags);
        EXPECT_EQ(CurrentFacet, 0);
        EXPECT_EQ(status->statLocks, (std::array<uint8_t, 3>{}));
        EXPECT_EQ(other->dead, 0);
        EXPECT_EQ(other->typedAnimationActive, 0);
        EXPECT_EQ(CountTopLevel<FakeRaceChangePage>(), 1);
        EXPECT_FALSE(CPartyTable::HasInvitation());
        EXPECT_EQ(CPartyTable::GetMemberCount(), 0);
    }
    // Two sub-commands that nothing acts on, and a packet of four bytes that ends halfway through
    // the sub-command number. The last one must be dropped before the number is used.
    for (const Bytes& packet : {testkit::GeneralInfoPacket(0x7777, unknown),
                                testkit::GeneralInfoPacket(0x27, unknown), Bytes{0xBF, 0, 4, 0}}) {
        const std::string before = Fingerprint();
        Dispatch(packet);
        EXPECT_EQ(Fingerprint(), before);
    }
}

}  // namespace
