/*
 * Checks the tables that map weapon graphics to a primary and a secondary ability, and the state
 * built on them: the abilities of the worn weapon and the one armed by the player. The table tests
 * need no world. The others put weapons on the player through the real worn-item packet handler,
 * call RefreshWeaponAbilities to derive the current weapon again, and read the selection's packets
 * from a captured sender.
 */
#include "world/actions/weapon_abilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/transport/packet_dispatch.h"
#include "testkit/world_fixture.h"
#include "testkit/world_packet_writer.h"
#include "world/objects/player_mobile.h"
#include "world/objects/world_packets.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Each run of graphics is probed at its edges, where an off-by-one would show: 3906 still gives
// the fallback pair 5 and 11, 3907 gives 1 and 5, and 11574 falls back again right after 11573.
TEST(WeaponAbilityTables, GraphicsFindTheirAbilitiesAtTheEndsOfTheirRuns) {
    struct Case {
        uint16_t graphic;
        int32_t primary;
        int32_t secondary;
    };
    const Case cases[] = {
        {0, 5, 11},     // bare hands
        {3906, 5, 11},  // just before a run
        {3907, 1, 5},    {3908, 1, 5},    {3936, 1, 3},   {3939, 1, 11},  {5108, 4, 5},
        {5111, 8, 5},    {5184, 2, 12},   {5187, 7, 12},  {9918, 11, 8},  {10159, 16, 23},
        {11550, 25, 28}, {11573, 17, 24}, {11574, 5, 11}, {65535, 5, 11},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPrimaryAbilityOf(c.graphic), c.primary) << c.graphic;
        EXPECT_EQ(GetSecondaryAbilityOf(c.graphic), c.secondary) << c.graphic;
    }
}

TEST(WeaponAbilityTables, NamesAndIdsHaveAnInvalidEntryOutsideTheRange) {
    EXPECT_STREQ(GetAbilityName(5), "Disarm");
    EXPECT_STREQ(GetAbilityName(29), "Force of Nature");
    EXPECT_STREQ(GetAbilityName(11), "Paralyzing Blow");
    // Valid ability numbers run from 1 to 29, so both neighbours and a negative number are tried.
    // The invalid entry shares its icon 20992 with ability 1, so an icon alone does not tell
    // whether a number was valid.
    for (int32_t n : {0, 30, -1}) {
        EXPECT_STREQ(GetAbilityName(n), "Invalid");
        EXPECT_EQ(GetAbilityClilocId(n), 1028838u);
        EXPECT_EQ(GetAbilityIconId(n), 20992);
    }
    EXPECT_EQ(GetAbilityClilocId(29), 1028866u);
    EXPECT_EQ(GetAbilityIconId(1), 20992);
    EXPECT_EQ(GetAbilityListClilocId(2), 1061694u);
    // The caller's array receives the weapon graphics and the return value says how many were
    // filled in, so with 3 weapons index 2 is the last one to read.
    std::array<uint16_t, 14> weapons{};
    EXPECT_EQ(GetAbilityWeapons(10, weapons), 3);
    EXPECT_EQ(weapons[2], 9933);
    EXPECT_EQ(GetAbilityWeapons(1, weapons), 11);
    EXPECT_EQ(GetAbilityWeapons(0, weapons), 0);
}

class WeaponAbilities : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWeaponAbilities();
        SetWorldPacketSender(
            [this](std::span<const uint8_t> p) { sent.emplace_back(p.begin(), p.end()); });
    }
    void TearDown() override {
        SetWorldPacketSender(nullptr);
        ResetWeaponAbilities();
    }
    // Goes through the handler registered for 0x2E instead of setting fields, so the item is
    // created and equipped as it would be from the server.
    void Wear(uint32_t serial, uint16_t graphic, uint8_t layer) {
        FindPacketHandler(0x2E)(testkit::WornItemPacket(serial, graphic, 0, layer,
                                                        testkit::WorldFixture::kPlayerSerial, 0));
    }

    testkit::WorldFixture world;
    std::vector<Bytes> sent;
};

TEST_F(WeaponAbilities, TheOneHandedLayerWinsOverTheTwoHandedOne) {
    RefreshWeaponAbilities();
    EXPECT_EQ(GetPrimaryAbility(), 5);
    EXPECT_EQ(GetSecondaryAbilityIconId(), 20991 + 11);
    // Layer 2 is the two-handed one and layer 1, used below, the one-handed one. Both weapons stay
    // worn in the end, so 3907 winning shows the priority and not a replacement.
    Wear(0x40000001, 5116, 2);
    RefreshWeaponAbilities();
    EXPECT_EQ(GetCurrentWeaponGraphic(), 5116);
    EXPECT_EQ(GetPrimaryAbility(), 10);
    Wear(0x40000002, 3907, 1);
    RefreshWeaponAbilities();
    EXPECT_EQ(GetCurrentWeaponGraphic(), 3907);
    // Icon ids are 20991 plus the ability number; graphic 3907 has primary ability 1, hence 20992.
    EXPECT_EQ(GetPrimaryAbilityIconId(), 20992);
}

TEST_F(WeaponAbilities, SelectingTwiceDisarmsAndClearingSendsNothing) {
    SelectAbility(7);
    EXPECT_EQ(GetArmedAbility(), 7);
    SelectAbility(7);
    EXPECT_EQ(GetArmedAbility(), 0);
    // Neither 0 nor 30 is a valid choice and neither sends anything. Together with the silent
    // ClearAbility this leaves three packets: 7, the 0 that disarms it, and 3.
    SelectAbility(0);
    SelectAbility(30);
    SelectAbility(3);
    ClearAbility();
    EXPECT_EQ(GetArmedAbility(), 0);
    ASSERT_EQ(sent.size(), 3u);
    // 0xD7, length, player serial, sub-command 25, argument type 0 with n, end byte.
    const Bytes head{0xD7, 0x00, 0x0F, 0x00, 0x00, 0x01, 0x00, 0x00, 0x19};
    EXPECT_EQ(sent[0], (Bytes{0xD7, 0x00, 0x0F, 0x00, 0x00, 0x01, 0x00, 0x00, 0x19, 0x00, 0x00,
                              0x00, 0x00, 0x07, 0x0A}));
    EXPECT_EQ(sent[1].back(), 0x0A);
    // The number fills bytes 10 to 13 with the high byte first, so index 13 holds its low byte and
    // index 14 the end byte 0x0A.
    EXPECT_EQ(sent[1][13], 0x00) << "the second choice sends 0";
    EXPECT_EQ(Bytes(sent[2].begin(), sent[2].begin() + 9), head);
    EXPECT_EQ(sent[2][13], 0x03);
}

TEST_F(WeaponAbilities, TheDefaultSenderArmsWithoutAConnection) {
    SetWorldPacketSender(nullptr);
    SelectAbility(2);
    EXPECT_EQ(GetArmedAbility(), 2);
}

}  // namespace
