// Dispatch by id, the secondary-connection whitelist, and what a lost connection does.
#include <gtest/gtest.h>

#include "frontend/main_menu_gump.h"

#include "testkit/manual_clock.h"
#include "tests/net/transport/net_fixture.h"

namespace {

using nettest::Bytes;
using nettest::Dispatched;

class Dispatch : public nettest::NetTest {
protected:
    // Gives each record its own connection before the list takes ownership of it. The returned
    // pointer is for use only while the record is still in the list.
    CShardEntry* AddShard(const char* name) {
        auto entry = std::make_unique<CShardEntry>();
        entry->name = name;
        entry->connection = NewGameConnection();
        return AppendShardEntry(std::move(entry));
    }
};

// The filter needs both conditions, a connection that is not the current one and the game phase.
// Hence 0x1C passes on the current connection and on the other one outside the game phase, and is
// dropped only in the third case, while 0x73 and 0xBF get through.
TEST_F(Dispatch, SecondaryConnectionsInTheGamePhasePassOnlyTheWhitelist) {
    nettest::RecordingHandlers recording{0x1C, 0x73, 0xBF};
    CShardEntry* current = AddShard("current");
    CShardEntry* other = AddShard("other");
    SetCurrentConnection(current->connection);
    struct Case {
        CShardEntry* shard;
        bool gamePhase;
        Bytes packet;
        bool dispatched;
    };
    const Case cases[] = {
        {current, true, {0x1C, 0x00, 0x03}, true}, {other, false, {0x1C, 0x00, 0x03}, true},
        {other, true, {0x1C, 0x00, 0x03}, false},  {other, true, {0x73, 0x00}, true},
        {other, true, {0xBF, 0x00, 0x03}, true},
    };
    for (const Case& c : cases) {
        Dispatched().clear();
        // Clearing the serviced record makes the last check of the loop prove that this very
        // dispatch set it, even for the packet that was dropped.
        SetServicedShard(nullptr);
        c.shard->connection->SetGamePhase(c.gamePhase);
        c.shard->connection->DispatchPacket(c.packet);
        EXPECT_EQ(Dispatched().size(), c.dispatched ? 1u : 0u)
            << c.shard->name << " game " << c.gamePhase << " id " << int(c.packet[0]);
        // Dispatch services the record of the connection, and it stays serviced after.
        EXPECT_EQ(GetServicedShard(), c.shard);
    }
}

// The second byte of 0x33 selects the action: 0 resumes and 1 pauses. The connection is a
// secondary one in the game phase, so this also shows that the pause packet is not held back by
// the whitelist.
TEST_F(Dispatch, PausePacketIsHandledInTheDispatcherAndUnknownIdsAreIgnored) {
    CShardEntry* other = AddShard("other");
    SetCurrentConnection(NewGameConnection());
    CGameConnection* connection = other->connection;
    connection->SetGamePhase(true);
    connection->DispatchPacket(Bytes{0x33, 0x00});
    EXPECT_FALSE(connection->IsPaused());
    connection->DispatchPacket(Bytes{0x33, 0x01});
    EXPECT_TRUE(connection->IsPaused());
    // Whitelisted ids without a handler, and unknown ids, do nothing.
    connection->SetPaused(false);
    // Outside the game phase the whitelist does not apply, so these ids get as far as the search
    // for a handler.
    connection->SetGamePhase(false);
    for (uint8_t id : {0x0E, 0x35, 0xE5})
        connection->DispatchPacket(Bytes{id, 0, 0});
    EXPECT_FALSE(connection->IsPaused());
}

class ConnectionLoss : public Dispatch {
protected:
    // The poll services a record when its connection is lost.
    void Lose(CShardEntry* shard) {
        // The connection is read out while the record surely exists, because the loss can remove
        // the record from the list. Callers must not use the shard pointer after this returns.
        CGameConnection* connection = shard->connection;
        SetServicedShard(shard);
        connection->OnConnectionLost();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& shard : GetShardList())
            names.push_back(shard->name);
        return names;
    }
    testkit::ManualClock clock;
};

// Even with the report flag on, losing a connection that is not the current one shows no box. Its
// record leaves the list, the current connection stays as it was, and the serviced record is
// cleared so that it does not point at the removed one.
TEST_F(ConnectionLoss, SecondaryShardGoesSilently) {
    CShardEntry* a = AddShard("a");
    CShardEntry* b = AddShard("b");
    SetCurrentConnection(a->connection);
    SetConnectionLossReport(true);
    Lose(b);
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
    EXPECT_EQ(GetCurrentConnection(), a->connection);
    EXPECT_EQ(GetServicedShard(), nullptr);
    EXPECT_TRUE(boxes.empty());
}

// Losing b from a, b, c leaves a and c, and a becomes current because it is first in the list.
// With a shard to fall back on, the user is told nothing although the flag is on.
TEST_F(ConnectionLoss, CurrentShardHandsOverToTheFirstRemaining) {
    CShardEntry* a = AddShard("a");
    CShardEntry* b = AddShard("b");
    AddShard("c");
    SetCurrentConnection(b->connection);
    SetConnectionLossReport(true);
    CGameConnection* next = a->connection;
    Lose(b);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(GetCurrentConnection(), next);
    EXPECT_TRUE(boxes.empty());
}

// The report flag is never turned on here, so losing the only shard empties the list without
// opening a box or moving the retry counter.
TEST_F(ConnectionLoss, LastShardWithoutTheReportFlagShowsNothing) {
    CShardEntry* a = AddShard("a");
    SetCurrentConnection(a->connection);
    Lose(a);
    EXPECT_TRUE(GetShardList().empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(GetLossRetryCounter(), 0);
}

TEST_F(ConnectionLoss, ReportsShowOneBoxAndCloseOnTheFirstAndEveryThirteenth) {
    // This connection belongs to no shard record, so no other shard can take over and each loss
    // goes to the report. It also remains current afterwards, which lets the loop report on it
    // again.
    SetCurrentConnection(NewGameConnection());
    SetConnectionLossReport(true);
    const uint32_t start = clock.TickMs();
    std::vector<int32_t> counters;
    for (int report = 1; report <= 28; ++report) {
        GetCurrentConnection()->OnConnectionLost();
        counters.push_back(GetLossRetryCounter());
    }
    // Each report waits 76 ms so that the box is drawn.
    EXPECT_EQ(clock.TickMs() - start, 28u * 76u);
    // The counter is reset to 13 (closing) on reports 1, 14 and 27.
    for (int report = 1; report <= 28; ++report) {
        // The closes are 13 reports apart: 1, 14, 27. Running to 28 covers three of them and the
        // report just after the third.
        bool closes = report == 1 || report == 14 || report == 27;
        EXPECT_EQ(counters[report - 1] == 13, closes) << "report " << report;
    }
    // The first report opens the box; while it is up no second box opens.
    CWaitingGump* box = GetFrontEndMessageBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "Connection lost");
    EXPECT_TRUE(box->LogsOutOnOk());
    // The box is the only top-level gump: it heads the list and has no sibling, although 28
    // reports were made.
    EXPECT_EQ(GetTopLevelGumps(), box);
    EXPECT_EQ(box->nextSibling, nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ConnectionLoss, EachLossAfterTheBoxWasDismissedShowsANewBox) {
    for (int loss = 1; loss <= 2; ++loss) {
        // Each login turns the report on; the logout after the box turns it off.
        SetConnectionLossReport(true);
        SetCurrentConnection(NewGameConnection());
        GetCurrentConnection()->OnConnectionLost();
        CWaitingGump* box = GetFrontEndMessageBox();
        ASSERT_NE(box, nullptr) << "loss " << loss;
        ASSERT_EQ(GetTopLevelGumps(), box) << "loss " << loss;
        EXPECT_EQ(box->GetText(), "Connection lost");
        box->OnKey(13);  // OK: back to the login screen, which closes the box
        ASSERT_NE(GetMainMenuGump(), nullptr) << "loss " << loss;
        EXPECT_EQ(GetTopLevelGumps(), GetMainMenuGump()) << "loss " << loss;
        // The menu is removed so that the next round's box is again the first top-level gump. The
        // message box pointer must be null by then, or the second loss would find a box apparently
        // still up.
        delete GetMainMenuGump();
        EXPECT_EQ(GetFrontEndMessageBox(), nullptr) << "loss " << loss;
    }
}

TEST_F(ConnectionLoss, FirstReportClosesTheCurrentConnectionUnlessInGame) {
    testkit::LoopbackServer server(ServerOptions());
    ASSERT_TRUE(server.Listening());
    for (bool inGame : {false, true}) {
        // Puts the retry counter back, so that each pass makes a first report, one of those that
        // close.
        ResetConnectionLossState();
        SetConnectionLossReport(true);
        SetInGame(inGame);
        SetCurrentConnection(NewGameConnection());
        ASSERT_TRUE(ConnectGameConnection(server.kAddress, server.Port()));
        // Another connection, held by no record, fails.
        NewGameConnection()->OnConnectionLost();
        // The failing connection is not the one being checked: its report closes the current
        // connection at the login stage, but leaves it open in game.
        EXPECT_EQ(IsGameConnectionOpen(), inGame) << "in game " << inGame;
    }
}

}  // namespace
