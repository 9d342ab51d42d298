// The server selection: the default row, the opening order, the pinger's figures, the choice
// and its side effects in order, the empty list, and the way back.
#include <gtest/gtest.h>

#include "frontend/main_menu_gump.h"
#include "frontend/server_list.h"
#include "frontend/server_select_gump.h"
#include "gump/controls/choice_gumps.h"
#include "gump/controls/input_control.h"
#include "net/login/server_pinger.h"
#include "net/transport/packet_builders.h"
#include "tests/frontend/front_end_fixture.h"

namespace {

using fronttest::FrontEndTest;

GameServerRow Row(uint16_t id, std::string name, int8_t zone, uint8_t distance) {
    GameServerRow row;
    row.id = id;
    row.name = std::move(name);
    row.timeZone = zone;
    row.timeZoneDistance = distance;
    return row;
}

class ServerSelectTest : public FrontEndTest {
protected:
    CServerSelectGump* Open(std::vector<GameServerRow> rows) {
        GetLoginState().servers = std::move(rows);
        ReplaceMainMenu();
        auto* selection = new CServerSelectGump();
        selection->Link(nullptr);
        return selection;
    }
    std::vector<int32_t> ListedIds(const CServerSelectGump* selection) {
        return {selection->list->ids, selection->list->ids + selection->list->count};
    }
};

struct DefaultCase {
    const char* name;
    int32_t lastServer;
    int32_t defaultId;
    const char* defaultName;
};

class ServerSelectDefaults : public ServerSelectTest,
                             public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(ServerSelectDefaults, TakeTheLastServerWhenItIsListedWithAName) {
    g_LastServerID = GetParam().lastServer;
    // Row 2 was sent without a name: the list keeps it with id 0 and no name.
    CServerSelectGump* selection =
        Open({Row(7, "Velmaren", 0, 2), Row(9, "Orrin", 0, 1), Row(0, "", 0, 0)});
    EXPECT_EQ(selection->defaultId, GetParam().defaultId);
    EXPECT_EQ(selection->defaultName, GetParam().defaultName);
    EXPECT_EQ(selection->defaultLabel->Text(), GetParam().defaultName);
}

INSTANTIATE_TEST_SUITE_P(Cases, ServerSelectDefaults,
                         ::testing::Values(DefaultCase{"listed", 9, 9, "Orrin"},
                                           DefaultCase{"gone", 44, 7, "Velmaren"},
                                           DefaultCase{"unnamed", 0, 7, "Velmaren"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerSelectTest, OpensNearestZoneFirstAndZoneFiftyLast) {
    CServerSelectGump* selection = Open(
        {Row(1, "Far", 50, 0), Row(2, "Mid", 3, 4), Row(3, "Near", -1, 1), Row(4, "Tie", 2, 1)});
    EXPECT_EQ(ListedIds(selection), (std::vector<int32_t>{3, 4, 2, 1}));
}

TEST(ServerRowFigures, FormatLatencyAndLoss) {
    EXPECT_EQ(FormatServerLatency(0, 0), "-");
    EXPECT_EQ(FormatServerLatency(3, 42), " 42ms");
    EXPECT_EQ(FormatServerLatency(1, 1234), "1234ms");
    EXPECT_EQ(FormatServerLoss(0, 0), "-");
    EXPECT_EQ(FormatServerLoss(4, 3), " 25%");
    EXPECT_EQ(FormatServerLoss(4, 4), "  0%");
    EXPECT_EQ(FormatServerLoss(4, 0), "-");
}

TEST_F(ServerSelectTest, RowsShowThePingersFiguresOnceItReports) {
    SetServerPingerPorts(0, 9);
    CreateServerPinger();
    CServerSelectGump* selection = Open({Row(7, "Velmaren", 0, 0)});
    GetServerPinger()->AddTarget(0x7F000001);
    EXPECT_FALSE(AreServerRowsDirty());
    EXPECT_STREQ(selection->list->secondTexts[0], "-");
    EXPECT_STREQ(selection->list->thirdTexts[0], "-");
    OnServerPingUpdate(0);
    EXPECT_TRUE(AreServerRowsDirty());
    harness.Frame();
    EXPECT_EQ(selection->list->count, 1);
    // The selection owns the pinger: it goes with the screen.
    delete selection;
    EXPECT_EQ(GetServerPinger(), nullptr);
    SetServerPingerPorts(CServerPinger::kPingPort, CServerPinger::kPingPort);
}

TEST_F(ServerSelectTest, ChoosingWritesTheSettingSendsTheChoiceAndStripsTheName) {
    controltest::SentPackets sent;
    CServerSelectGump* selection = Open({Row(7, "Velmaren  ", 0, 0), Row(9, "Orrin", 0, 1)});
    // No character chosen yet: the setting goes to the global file.
    g_CharacterName.clear();
    selection->SelectServer(7, {});
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    EXPECT_EQ(ReadConfigValue(ConfigKind::LastServerID), "7");
    EXPECT_EQ(g_LastServerID, 7);
    EXPECT_EQ(g_ShardName, "Velmaren");
    const std::vector<uint8_t> bytes = sent.Bytes();
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 3, bytes.end()),
              (std::vector<uint8_t>{0xA0, 0x00, 0x07}));
}

TEST_F(ServerSelectTest, EnterAndTheArrowChooseTheDefault) {
    controltest::SentPackets sent;
    g_LastServerID = 9;
    Open({Row(7, "Velmaren", 0, 0), Row(9, "Orrin", 0, 1)});
    harness.Click(615, 440);
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    EXPECT_TRUE(fronttest::Contains(sent.Bytes(), {0xA0, 0x00, 0x09}));

    CServerSelectGump* again = Open({Row(7, "Velmaren", 0, 0)});
    again->OnKey(13);
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    EXPECT_TRUE(fronttest::Contains(sent.Bytes(), {0xA0, 0x00, 0x07}));
}

TEST_F(ServerSelectTest, AnEmptyListSendsNothing) {
    controltest::SentPackets sent;
    CServerSelectGump* selection = Open({});
    EXPECT_EQ(selection->defaultId, -1);
    selection->OnKey(13);
    OnServerSelectAccept(selection);
    OnServerSelectDefaultButton(selection);
    EXPECT_EQ(GetServerSelectGump(), selection);
    EXPECT_TRUE(sent.Bytes().empty());
}

TEST_F(ServerSelectTest, WhereTheArrowsOverlapTheAcceptArrowTakesTheClick) {
    controltest::SentPackets sent;
    CServerSelectGump* selection = Open({Row(7, "Velmaren", 0, 0)});
    // The back arrow made as wide as art of 30 pixels: it reaches over the accept arrow.
    selection->back->width = 30;
    selection->back->pixelHitTest = 0;
    harness.Click(612, 440);
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    EXPECT_TRUE(fronttest::Contains(sent.Bytes(), {0xA0, 0x00, 0x07}));
}

TEST_F(ServerSelectTest, TheBackArrowShowsAFreshMainMenu) {
    Open({Row(7, "Velmaren", 0, 0)});
    CMainMenuGump* old = GetMainMenuGump();
    harness.Click(590, 440);
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    ASSERT_NE(GetMainMenuGump(), nullptr);
    EXPECT_NE(GetMainMenuGump(), old);
}

}  // namespace
