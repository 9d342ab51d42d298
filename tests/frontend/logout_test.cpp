// Logging out from the world back to a clean front end, with and without the settings kept on
// the server; nothing of the character played is left in the world.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "app/settings/server_config_files.h"
#include "app/shell/main_window.h"
#include "frontend/logout.h"
#include "frontend/main_menu_gump.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/lighting.h"
#include "gfx/world/seasons.h"
#include "net/handlers/general_info/party_table.h"
#include "net/login/in_world.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "net/transport/packet_dispatch.h"
#include "testkit/small_packet_writer.h"
#include "tests/frontend/front_end_fixture.h"
#include "tests/gump/core/test_gumps.h"
#include "world/actions/buff_repository.h"
#include "world/movement/walking.h"
#include "world/terrain/terrain_view.h"
#include "world/view/target_lists.h"

namespace {

using fronttest::FrontEndTest;

class LogoutTest : public FrontEndTest {
protected:
    // One test turns on the settings kept on the server; without this reset the choice would carry
    // over into the tests after it.
    void TearDown() override {
        CServerConfigFiles::Reset();
        FrontEndTest::TearDown();
    }
};

// Sets each thing to a value that differs from the one expected after the log-out, so that every
// check proves the log-out did the work.
TEST_F(LogoutTest, LeavesNoWorldNoWindowAndNoConnection) {
    controltest::SentPackets sent;
    harness.SetInWorld(true);
    SetInGame(true);
    g_ShardName = "Velmaren";
    g_CharacterName = "Cora";
    auto shard = std::make_unique<CShardEntry>();
    // The entry shares the current connection, so the log-out has both a shard list and a
    // connection to clear.
    shard->connection = GetCurrentConnection();
    AppendShardEntry(std::move(shard));
    // No pointer is kept because the window list owns the gump; the log-out has to delete it for
    // the last two checks to hold.
    new TestGump(10, 10, 50, 50);
    const uint32_t members[] = {0x100, 0x200};
    CPartyTable::SetMembers(members);
    CPartyTable::SetInvitation(0x300);
    SetPresentSuppressed(true);
    LogoutToLoginScreen();
    EXPECT_FALSE(IsPresentSuppressed()) << "the screen set-up is made again for the front end";
    EXPECT_EQ(CPartyTable::GetMemberCount(), 0);
    EXPECT_FALSE(CPartyTable::HasInvitation());
    EXPECT_EQ(InWorldFlag, 0);
    EXPECT_FALSE(IsInGame());
    EXPECT_TRUE(GetShardList().empty());
    EXPECT_FALSE(IsConnected());
    EXPECT_TRUE(g_ShardName.empty());
    EXPECT_TRUE(g_CharacterName.empty());
    ASSERT_NE(GetMainMenuGump(), nullptr);
    // The menu being first in the list and having no next sibling together mean that it is the
    // sole top-level window.
    EXPECT_EQ(GetTopLevelGumps(), GetMainMenuGump());
    EXPECT_EQ(GetMainMenuGump()->nextSibling, nullptr);
}

// With no connection there is no server to wait for, so the menu must be there as soon as the call
// returns, without further ticks.
TEST_F(LogoutTest, ServerKeptSettingsWithoutAConnectionGoStraightBack) {
    harness.SetInWorld(true);
    g_AccountName = "alice";
    CServerConfigFiles::SetUseServerFiles(true);
    LogoutToLoginScreen();
    EXPECT_NE(GetMainMenuGump(), nullptr);
    EXPECT_TRUE(g_AccountName.empty());
}

TEST_F(LogoutTest, NothingOfTheLastCharacterRemains) {
    // The season is global and the fixture's TearDown does not restore it, so the value found here
    // is put back at the end.
    const int32_t season = GetSeason();
    harness.SetInWorld(true);
    SetInGame(true);
    SetSeason(3);
    SetOverallLight(12);
    SetWorldLightLevel(5);
    // Both differ from the starting state of 0 and false; left as they are, they would carry over
    // into the next character's walking.
    GetWalkQueue().nextSequence = 9;
    GetWalkQueue().blocked = true;
    ChangeFacet(2);
    // The resting value of this field is -1, not 0, so a log-out that merely zeroed the view would
    // fail the check below.
    GetTerrainView().areaByte = 4;
    TargetLists::SetCurrentSerial(0x4455);
    CBuffRecord buff;
    buff.type = 1010;
    buff.titleCliloc = 1075655;
    CDataRepository::UpdateFromServer(buff, 0, 1);
    // Proves that the record went in; otherwise the empty list after the log-out would show
    // nothing.
    ASSERT_EQ(CDataRepository::Entries().size(), 1u);

    LogoutToLoginScreen();
    EXPECT_EQ(GetSeason(), 0);
    EXPECT_EQ(GetOverallLight(), 0);
    EXPECT_EQ(GetWorldLightLevel(), 0);
    EXPECT_EQ(GetWalkQueue().nextSequence, 0);
    EXPECT_FALSE(GetWalkQueue().blocked);
    // The facet is held in two places, the global and the terrain view, and both have to return to
    // 0.
    EXPECT_EQ(CurrentFacet, 0);
    EXPECT_EQ(GetTerrainView().facet, 0);
    EXPECT_EQ(GetTerrainView().areaByte, -1);
    EXPECT_EQ(TargetLists::GetCurrentSerial(), 0u);
    EXPECT_TRUE(CDataRepository::Entries().empty());
    SetSeason(season);
}

// A world shown full screen at its own resolution comes back full screen at the front end's
// 640x480 when the server confirms the log-out: the mode takes the new size only by a switch to
// a window and back, so without it the back buffer would stay at the world's size.
TEST_F(LogoutTest, AFullScreenWorldComesBackFullScreenAtTheFrontEndsSize) {
    // Takes a copy of the whole array, not just its text, so that the player's setting can be put
    // back byte for byte at the end.
    char resolution[sizeof g_FullScreenRes];
    std::memcpy(resolution, g_FullScreenRes, sizeof resolution);
    // Set before the switch to full screen, which takes the back buffer's 1024x768 from it.
    std::snprintf(g_FullScreenRes, sizeof g_FullScreenRes, "1024x768");
    harness.SetInWorld(true);
    SetInGame(true);
    SwitchToFullScreen();
    ASSERT_TRUE(IsFullScreen());
    ASSERT_EQ(GetBackBufferWidth(), 1024);
    ASSERT_EQ(GetBackBufferHeight(), 768);
    // Forgets the modes asked for on the way in, so that whatever is in the list afterwards was
    // asked for by the log-out.
    harness.display.modesAsked.clear();

    const std::vector<uint8_t> logoutOk = testkit::LogoutOkPacket();
    // The first byte of a packet is its id, which selects the handler; the log-out thus runs as it
    // would on the server's answer.
    FindPacketHandler(logoutOk[0])(logoutOk);
    ASSERT_NE(GetMainMenuGump(), nullptr);
    EXPECT_TRUE(IsFullScreen()) << "the player's choice of full screen stays";
    EXPECT_TRUE(harness.display.IsFullScreen());
    // Has to be an ASSERT: calling back() on an empty list below would be undefined.
    ASSERT_FALSE(harness.display.modesAsked.empty());
    EXPECT_EQ(harness.display.modesAsked.back(), (std::pair<int32_t, int32_t>{640, 480}));
    EXPECT_EQ(GetBackBufferWidth(), 640);
    EXPECT_EQ(GetBackBufferHeight(), 480);
    EXPECT_EQ(GetScreenWidth(), 640);
    EXPECT_EQ(GetScreenHeight(), 480);

    // Full screen is state of the whole program, so the window is brought back before the
    // resolution is restored and the next test starts.
    SwitchToWindowed();
    std::memcpy(g_FullScreenRes, resolution, sizeof resolution);
}

}  // namespace
