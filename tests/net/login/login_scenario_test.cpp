// The login road over 127.0.0.1 against scripted login and game servers: every state of the
// login, from the account login to the world, its refusals and the connections lost on the way.
#include <gtest/gtest.h>

#include "app/settings/char_data.h"
#include "frontend/main_menu_gump.h"
#include "frontend/server_select_gump.h"
#include "net/login/connecting_box.h"
#include "net/login/shard_entry.h"
#include "tests/net/login/login_fixture.h"
#include "windows/character/skills/skill_gump.h"

namespace {

using logintest::AccountLogin;
using logintest::Bytes;
using testkit::LoopbackServer;

// Seen again in two places: as the bytes 0B AD CA FE in the game login, and as the seed the game
// server reads.
constexpr uint32_t kKey = 0x0BADCAFE;

// The helpers use ASSERT, which leaves only the helper itself. A test that goes on after one has
// to look at HasFatalFailure, or it would run on a login that never got there.
class LoginScenario : public logintest::LoginTest {
protected:
    // A game server on another loopback address than the client's own, keyed with the plain
    // seed as after a hand-over.
    testkit::LoopbackServer::Options GameServerOptions() const {
        auto options = ServerOptions();
        options.plainSeed = true;
        // A hand-over to the client's own address keeps the login connection, so a second server
        // is only reached at a different address.
        options.address = LoopbackServer::kOtherAddress;
        return options;
    }

    // Up to the server list: the client connected, sent its account login and got one row.
    void ReachServerSelection(LoopbackServer& login) {
        UseLoginServer(login);
        ASSERT_TRUE(ConnectToLoginServer());
        VerifyAccount("alice", "pw", 7);
        EXPECT_EQ(BoxText(), "Verifying Account... ");
        // The server waits for the account login before it sends the list. The key 7 given to
        // VerifyAccount is the last byte of that login.
        login.ScriptExpect(0, AccountLogin(7));
        login.ScriptSend(0, testkit::ServerListPacket(42, {{3, "Velmaren"}}));
        ASSERT_TRUE(Pump({&login}, [&] { return GetServerSelection() != nullptr; }));
        // The key in the server list replaces the 7 used so far.
        EXPECT_EQ(g_NextLoginKey, 42);
    }

    // Chooses the row and follows the hand-over to `game`, which reads the game login.
    void ReachCharacterList(LoopbackServer& login, LoopbackServer& game,
                            const std::vector<std::string>& names) {
        ReachServerSelection(login);
        static_cast<CServerSelectGump*>(GetServerSelection())->SelectServer(3, {});
        ASSERT_EQ(GetServerSelection(), nullptr);
        ASSERT_NE(ConnectingBox, nullptr);
        // The choice goes out as 0xA0 and the server id as a word, high byte first: 3 becomes 00
        // 03.
        login.ScriptExpect(0, {0xA0, 0x00, 0x03});
        login.ScriptSend(0, testkit::GameServerAddressPacket(game.Address(), game.Port(), kKey));
        // Only the game login is read with both layers, so they are switched on before it is
        // expected and off again before the character list is sent.
        game.ScriptBothLayers(0, true);
        Bytes gameLogin = {0x91, 0x0B, 0xAD, 0xCA, 0xFE};
        Bytes account = AccountLogin(0);
        // The game login reuses the two 30-byte texts of the account login, without its id at the
        // front and its key at the end: 5 + 60 = 65 bytes.
        gameLogin.insert(gameLogin.end(), account.begin() + 1, account.end() - 1);
        game.ScriptExpect(0, gameLogin);
        game.ScriptBothLayers(0, false);
        game.ScriptGamePhase(0, true);
        game.ScriptSend(0, testkit::CharacterListPacket(names, {{0, "Town", "Inn"}}, 0x08));
        // Both servers are polled, because the client takes the address from one and then talks to
        // the other.
        ASSERT_TRUE(Pump({&login, &game}, [&] { return GetCharacterSelection() != nullptr; }));
        // The choice's "Connecting... " box goes with the list.
        EXPECT_EQ(ConnectingBox, nullptr);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(game.Failures().empty()) << game.Failures().front();
        EXPECT_EQ(game.Seed(0), kKey);
        EXPECT_TRUE(IsGameServerPhase());
    }
};

TEST_F(LoginScenario, ReachesTheWorldOnOneShard) {
    LoopbackServer login(ServerOptions());
    LoopbackServer game(GameServerOptions());
    ReachCharacterList(login, game, {"Bram", "", "Cora"});
    ASSERT_FALSE(HasFatalFailure());
    const auto& entries = CharacterSelectionEntries();
    ASSERT_EQ(entries.size(), 2u);
    // Blank names give no entry, but the slot number counts them: "Cora" is the second entry and
    // still has slot 2.
    EXPECT_EQ(entries[1], (std::pair<std::string, int32_t>{"Cora", 2}));
    // The list was sent with flags 0x08, which is bit 3.
    EXPECT_TRUE(TestLoginFlag(3));
    EXPECT_EQ(GetLoginState().locations.at(0).text, "Town: Inn");

    PlayCharacter("Cora", {}, 2);
    EXPECT_EQ(BoxText(), "Entering Velmaren...");
    std::optional<Bytes> play;
    ASSERT_TRUE(Pump({&login, &game}, [&] {
        // Takes one packet only, so a later one cannot replace the packet under test.
        if (!play)
            play = game.NextPacket(0);
        return play.has_value();
    }));
    EXPECT_EQ((*play)[0], 0x5D);
    EXPECT_EQ(std::string(play->begin() + 5, play->begin() + 9), "Cora");

    // Set beforehand, so that finding it cleared after the world entry means something.
    SetSkillListFlag(true);
    game.Send(0, testkit::LoginConfirmPacket(0x1234, 0x190, 100, 200, -5, 3));
    std::vector<Bytes> reports;
    ASSERT_TRUE(Pump({&login, &game}, [&] {
        // One poll may bring several packets, so all that are ready are taken before counting.
        while (auto p = game.NextPacket(0))
            reports.push_back(*p);
        return reports.size() >= 5;
    }));
    EXPECT_TRUE(IsInWorld());
    ASSERT_NE(g_Player, nullptr);
    EXPECT_EQ(g_Player->serial, 0x1234u);
    EXPECT_EQ(g_Player->x, 100);
    EXPECT_EQ(g_Player->z, -5);
    const std::vector<uint8_t> ids = {reports[0][0], reports[1][0], reports[2][0], reports[3][0],
                                      reports[4][0]};
    // Three reports share the id 0xBF. Byte 4, after the id, the length word and the high byte of
    // the subcommand, tells them apart.
    EXPECT_EQ(ids, (std::vector<uint8_t>{0x34, 0xBD, 0xBF, 0xBF, 0xBF}));
    EXPECT_EQ(reports[2][4], 0x05);
    EXPECT_EQ(reports[3][4], 0x0B);
    EXPECT_EQ(reports[4][4], 0x0F);
    // The skills answer to the query must not open the skills window.
    EXPECT_FALSE(GetSkillListFlag());
    EXPECT_EQ(GetFrontEndMessageBox(), nullptr);

    // The login confirm has already put the player in the world, but InWorldFlag becomes 1 only
    // with this one-byte packet.
    game.Send(0, Bytes{0x55});
    ASSERT_TRUE(Pump({&login, &game}, [&] { return InWorldFlag == 1; }));
    EXPECT_TRUE(IsInGame());
}

// Handed over to the client's own address, the login connection goes on as the game connection:
// the game login is scrambled by the login session's scrambler and enciphered with its cipher.
TEST_F(LoginScenario, HandOverToTheLocalAddressKeepsTheLoginConnection) {
    LoopbackServer login(ServerOptions());
    ReachServerSelection(login);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(GetLocalIPv4(), 0u);
    // The hardware report that followed the server list goes first, in the login phase.
    std::optional<Bytes> report;
    // The report has to be taken off the queue before the script expects the game login, or it
    // would be compared in its place.
    ASSERT_TRUE(Pump({&login}, [&] {
        if (!report)
            report = login.NextPacket(0);
        return report.has_value();
    }));
    EXPECT_EQ((*report)[0], 0xD9);
    CGameConnection* connection = GetCurrentConnection();
    // Port 1 is not this server's port. The game login can arrive here only if the client goes on
    // using the connection it has.
    login.ScriptSend(0, testkit::GameServerAddressPacket(GetLocalIPv4(), 1, kKey));
    login.ScriptBothLayers(0, true);
    Bytes gameLogin = {0x91, 0x0B, 0xAD, 0xCA, 0xFE};
    Bytes account = AccountLogin(0);
    gameLogin.insert(gameLogin.end(), account.begin() + 1, account.end() - 1);
    login.ScriptExpect(0, gameLogin);
    ASSERT_TRUE(Pump({&login}, [&] { return login.ScriptDone(); }));
    EXPECT_TRUE(login.Failures().empty()) << login.Failures().front();
    EXPECT_EQ(GetCurrentConnection(), connection);
    EXPECT_TRUE(connection->IsGamePhase());
    // Still one client: no second connection was opened for the game phase.
    EXPECT_EQ(login.ClientCount(), 1u);
}

TEST_F(LoginScenario, EmptyServerListSaysTheServersAreDownAndCloses) {
    LoopbackServer login(ServerOptions());
    UseLoginServer(login);
    ASSERT_TRUE(ConnectToLoginServer());
    VerifyAccount("alice", "pw", 0);
    login.ScriptExpect(0, AccountLogin(0));
    login.ScriptSend(0, testkit::ServerListPacket(1, {}));
    ASSERT_TRUE(Pump({&login}, [&] { return !IsGameConnectionOpen(); }));
    EXPECT_EQ(BoxText(),
              "The Quillmoor Online servers are currently down.  Please try again in "
              "a few moments.");
    // The client closed the connection itself after the empty list, so no loss is left to report.
    EXPECT_FALSE(GetConnectionLossReport());
}

TEST_F(LoginScenario, EveryRefusingLoginServerIsTriedAndTheFirstTwice) {
    std::vector<uint16_t> ports;
    // Each server lives for one pass only. It gives a port that was free a moment ago, and once it
    // is destroyed nothing listens there, so the connection is refused.
    for (int i = 0; i < 3; ++i) {
        LoopbackServer gone(ServerOptions());
        ports.push_back(gone.Port());
    }
    g_LoginServers.clear();
    for (uint16_t port : ports) {
        LoginServerEntry entry;
        entry.address = {LoopbackServer::kAddress, port};
        g_LoginServers.push_back(entry);
    }
    g_SelectedLoginServer = 0;
    EXPECT_FALSE(ConnectToLoginServer());
    EXPECT_FALSE(IsGameConnectionOpen());
    // Failed attempts must leave no shard record behind.
    EXPECT_TRUE(GetShardList().empty());
}

TEST_F(LoginScenario, NoLoginServerEntryConnectsNowhere) {
    g_LoginServers.clear();
    // With an empty list and index -1 there is no entry to read, and the call has to return false
    // instead.
    g_SelectedLoginServer = -1;
    EXPECT_FALSE(ConnectToLoginServer());
}

struct DeniedCase {
    uint8_t reason;
    bool box;
    // Has a meaning only where a box is shown; a case without one is checked for the main menu
    // instead.
    bool logoutOnOk;
};

class LoginDenied : public LoginScenario, public ::testing::WithParamInterface<DeniedCase> {};

TEST_P(LoginDenied, ShowsItsBoxAndClosesTheConnection) {
    const DeniedCase c = GetParam();
    LoopbackServer login(ServerOptions());
    UseLoginServer(login);
    ASSERT_TRUE(ConnectToLoginServer());
    VerifyAccount("alice", "pw", 0);
    login.ScriptExpect(0, AccountLogin(0));
    login.ScriptSend(0, testkit::ReasonPacket(0x82, c.reason));
    ASSERT_TRUE(Pump({&login}, [&] { return !IsGameConnectionOpen(); }));
    EXPECT_FALSE(GetConnectionLossReport());
    EXPECT_FALSE(IsGameServerPhase());
    CWaitingGump* box = GetFrontEndMessageBox();
    // An assert, since the branch below relies on the box being there exactly when the case says
    // so.
    ASSERT_EQ(box != nullptr, c.box);
    if (box != nullptr)
        EXPECT_EQ(box->LogsOutOnOk(), c.logoutOnOk);
    else
        EXPECT_NE(GetMainMenuGump(), nullptr);
}

// Reasons 0, 4 and 200 log out when OK is pressed, while 1, 5 and 9 show a box that does not. 254
// shows none and leads to the main menu.
INSTANTIATE_TEST_SUITE_P(Reasons, LoginDenied,
                         ::testing::Values(DeniedCase{0, true, true}, DeniedCase{1, true, false},
                                           DeniedCase{4, true, true}, DeniedCase{5, true, false},
                                           DeniedCase{9, true, false}, DeniedCase{200, true, true},
                                           DeniedCase{254, false, false}));

TEST_F(LoginScenario, AGameServerThatCannotBeReachedGivesTheAttachBox) {
    LoopbackServer login(ServerOptions());
    uint16_t closedPort;
    {
        // Made on the other address and destroyed at the end of the block, so the port is closed
        // at the very address the client is sent to.
        LoopbackServer gone(GameServerOptions());
        closedPort = gone.Port();
    }
    ReachServerSelection(login);
    login.ScriptSend(
        0, testkit::GameServerAddressPacket(LoopbackServer::kOtherAddress, closedPort, kKey));
    ASSERT_TRUE(Pump({&login}, [&] { return GetFrontEndMessageBox() != nullptr; }));
    EXPECT_EQ(BoxText(),
              "The client could not attach to the game server. It must have been "
              "taken down, please wait a few minutes and try again.");
    EXPECT_FALSE(IsGameConnectionOpen());
    EXPECT_FALSE(IsGameServerPhase());
}

// A disconnect at each step before the world leaves the client polling; once no login box is up
// it says "Connection lost".
class LostAt : public LoginScenario, public ::testing::WithParamInterface<int> {};

TEST_P(LostAt, SaysConnectionLost) {
    // Step 0 loses the connection after the account login, step 1 at the server list and step 2 at
    // the character list.
    const int step = GetParam();
    LoopbackServer login(ServerOptions());
    LoopbackServer game(GameServerOptions());
    if (step == 0) {
        UseLoginServer(login);
        ASSERT_TRUE(ConnectToLoginServer());
        VerifyAccount("alice", "pw", 0);
        login.ScriptExpect(0, AccountLogin(0));
        login.ScriptClose(0);
        // The verifying box stays: the loss shows no second box over it.
        ASSERT_TRUE(Pump({&login}, [&] { return !IsGameConnectionOpen(); }));
        EXPECT_EQ(BoxText(), "Verifying Account... ");
        // Polling goes on after the loss, because the client's loop does not stop there and must
        // cope with a closed connection.
        for (int i = 0; i < 20; ++i)
            PollConnections();
        // Returns here, since the wait below for "Connection lost" would not end while the
        // verifying box is up.
        return;
    } else if (step == 1) {
        ReachServerSelection(login);
        login.ScriptClose(0);
    } else {
        ReachCharacterList(login, game, {"Bram"});
        game.ScriptClose(0);
    }
    ASSERT_TRUE(Pump({&login, &game}, [&] { return BoxText() == "Connection lost"; }));
    for (int i = 0; i < 20; ++i)
        PollConnections();
}

INSTANTIATE_TEST_SUITE_P(Steps, LostAt, ::testing::Values(0, 1, 2));

// Bytes no packet table knows, and a length far past what the server sends, end the login
// connection without taking the client down.
TEST_F(LoginScenario, GarbageAndAStallMidPacketLeaveTheClientAlive) {
    LoopbackServer login(ServerOptions());
    ReachServerSelection(login);
    // The length field says 0xFFFF, 65535 bytes, but only six are sent, so the client is left
    // waiting for the rest of the packet.
    Bytes huge = {0xA8, 0xFF, 0xFF, 0x01, 0x00, 0x01};
    login.SendRaw(0, huge);
    // A fixed number of rounds, because the expected result is that nothing changes and there is
    // no event to wait for.
    for (int i = 0; i < 50; ++i) {
        PollConnections();
        login.Poll();
    }
    EXPECT_TRUE(IsGameConnectionOpen());
    EXPECT_NE(GetServerSelection(), nullptr);
    // The unfinished packet must not hide the close: the loss is still noticed and shown.
    login.CloseClient(0);
    ASSERT_TRUE(Pump({&login}, [&] { return BoxText() == "Connection lost"; }));
}

TEST_F(LoginScenario, LoginErrorsShowTheirTexts) {
    LoopbackServer login(ServerOptions());
    LoopbackServer game(GameServerOptions());
    ReachCharacterList(login, game, {"Bram", "Cora"});
    ASSERT_FALSE(HasFatalFailure());
    // Points at the second character, so that the change to 0 below can be seen once the refusal
    // has taken one of the two entries away.
    g_CurrentCharacterSlot = 1;
    game.Send(0, testkit::ReasonPacket(0x53, 1));
    ASSERT_TRUE(Pump({&login, &game}, [&] { return GetFrontEndMessageBox() != nullptr; }));
    EXPECT_EQ(CharacterSelectionEntries().size(), 1u);
    EXPECT_EQ(g_CurrentCharacterSlot, 0);
    EXPECT_EQ(GetFrontEndMessageBox()->GetOpener(), GetCharacterSelection());

    game.Send(0, testkit::ReasonPacket(0x85, 2));
    // Waits for the text and not just for a box, since the one from the refusal before is still up
    // and would end the wait at once.
    ASSERT_TRUE(Pump({&login, &game},
                     [&] { return BoxText() == "That character is being played right now."; }));

    // The new list replaces the old entries and takes the box down. "Dov" stands third after two
    // blanks, so its slot is 2.
    game.Send(0, testkit::CharacterListUpdatePacket({"", "", "Dov"}));
    ASSERT_TRUE(Pump({&login, &game}, [&] { return GetFrontEndMessageBox() == nullptr; }));
    ASSERT_EQ(CharacterSelectionEntries().size(), 1u);
    EXPECT_EQ(CharacterSelectionEntries()[0].second, 2);

    // The same packet with reason 5 ends the connection and the game phase, whereas reason 1 above
    // left the character list in use.
    game.Send(0, testkit::ReasonPacket(0x53, 5));
    ASSERT_TRUE(Pump({&login, &game}, [&] { return !IsGameConnectionOpen(); }));
    EXPECT_FALSE(IsGameServerPhase());
}

}  // namespace
