// The server selection: the default row, the opening order, the pinger's figures, the choice
// and its side effects in order, the empty list, the lists that cannot be used, and the way
// back. The rows arrive in the login server's list (0xA8), through its handler.
#include <gtest/gtest.h>

#include <ostream>

#include "app/shell/main_loop.h"
#include "frontend/login_screens.h"
#include "frontend/main_menu_gump.h"
#include "frontend/server_list.h"
#include "frontend/server_select_gump.h"
#include "gump/controls/choice_gumps.h"
#include "gump/controls/input_control.h"
#include "net/login/login_flow.h"
#include "net/login/server_pinger.h"
#include "net/transport/packet_builders.h"
#include "testkit/login_packet_writer.h"
#include "tests/frontend/front_end_fixture.h"

namespace {

using fronttest::FrontEndTest;

using testkit::ServerRowSpec;

// A row in time zone `zone`; with the survey's bias of 0 hours its distance is |zone|.
ServerRowSpec Row(uint16_t id, std::string name, int8_t zone) {
    // The third field is 0 in every row these tests send; only the id, the name and the zone vary.
    return {id, std::move(name), 0, zone};
}

class ServerSelectTest : public FrontEndTest {
protected:
    // The pinger already exists when a list has just been opened, so its ports are replaced here,
    // before any test opens one.
    void SetUp() override {
        FrontEndTest::SetUp();
        SetServerPingerPorts(0, 9);
    }
    // The ports outlive the fixture, so they go back to kPingPort for later tests. The base is
    // torn down last, in the reverse order of SetUp.
    void TearDown() override {
        DeleteServerSelection();
        DestroyServerPinger();
        SetServerPingerPorts(CServerPinger::kPingPort, CServerPinger::kPingPort);
        FrontEndTest::TearDown();
    }
    // The main menu, then the login server's list with these rows: the screen it opened.
    CServerSelectGump* Open(const std::vector<ServerRowSpec>& rows, int count = -1) {
        // The menu has to stand first: a list that is refused shows its message box with the main
        // menu as the opener.
        ReplaceMainMenu();
        // A count other than -1 is announced in place of the real number of rows, as in the case
        // of one row counted as 2.
        HandleServerListPacket(testkit::ServerListPacket(3, rows, count));
        // Null when the handler refused the list, so callers check the result before using it.
        return GetServerSelectGump();
    }
    // The two pointers select the vector's range constructor, so this is a copy of the ids in the
    // order shown.
    std::vector<int32_t> ListedIds(const CServerSelectGump* selection) {
        return {selection->list->ids, selection->list->ids + selection->list->count};
    }
};

// lastServer is the remembered id before the list opens; the other two are the default expected on
// the screen.
struct DefaultCase {
    const char* name;
    int32_t lastServer;
    int32_t defaultId;
    const char* defaultName;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const DefaultCase& c, std::ostream* os) {
    *os << c.name;
}

class ServerSelectDefaults : public ServerSelectTest,
                             public ::testing::WithParamInterface<DefaultCase> {};

TEST_P(ServerSelectDefaults, TakeTheLastServerWhenItIsListedWithAName) {
    // Set before Open, because the screen has its default as soon as it is open.
    g_LastServerID = GetParam().lastServer;
    // Row 1 was sent without a name: it is listed by its id, never as the default.
    CServerSelectGump* selection = Open({Row(5, "", 0), Row(7, "Velmaren", 2), Row(9, "Orrin", 1)});
    ASSERT_NE(selection, nullptr);
    // The login state keeps the rows in the order sent, with the empty name left as it came.
    EXPECT_EQ(GetLoginState().servers[0].id, 5);
    EXPECT_TRUE(GetLoginState().servers[0].name.empty());
    EXPECT_EQ(selection->defaultId, GetParam().defaultId);
    EXPECT_EQ(selection->defaultName, GetParam().defaultName);
    EXPECT_EQ(selection->defaultLabel->Text(), GetParam().defaultName);
}

// Ids 44 (not listed) and 5 (no name) both fall back to 7, the first named row as sent, although 9
// is nearer (distance 1 against 2). The name ends up in the test's name, so it may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ServerSelectDefaults,
                         ::testing::Values(DefaultCase{"listed", 9, 9, "Orrin"},
                                           DefaultCase{"gone", 44, 7, "Velmaren"},
                                           DefaultCase{"unnamed", 5, 7, "Velmaren"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerSelectTest, OpensNearestZoneFirstAndZoneFiftyLast) {
    CServerSelectGump* selection =
        Open({Row(1, "Far", 50), Row(2, "Mid", 3), Row(3, "Near", -1), Row(4, "Tie", 1)});
    ASSERT_NE(selection, nullptr);
    // Ids 3 and 4 are both at distance 1 and keep the order they were sent in; id 2 follows at 3,
    // then zone 50.
    EXPECT_EQ(ListedIds(selection), (std::vector<int32_t>{3, 4, 2, 1}));
}

// The number is padded to three places and a longer one is not cut. Loss takes sent, then
// received: 4 and 3 give (4 - 3) / 4 = 25%. With nothing received it is a dash, not 100%.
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
    CServerSelectGump* selection = Open({Row(7, "Velmaren", 0)});
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(GetServerPinger(), nullptr);
    EXPECT_FALSE(AreServerRowsDirty());
    EXPECT_STREQ(selection->list->secondTexts[0], "-");
    EXPECT_STREQ(selection->list->thirdTexts[0], "-");
    // The report marks the rows dirty; the frame below runs with that mark set and must still
    // leave one row in the list.
    OnServerPingUpdate(0);
    EXPECT_TRUE(AreServerRowsDirty());
    harness.Frame();
    EXPECT_EQ(selection->list->count, 1);
    // The selection owns the pinger: it goes with the screen.
    delete selection;
    // TearDown still calls both of its deletions after this, so they must cope with nothing being
    // left.
    EXPECT_EQ(GetServerPinger(), nullptr);
}

TEST_F(ServerSelectTest, ChoosingWritesTheSettingSendsTheChoiceAndStripsTheName) {
    controltest::SentPackets sent;
    CServerSelectGump* selection = Open({Row(7, "Velmaren  ", 0), Row(9, "Orrin", 1)});
    ASSERT_NE(selection, nullptr);
    // No character chosen yet: the setting goes to the global file.
    g_CharacterName.clear();
    selection->SelectServer(7, {});
    // The choice closed the screen, so selection must not be used from here on; the checks below
    // read globals and the sent bytes.
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    EXPECT_EQ(ReadConfigValue(ConfigKind::LastServerID), "7");
    EXPECT_EQ(g_LastServerID, 7);
    // The name was sent with two trailing spaces, which are dropped before it is stored.
    EXPECT_EQ(g_ShardName, "Velmaren");
    const std::vector<uint8_t> bytes = sent.Bytes();
    // Fewer than three bytes would put end() - 3 before the start of the vector.
    ASSERT_GE(bytes.size(), 3u);
    // Only the tail is compared, since capture began before the list was opened. The id follows
    // 0xA0 high byte first: 7 is 00 07.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 3, bytes.end()),
              (std::vector<uint8_t>{0xA0, 0x00, 0x07}));
}

TEST_F(ServerSelectTest, EnterAndTheArrowChooseTheDefault) {
    controltest::SentPackets sent;
    g_LastServerID = 9;
    // Id 9 is remembered and listed, so it is the default although 7 comes first.
    Open({Row(7, "Velmaren", 0), Row(9, "Orrin", 1)});
    harness.Click(615, 440);
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    EXPECT_TRUE(fronttest::Contains(sent.Bytes(), {0xA0, 0x00, 0x09}));

    // Id 9 is no longer listed, so the default falls back to 7. The capture still holds the first
    // choice, but the two differ in their last byte.
    ASSERT_NE(Open({Row(7, "Velmaren", 0)}), nullptr);
    HandleGameKey(13);
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    EXPECT_TRUE(fronttest::Contains(sent.Bytes(), {0xA0, 0x00, 0x07}));
}

TEST_F(ServerSelectTest, ANamelessFirstRowIsNotChosenByEnter) {
    controltest::SentPackets sent;
    g_LastServerID = 0;
    // The nameless row comes first and ties at distance 0, yet Enter must pass over it to id 9.
    ASSERT_NE(Open({Row(7, "", 0), Row(9, "Orrin", 0)}), nullptr);
    HandleGameKey(13);
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    EXPECT_TRUE(fronttest::Contains(sent.Bytes(), {0xA0, 0x00, 0x09}));
    EXPECT_FALSE(fronttest::Contains(sent.Bytes(), {0xA0, 0x00, 0x00}));
}

TEST_F(ServerSelectTest, AListThatCannotBeUsedSaysSoOverTheMainMenu) {
    struct Case {
        const char* name;
        std::vector<ServerRowSpec> rows;
        int count;
    } cases[] = {
        {"128 rows", std::vector<ServerRowSpec>(128, Row(7, "Velmaren", 0)), -1},
        {"fewer rows than counted", {Row(7, "Velmaren", 0)}, 2},
    };
    for (const Case& c : cases) {
        // A box is already open when the list arrives, so the error text has to take its place.
        ShowLoginBox("Verifying Account...", nullptr, false);
        EXPECT_EQ(Open(c.rows, c.count), nullptr) << c.name;
        EXPECT_EQ(BoxText(),
                  "The server list could not be read.  Please try again in a few "
                  "moments.")
            << c.name;
        ASSERT_NE(GetFrontEndMessageBox(), nullptr);
        EXPECT_EQ(GetFrontEndMessageBox()->GetOpener(), GetMainMenuGump()) << c.name;
        // Closed here so that the next case starts without this one's message.
        DeleteFrontEndMessageBox();
    }
}

TEST_F(ServerSelectTest, AnEmptyListSendsNothing) {
    controltest::SentPackets sent;
    // The handler never opens the screen for an empty list; the screen itself sends nothing.
    GetLoginState().servers.clear();
    ReplaceMainMenu();
    // Built directly, since the packet handler would not get this far with no rows.
    auto* selection = new CServerSelectGump();
    selection->Link(nullptr);
    EXPECT_EQ(selection->defaultId, -1);
    // Enter, the accept arrow and the default button are tried in turn. Each must leave the screen
    // open, as the next one uses the same pointer.
    selection->OnKey(13);
    OnServerSelectAccept(selection);
    OnServerSelectDefaultButton(selection);
    EXPECT_EQ(GetServerSelectGump(), selection);
    EXPECT_TRUE(sent.Bytes().empty());
}

TEST_F(ServerSelectTest, WhereTheArrowsOverlapTheAcceptArrowTakesTheClick) {
    controltest::SentPackets sent;
    CServerSelectGump* selection = Open({Row(7, "Velmaren", 0)});
    // The back arrow made as wide as art of 30 pixels: it reaches over the accept arrow.
    selection->back->width = 30;
    // With the pixel test off the whole widened rectangle takes hits, not just the art's own
    // pixels.
    selection->back->pixelHitTest = 0;
    harness.Click(612, 440);
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    // Either arrow closes the screen, so it is the sent choice that shows which one took the
    // click.
    EXPECT_TRUE(fronttest::Contains(sent.Bytes(), {0xA0, 0x00, 0x07}));
}

TEST_F(ServerSelectTest, TheBackArrowShowsAFreshMainMenu) {
    Open({Row(7, "Velmaren", 0)});
    // Kept only to compare addresses; the old menu may be gone after the click.
    CMainMenuGump* old = GetMainMenuGump();
    harness.Click(590, 440);
    EXPECT_EQ(GetServerSelectGump(), nullptr);
    ASSERT_NE(GetMainMenuGump(), nullptr);
    EXPECT_NE(GetMainMenuGump(), old);
}

}  // namespace
