// Logging out from the world back to a clean front end, with and without the settings kept on
// the server.
#include <gtest/gtest.h>

#include "app/settings/server_config_files.h"
#include "frontend/logout.h"
#include "frontend/main_menu_gump.h"
#include "net/handlers/general_info/party_table.h"
#include "net/login/in_world.h"
#include "net/login/shard_entry.h"
#include "net/transport/connections.h"
#include "tests/frontend/front_end_fixture.h"
#include "tests/gump/core/test_gumps.h"

namespace {

using fronttest::FrontEndTest;

class LogoutTest : public FrontEndTest {
protected:
    void TearDown() override {
        CServerConfigFiles::Reset();
        FrontEndTest::TearDown();
    }
};

TEST_F(LogoutTest, LeavesNoWorldNoWindowAndNoConnection) {
    controltest::SentPackets sent;
    harness.SetInWorld(true);
    SetInGame(true);
    g_ShardName = "Velmaren";
    g_CharacterName = "Cora";
    auto shard = std::make_unique<CShardEntry>();
    shard->connection = GetCurrentConnection();
    AppendShardEntry(std::move(shard));
    new TestGump(10, 10, 50, 50);
    const uint32_t members[] = {0x100, 0x200};
    CPartyTable::SetMembers(members);
    CPartyTable::SetInvitation(0x300);
    LogoutToLoginScreen();
    EXPECT_EQ(CPartyTable::GetMemberCount(), 0);
    EXPECT_FALSE(CPartyTable::HasInvitation());
    EXPECT_EQ(InWorldFlag, 0);
    EXPECT_FALSE(IsInGame());
    EXPECT_TRUE(GetShardList().empty());
    EXPECT_FALSE(IsConnected());
    EXPECT_TRUE(g_ShardName.empty());
    EXPECT_TRUE(g_CharacterName.empty());
    ASSERT_NE(GetMainMenuGump(), nullptr);
    EXPECT_EQ(GetTopLevelGumps(), GetMainMenuGump());
    EXPECT_EQ(GetMainMenuGump()->nextSibling, nullptr);
}

TEST_F(LogoutTest, ServerKeptSettingsWithoutAConnectionGoStraightBack) {
    harness.SetInWorld(true);
    g_AccountName = "alice";
    CServerConfigFiles::SetUseServerFiles(true);
    LogoutToLoginScreen();
    EXPECT_NE(GetMainMenuGump(), nullptr);
    EXPECT_TRUE(g_AccountName.empty());
}

}  // namespace
