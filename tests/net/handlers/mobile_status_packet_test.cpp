// The mobile status 0x11 by version: the status record, the player's stats and their reports,
// the mobile, the target windows and markers, the status and shop windows, and short packets.
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app/settings/settings.h"
#include "net/handlers/mobile_window_packets.h"
#include "testkit/mobile_window_packet_writer.h"
#include "testkit/scoped_value.h"
#include "tests/net/handlers/system_line_fonts.h"
#include "tests/net/handlers/world_handler_fixture.h"
#include "windows/character/bars/status_gump.h"
#include "windows/world/trade/shop_gump.h"
#include "world/speech/journal.h"
#include "world/speech/journal_entry.h"
#include "world/view/target_gump.h"
#include "world/view/target_reticle.h"
#include "world/view/target_status_gump.h"

namespace {

using handlertest::Bytes;
using testkit::MobileStatus;
using testkit::WorldFixture;

// Dispatches written status packets and follows their values into the places that keep them: the
// global status record, the player or another mobile, and the open windows that show them. Full
// supplies one set of distinct values, and the version decides how many of them the writer sends,
// so tests differ mainly in serial and version. The record and the window list are global; SetUp
// and TearDown reset them, and within a test each status builds on what the last one left.
constexpr uint32_t kPet = 0x00000200;

class MobileStatusPacket : public handlertest::WorldHandlerTest {
protected:
    void SetUp() override {
        handlertest::WorldHandlerTest::SetUp();
        fonts.emplace();
        ResetStatusRecord();
        pet = world.Mobile(kPet, 0xD9, 1002, 1001);
        // The value -1 marks a stat as not yet known, which is why the first status of a test
        // reports no change.
        g_Player->statusValues = {-1, -1, -1, -1};
    }
    void TearDown() override {
        // The reticle is not linked into the window list, so the loop below would not reach it.
        delete GetTargetReticle();
        // Deleting a window also takes it off the list, so asking for the head again each time
        // ends the loop and never follows a link out of a deleted window.
        while (CGump* g = GetTopLevelGumps()) {
            delete g;
        }
        ResetStatusRecord();
        fonts.reset();
        handlertest::WorldHandlerTest::TearDown();
    }

    // Fills the fields of the later versions whatever the version is, and the writer leaves out
    // those it does not carry. A field that a handler takes from the wrong place then shows up as
    // a wrong number instead of a zero.
    static MobileStatus Full(uint32_t serial, uint8_t version) {
        MobileStatus s;
        s.serial = serial;
        s.name = "Mira";
        s.hits = 50;
        s.maxHits = 60;
        s.version = version;
        s.sexAndRace = 1;
        s.strength = 100;
        s.dexterity = 30;
        s.intelligence = 20;
        s.stamina = 31;
        s.maxStamina = 32;
        s.mana = 21;
        s.maxMana = 22;
        s.money = 0x00012345;
        s.armour = 12;
        s.weight = 80;
        s.maxWeight = 450;
        s.race = 2;
        s.statCap = 250;
        s.followers = 2;
        s.maxFollowers = 6;
        s.extended = {1, 2, 3, 4, 5, 6, 7};
        s.extendedLong = 0xA0B0C0D0;
        return s;
    }

    // Optional so that it can be built after the base SetUp and dropped before the base TearDown,
    // which a plain member could not do.
    std::optional<handlertest::SystemLineFonts> fonts;
    CMobile* pet = nullptr;
};

TEST(MobileWindowPacketWriters, LayTheStatusOutByVersion) {
    MobileStatus s;
    s.serial = 0x01020304;
    s.name = "Al";
    s.hits = 5;
    s.maxHits = 6;
    // Version 0 has a fixed length however short the name: 1 + 2 + 4 bytes of header and serial,
    // 30 for the name, 2 + 2 for the hit points, then the name change flag and the version, 43 in
    // all.
    Bytes v0 = testkit::WriteMobileStatusPacket(s);
    ASSERT_EQ(v0.size(), 43u);
    EXPECT_EQ(Bytes(v0.begin(), v0.begin() + 9), (Bytes{0x11, 0, 43, 1, 2, 3, 4, 'A', 'l'}));
    EXPECT_EQ(Bytes(v0.end() - 6, v0.end()), (Bytes{0, 5, 0, 6, 0, 0}));
    // Each version appends to the one before: 23 bytes of stats, money, armour and weight, then 2
    // for the stat cap, 2 for followers, 18 for the seven extended values and the long, and 3 for
    // maximum weight and race.
    const size_t sizes[] = {43, 66, 68, 70, 88, 91};
    for (uint8_t version = 0; version <= 5; ++version) {
        s.version = version;
        EXPECT_EQ(testkit::WriteMobileStatusPacket(s).size(), sizes[version]) << int{version};
    }
}

TEST_F(MobileStatusPacket, EachVersionFillsTheRecord) {
    struct Expect {
        uint16_t strength, maxWeight, statCap;
        uint8_t followers, maxFollowers;
        uint16_t race;
        std::array<uint16_t, 7> extended;
        uint32_t extendedLong;
    };
    // The order of the rows matters: version 0 must come last, as its 450 and race 2 are what
    // version 5 left. Values a version does not carry fall back to a stat cap of 225, 0 of 5
    // followers and, for strength 100, a maximum weight of 390. The last two extended values are
    // stored in the opposite order to the one sent.
    struct Case {
        uint8_t version;
        Expect e;
    } cases[] = {
        {1, {100, 390, 225, 0, 5, 0, {}, 0}},
        {2, {100, 390, 250, 0, 5, 0, {}, 0}},
        {3, {100, 390, 250, 2, 6, 0, {}, 0}},
        {4, {100, 390, 250, 2, 6, 0, {1, 2, 3, 4, 5, 7, 6}, 0xA0B0C0D0}},
        {5, {100, 450, 250, 2, 6, 2, {1, 2, 3, 4, 5, 7, 6}, 0xA0B0C0D0}},
        // Version 0 empties all but the maximum weight of the last status.
        {0, {0, 450, 0, 0, 5, 2, {}, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.version});
        Dispatch(testkit::WriteMobileStatusPacket(Full(WorldFixture::kPlayerSerial, c.version)));
        const StatusRecord& r = GetStatusRecord();
        EXPECT_STREQ(r.name, "Mira");
        EXPECT_EQ(r.hitPoints, 50);
        EXPECT_EQ(r.maxHitPoints, 60);
        EXPECT_EQ(r.strength, c.e.strength);
        EXPECT_EQ(r.maxWeight, c.e.maxWeight);
        EXPECT_EQ(r.statCap, c.e.statCap);
        EXPECT_EQ(r.followers, c.e.followers);
        EXPECT_EQ(r.maxFollowers, c.e.maxFollowers);
        EXPECT_EQ(r.extended, c.e.extended);
        EXPECT_EQ(r.extendedLong, c.e.extendedLong);
        EXPECT_EQ(r.money, c.version ? 0x00012345u : 0u);
        EXPECT_EQ(g_Player->race, c.e.race);  // version 0 leaves the race alone
        EXPECT_EQ(g_Player->mana, 21);        // nor does it touch the mobile
    }
    EXPECT_EQ(g_Player->extendedStatus, 0xA0B0C0D0u);
    // Still 100 after the closing version 0, although the record's strength is now 0: the player's
    // remembered stats are not cleared with it.
    EXPECT_EQ(g_Player->statusValues[0], 100);
}

TEST_F(MobileStatusPacket, StatChangesAreToldAfterTheFirstStatus) {
    MobileStatus s = Full(WorldFixture::kPlayerSerial, 3);
    Dispatch(testkit::WriteMobileStatusPacket(s));
    EXPECT_TRUE(Journaled().empty());
    s.strength = 105;
    s.intelligence = 18;
    Dispatch(testkit::WriteMobileStatusPacket(s));
    // Only stats that differ from the remembered ones are told, as new minus old: 105 - 100 = 5
    // and 18 - 20 = -2. Dexterity stayed at 30 and gives no line.
    EXPECT_EQ(Journaled(), (std::vector<std::string>{
                               "Your strength has changed by 5.  It is now 105.",
                               "Your intelligence has changed by -2.  It is now 18.",
                           }));
    EXPECT_EQ(Journal::GetNewest()->hue, 0x170);
    // Another mobile's status and the setting turned off tell nothing.
    testkit::ScopedValue<uint8_t> report{g_StatReport, 0};
    s.strength = 110;
    Dispatch(testkit::WriteMobileStatusPacket(s));
    MobileStatus other = Full(kPet, 3);
    other.strength = 1;
    // Turned on again so that the silence about the pet comes from its not being the player, not
    // from the setting.
    g_StatReport = 1;
    Dispatch(testkit::WriteMobileStatusPacket(other));
    EXPECT_EQ(Journaled().size(), 2u);
    // The value is remembered even while reports are off, so turning them on later does not report
    // an old change.
    EXPECT_EQ(g_Player->statusValues[0], 110);
}

TEST_F(MobileStatusPacket, HitPointsReachTheTargetWindowsAndMarkers) {
    auto* bar = new CTargetStatusGump(kPet);
    bar->Link(nullptr);
    // Not linked like the windows around it: the handler has to find it through GetTargetReticle.
    auto* reticle = new CTargetReticle(kPet);
    auto* marker = new CTargetGump(pet);
    marker->Link(nullptr);
    // Set apart from the packet's 50 and 60, so that a write to the mobile would be noticed.
    pet->hitPoints = 7;
    pet->maxHitPoints = 8;
    MobileStatus s = Full(kPet, 0);
    s.name = std::string(40, 'n');
    Dispatch(testkit::WriteMobileStatusPacket(s));
    // The name field holds 30 bytes, one of which is left for the end of the string, so 29 of the
    // 40 letters arrive.
    EXPECT_EQ(bar->name, std::string(29, 'n'));
    EXPECT_EQ((std::pair(bar->hitPoints, bar->maxHitPoints)), (std::pair(50, 60)));
    EXPECT_EQ((std::pair(reticle->hitPoints, reticle->maxHitPoints)), (std::pair(50, 60)));
    EXPECT_EQ((std::pair(marker->hitPoints, marker->maxHitPoints)), (std::pair(50, 60)));
    // Version 0 leaves the mobile's own numbers; a full status sets them.
    EXPECT_EQ((std::pair(pet->hitPoints, pet->maxHitPoints)), (std::pair(7, 8)));
    Dispatch(testkit::WriteMobileStatusPacket(Full(kPet, 1)));
    EXPECT_EQ((std::tuple(pet->hitPoints, pet->maxHitPoints, pet->mana, pet->maxMana, pet->stamina,
                          pet->maxStamina)),
              (std::tuple(50, 60, 21, 22, 31, 32)));
    // A serial that names no object closes every marker.
    auto* playerMarker = new CTargetGump(g_Player);
    playerMarker->Link(nullptr);
    // This closes the pet's marker as well as the player's, so neither pointer may be used
    // afterwards.
    Dispatch(testkit::WriteMobileStatusPacket(Full(0x00000333, 0)));
    for (CGump* g = GetTopLevelGumps(); g; g = g->nextSibling) {
        EXPECT_FALSE(g->IsTargetGump());
    }
}

TEST_F(MobileStatusPacket, StatusAndShopWindowsTakeTheRecord) {
    auto* petBar = new CStatusGump(pet, true);
    petBar->Link(nullptr);
    auto* playerWindow = new CStatusGump(g_Player, false);
    playerWindow->Link(nullptr);
    auto* shop = new CShopGump(0, 0, pet, {});
    shop->Link(nullptr);
    MobileStatus s = Full(WorldFixture::kPlayerSerial, 3);
    s.nameChange = 1;
    Dispatch(testkit::WriteMobileStatusPacket(s));
    EXPECT_STREQ(playerWindow->status.name, "Mira");
    EXPECT_EQ(playerWindow->status.maxWeight, 390);
    EXPECT_TRUE(playerWindow->hasNameEdit);
    // The player's status must not leak into a bar that belongs to another mobile.
    EXPECT_EQ(petBar->status.strength, 0);
    EXPECT_FALSE(petBar->hasNameEdit);
    // The shop was opened on the pet, yet it takes its funds from the player's status.
    EXPECT_EQ(shop->playerFunds, 0x12345u);
    // The pet's status goes to its bar only; shops keep the player's money.
    Dispatch(testkit::WriteMobileStatusPacket(Full(kPet, 1)));
    EXPECT_EQ(petBar->status.strength, 100);
    EXPECT_EQ(shop->playerFunds, 0x12345u);
}

TEST_F(MobileStatusPacket, AStatusCutShortChangesNothing) {
    // Gives the record real contents first, so that clearing it would be caught as well as
    // overwriting it.
    Dispatch(testkit::WriteMobileStatusPacket(Full(WorldFixture::kPlayerSerial, 5)));
    const StatusRecord before = GetStatusRecord();
    pet->hitPoints = 3;
    auto* marker = new CTargetGump(pet);
    marker->Link(nullptr);
    const Bytes whole = testkit::WriteMobileStatusPacket(Full(kPet, 4));
    // Version 4 is 88 bytes long. The cuts fall before the length field, inside the name, just
    // before the version byte, among the stats, and one byte short of the end. From 42 on the hit
    // points are present, so the handler has to know that the packet is whole before it writes
    // anything.
    for (size_t size : {size_t{1}, size_t{20}, size_t{42}, size_t{60}, whole.size() - 1}) {
        SCOPED_TRACE(size);
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        // The length field is made to agree with the cut, so that it is the missing contents and
        // not a wrong length that is tested. All sizes are below 256, so the high byte is 0; a
        // one-byte packet has no length field to change.
        if (size >= 3) {
            cut[1] = 0;
            cut[2] = static_cast<uint8_t>(size);
        }
        Dispatch(cut);
        EXPECT_EQ(std::memcmp(&GetStatusRecord(), &before, sizeof before), 0);
        EXPECT_EQ(pet->hitPoints, 3);
        // 1 is the value a new marker starts with, not one copied from the pet.
        EXPECT_EQ(marker->hitPoints, 1);
    }
}

}  // namespace
