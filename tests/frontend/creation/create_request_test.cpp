// The create request as the pages send it, byte for byte: a ready-made profession for a human
// man with a random town, and the advanced mode for an elf woman with a town picked on the map
// (a woman's request carries 0 for the facial hair and its hue). Every hue goes out as the
// picked hue + 1, once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/settings/char_data.h"
#include "app/settings/game_state.h"
#include "frontend/creation/char_creation_gump.h"
#include "frontend/creation/profession_gump.h"
#include "frontend/creation/profession_widgets.h"
#include "frontend/login_screens.h"
#include "gump/controls/input_control.h"
#include "net/login/login_state.h"
#include "net/transport/connections.h"
#include "testkit/byte_writer.h"
#include "tests/frontend/creation/creation_fixture.h"
#include "windows/world/maps/map_gump.h"

namespace {

using testkit::ByteWriter;

// Walks the creation pages up to an accept, records what is sent and compares the request with
// bytes built by hand. Request cuts the packet from the end of the recorded stream, and Tail drops
// its first 70 bytes so the remaining 34 can be compared in one go. SetUp supplies two start
// locations, against which the chosen town's index is turned into a location byte. Accepting
// writes global slot and hue data, which TearDown puts back. The last test calls that town lookup
// directly, without pages.
class CreateRequestTest : public creationtest::CreationTest {
protected:
    void SetUp() override {
        CreationTest::SetUp();
        // Added after the base SetUp. The values 7 and 3 differ from their positions 0 and 1, so a
        // request that carried the position would fail the comparison.
        GetLoginState().locations = {{"Velmaren: The Square", 7}, {"Velmaren: The Tower", 3}};
    }
    void TearDown() override {
        // Accepting a character changes the current slot and that slot's hues, both globals that
        // would otherwise reach later tests.
        g_CurrentCharacterSlot = savedSlot;
        g_CharDataHues = DefaultCharDataHues();
        CreationTest::TearDown();
    }
    // A null profession is a valid search: it finds the advanced button, which carries none.
    CProfessionButtonGump* Button(const CProfessionGump* page, const Profession* p) {
        for (CProfessionButtonGump* b : page->buttons)
            if (b->profession == p)
                return b;
        ADD_FAILURE() << "no such button";
        return nullptr;
    }
    // The last 104 bytes sent: the create request.
    static std::vector<uint8_t> Request(const controltest::SentPackets& sent) {
        const std::vector<uint8_t> bytes = sent.Bytes();
        // A non-fatal check, because a function that returns a value cannot use ASSERT. The empty
        // result then stops the caller at its own size check.
        EXPECT_GE(bytes.size(), 104u);
        if (bytes.size() < 104)
            return {};
        return {bytes.end() - 104, bytes.end()};
    }
    // The fields after the name and the client block.
    static std::vector<uint8_t> Tail(const std::vector<uint8_t>& request) {
        // Needs at least 70 bytes, so callers assert the size of 104 first.
        return {request.begin() + 70, request.end()};
    }
    // Read when the fixture is constructed, before SetUp and the test body can change the slot.
    int32_t savedSlot = g_CurrentCharacterSlot;
};

TEST_F(CreateRequestTest, AReadyMadeProfessionForAManGoesOutWithARandomTown) {
    controltest::SentPackets sent;
    CreateCharacterSelection();
    // Fills slot 0, so the new character must take slot 1, both in the request and in the login
    // state.
    AddCharacterToSelection("Ava", 0);
    CProfessionGump* page = static_cast<CProfessionGump*>(OpenProfessionPage());
    ClickOn(Button(page, FindProfession("bard")));
    CCharCreationGump* look = GetCharCreationGump();
    ASSERT_NE(look, nullptr);
    // The trailing spaces must not reach the wire: below, byte 14, right after the four letters,
    // is 0.
    look->nameField->SetText("Bram  ");
    look->shirtHue = 410;
    look->trousersHue = 420;
    look->facialRow = 4;
    look->facialId = 8257;
    // Seeds, draws the town as the page is expected to, then seeds again so that the page's own
    // draw gives the same number. This holds only while the accept makes no other rand call before
    // it picks the town.
    srand(11);
    const int32_t town = rand() % 9;
    srand(11);
    harness.Click(615, 440);

    const std::vector<uint8_t> request = Request(sent);
    ASSERT_EQ(request.size(), 104u);
    EXPECT_EQ(request[0], 0x00);
    EXPECT_EQ(std::vector<uint8_t>(request.begin() + 10, request.begin() + 14),
              (std::vector<uint8_t>{'B', 'r', 'a', 'm'}));
    EXPECT_EQ(request[14], 0);
    EXPECT_EQ(request[40 + 14], 3) << "the profession in the client block";
    // Just two locations exist, so towns 0 and 1 map to 7 and 3, and a draw of 2 to 8 goes out as
    // 255.
    const uint8_t location = town == 0 ? 7 : town == 1 ? 3 : 255;
    // In order: gender and race, three stats, three pairs of skill and value, skin hue, hair id
    // and hue, facial id and hue, a zero byte, location, slot, local address, shirt and trousers
    // hues. Words go high byte first, so skin 1001 + 1 = 1002 is sent as 03 EA. Item ids go out
    // unchanged; only hues gain 1.
    const std::vector<uint8_t> expected = ByteWriter()
                                              .U8(0x00)  // human man
                                              .U8(25)
                                              .U8(25)
                                              .U8(30)
                                              .U8(29)
                                              .U8(50)
                                              .U8(22)
                                              .U8(30)
                                              .U8(9)
                                              .U8(20)
                                              .U16BE(1001 + 1)
                                              .U16BE(8251)
                                              .U16BE(1101 + 1)
                                              .U16BE(8257)
                                              .U16BE(1101 + 1)
                                              .U8(0)
                                              .U8(location)
                                              .U32BE(1)  // the lowest free slot key
                                              .U32BE(GetLocalIPv4())
                                              .U16BE(410 + 1)
                                              .U16BE(420 + 1)
                                              .Take();
    EXPECT_EQ(Tail(request), expected);
    EXPECT_EQ(g_CharacterName, "Bram");
    EXPECT_EQ(g_CurrentCharacterSlot, 1);
    EXPECT_EQ(GetLoginState().slots[1].name, "Bram");
    // Accepting also gives the new slot its speech and emote hues.
    EXPECT_EQ(g_CharDataHues.speech[1], 52);
    EXPECT_EQ(g_CharDataHues.emote[1], 549);
    EXPECT_EQ(AnyBoxText(), "Creating character... ");
    // The map gump exists in this mode too, but the request goes out without the player seeing it.
    ASSERT_NE(GetMapGump(), nullptr);
    EXPECT_FALSE(GetMapGump()->visible) << "the map is never shown";
}

TEST_F(CreateRequestTest, TheAdvancedModeForAnElfWomanGoesOutWithTheTownOfTheMap) {
    // Without bit 8 the accept arrow stays disabled for an elf, and the click on it would send
    // nothing.
    SetLoginFlags(1u << 8);
    controltest::SentPackets sent;
    CProfessionGump* page = static_cast<CProfessionGump*>(OpenProfessionPage());
    ClickOn(Button(page, nullptr));
    // Picks list entries 4, 5 and 6 for slots 0, 1 and 2; the same numbers appear as skill bytes
    // in the request.
    for (int32_t slot = 0; slot < 3; ++slot)
        ChooseSkill(page, slot, slot + 4);
    page->statSliders[1]->value = 5;  // stored as 10
    // The slider was written directly, so its value has to be stored by hand before the accept.
    page->StoreChoices();
    harness.Click(615, 440);
    CCharCreationGump* look = GetCharCreationGump();
    ASSERT_NE(look, nullptr);
    ClickOn(look->otherMarks[1]);
    ClickOn(look->otherMarks[3]);
    look->nameField->SetText("Cora");
    look->shirtHue = 2;
    // Hue 0 is still a picked hue and goes out as 1, unlike the woman's facial hue, which is sent
    // as a plain 0.
    look->trousersHue = 0;
    // In the advanced mode this accept only brings up the map. Nothing may be sent until the map
    // is accepted, which the empty byte check below confirms.
    harness.Click(615, 440);
    CMapGump* map = GetMapGump();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->visible);
    EXPECT_EQ(map->selected, 0) << "an elf starts on the first town";
    EXPECT_TRUE(sent.Bytes().empty());
    // Pick the second town by its name, then accept.
    const StartTown& tarnholt = StartTowns()[1];
    int32_t sx = 0, sy = 0;
    map->GetScreenPosition(sx, sy);
    harness.Click(sx + tarnholt.labelX + 2, sy + tarnholt.labelY + 2);
    // Moves the clock on so that the pick and the press on the accept button count as separate
    // clicks, as a double click on the map would itself accept.
    harness.Tick(1000);
    EXPECT_EQ(map->selected, 1);
    ClickOn(map->acceptButton);

    const std::vector<uint8_t> request = Request(sent);
    ASSERT_EQ(request.size(), 104u);
    EXPECT_EQ(request[40 + 14], 0) << "no profession";
    // Same layout as for the man. The slot is 0 because no character was added to the selection
    // here, and the location is 3 because town 1 takes the second entry of the list.
    const std::vector<uint8_t> expected = ByteWriter()
                                              .U8(0x03)  // elf woman
                                              .U8(60)
                                              .U8(10)
                                              .U8(10)
                                              .U8(4)
                                              .U8(50)
                                              .U8(5)
                                              .U8(50)
                                              .U8(6)
                                              .U8(0)
                                              .U16BE(904 + 1)
                                              .U16BE(12225)
                                              .U16BE(51 + 1)
                                              .U16BE(0)
                                              .U16BE(0)
                                              .U8(0)
                                              .U8(3)  // the second location's index
                                              .U32BE(0)
                                              .U32BE(GetLocalIPv4())
                                              .U16BE(2 + 1)
                                              .U16BE(0 + 1)
                                              .Take();
    EXPECT_EQ(Tail(request), expected);
}

TEST_F(CreateRequestTest, ATownPastTheServersLocationsGoesOutAs255) {
    GetLoginState().locations.clear();
    EXPECT_EQ(StartLocationForIndex(0), 255);
    GetLoginState().locations = {{"A: a", 7}, {"B: b", 3}};
    // A negative index counts as the first town, so -4 gives 7.
    EXPECT_EQ(StartLocationForIndex(-4), 7);
    EXPECT_EQ(StartLocationForIndex(1), 3);
    // Two locations make index 2 the first one past the end; with an empty list even index 0 gives
    // 255.
    EXPECT_EQ(StartLocationForIndex(2), 255);
    EXPECT_EQ(StartLocationForIndex(8), 255);
}

}  // namespace
