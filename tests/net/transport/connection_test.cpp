// Connections over 127.0.0.1 to the loopback test server: the seed, the layers both ways,
// writes that would block, a peer that closes, the poll walk and the keep-alive.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "app/shell/game_tick.h"
#include "net/transport/packet_codec.h"
#include "testkit/manual_clock.h"
#include "tests/net/transport/net_fixture.h"

namespace {

using nettest::Bytes;
using nettest::Dispatched;

class Loopback : public nettest::NetTest {
protected:
    // A shard record whose connection is current and connected to `server`.
    CShardEntry* ConnectShard(testkit::LoopbackServer& server, bool plainSeed = false) {
        // The shard list takes ownership of the record, so the returned pointer holds only until a
        // poll removes the record after a loss or a close request.
        auto entry = std::make_unique<CShardEntry>();
        entry->connection = NewGameConnection();
        CShardEntry* shard = AppendShardEntry(std::move(entry));
        SetCurrentConnection(shard->connection);
        // The flag has to be set ahead of Connect, which settles how the seed is sent. Connect
        // keeps it because the connection is still closed.
        shard->connection->SetPlainSeed(plainSeed);
        EXPECT_TRUE(shard->connection->Connect(server.kAddress, server.Port()));
        return shard;
    }

    // Client and server share one thread, so each round polls both. The result tells whether the
    // condition was met, and callers that go on to read what arrived should assert it.
    bool Pump(testkit::LoopbackServer& server, const std::function<bool()>& done) {
        return testkit::PumpUntil(done, [&] {
            PollConnections();
            server.Poll();
        });
    }

    // The length is big-endian and covers the whole packet, so 300 is written as 01 2C. It must be
    // at least 3, since the header overwrites the first three bytes.
    static Bytes Variable(uint8_t id, size_t length, uint8_t fill) {
        Bytes p(length, fill);
        p[0] = id;
        p[1] = static_cast<uint8_t>(length >> 8);
        p[2] = static_cast<uint8_t>(length);
        return p;
    }
};

TEST_F(Loopback, SeedGoesFirstMostSignificantByteFirst) {
    testkit::LoopbackServer server(ServerOptions());
    ASSERT_TRUE(server.Listening());
    SetConnectionSeed(0x11223344);
    CShardEntry* shard = ConnectShard(server);
    EXPECT_TRUE(shard->connection->IsEncrypted());
    // Waiting for the seed makes sure that the four bytes compared next have arrived.
    ASSERT_TRUE(Pump(server, [&] { return server.HasSeed(0); }));
    EXPECT_EQ(Bytes(server.Wire(0).begin(), server.Wire(0).begin() + 4),
              (Bytes{0x11, 0x22, 0x33, 0x44}));
}

TEST_F(Loopback, UnsetSeedBecomesTheLocalAddress) {
    testkit::LoopbackServer server(ServerOptions());
    ConnectShard(server);
    // Connecting itself fills in the unset seed, so it can be read before anything has been
    // polled.
    EXPECT_EQ(GetConnectionSeed(), GetLocalIPv4());
    ASSERT_TRUE(Pump(server, [&] { return server.HasSeed(0); }));
    EXPECT_EQ(server.Seed(0), GetLocalIPv4());
}

TEST_F(Loopback, EditingModeSendsNoSeedAndNoLayers) {
    auto options = ServerOptions();
    options.expectSeed = false;
    testkit::LoopbackServer server(options);
    // A filled edit server is what turns editing mode on. The connection still goes to the
    // loopback server's own port.
    g_EditServer = {0x7F000001, 2593};
    CShardEntry* shard = ConnectShard(server);
    EXPECT_FALSE(shard->connection->IsEncrypted());
    const Bytes select = {0xA0, 0x00, 0x07};
    ASSERT_TRUE(SendPacket(select));
    // The client count is tested first, because there is no wire 0 to look at until the server has
    // accepted the connection.
    ASSERT_TRUE(
        Pump(server, [&] { return server.ClientCount() == 1 && server.Wire(0).size() >= 3; }));
    // The whole wire is compared, so a seed ahead of the packet or any enciphering of it would
    // show.
    EXPECT_EQ(server.Wire(0), select);
}

TEST_F(Loopback, ConnectKeepsTheFlagsOfAClosedConnectionAndResetsAnOpenOne) {
    testkit::LoopbackServer server(ServerOptions());
    CGameConnection* connection = NewGameConnection();
    SetCurrentConnection(connection);
    connection->SetPlainSeed(true);
    connection->SetGamePhase(true);
    ASSERT_TRUE(connection->Connect(server.kAddress, server.Port()));
    EXPECT_TRUE(connection->UsesPlainSeed());
    EXPECT_TRUE(connection->IsGamePhase());
    // The second Connect finds the connection open and starts it over, which clears both flags.
    // Code that reconnects an open connection has to set them again.
    ASSERT_TRUE(connection->Connect(server.kAddress, server.Port()));
    EXPECT_FALSE(connection->UsesPlainSeed());
    EXPECT_FALSE(connection->IsGamePhase());
}

TEST_F(Loopback, RefusedConnectFailsQuietly) {
    uint16_t port;
    {
        // The server lives only inside this block. Its port was valid a moment ago, and nobody
        // listens on it afterwards.
        testkit::LoopbackServer gone(ServerOptions());
        port = gone.Port();
    }
    // Loss reports are switched on so that an empty list of boxes means something: a failed
    // connect is not reported as a loss.
    SetConnectionLossReport(true);
    CGameConnection* connection = NewGameConnection();
    SetCurrentConnection(connection);
    EXPECT_FALSE(connection->Connect(testkit::LoopbackServer::kAddress, port));
    EXPECT_FALSE(connection->IsOpen());
    EXPECT_TRUE(boxes.empty());
}

class LoopbackExchange : public Loopback, public ::testing::WithParamInterface<bool> {};

TEST_P(LoopbackExchange, PacketsArriveIntactBothWaysInBothPhases) {
    const bool plainSeed = GetParam();
    // These ids go to recording handlers for the length of the test, and Dispatched returns what
    // they received, in order.
    nettest::RecordingHandlers recording{0xA8, 0x8C, 0x1C, 0x73};
    auto options = ServerOptions();
    options.plainSeed = plainSeed;
    testkit::LoopbackServer server(options);
    SetConnectionSeed(0xCAFEF00D);
    CShardEntry* shard = ConnectShard(server, plainSeed);

    const Bytes selectServer = {0xA0, 0x00, 0x02};
    const Bytes config = Variable(0xD0, 40, 0x5A);
    const Bytes serverList = Variable(0xA8, 46, 0x21);
    const Bytes address = {0x8C, 127, 0, 0, 1, 0x0A, 0x21, 1, 2, 3, 4};
    std::vector<Bytes> fromClient = {Variable(0xD0, 200, 0x11),
                                     Variable(0xD0, 300, 0x22),
                                     {0x73, 0x00},
                                     Variable(0xD0, 7, 0x33)};
    std::vector<Bytes> fromServer = {
        Variable(0x1C, 50, 0x44), {0x73, 0x09}, Variable(0x1C, 600, 0x55), Variable(0x1C, 3, 0)};

    // The server works through this list in order: it takes two packets, sends two, changes to the
    // game phase, then goes on with the rest. The change comes right after the address packet, so
    // the client has to change at the same point.
    server.ScriptExpect(0, selectServer);
    server.ScriptExpect(0, config);
    server.ScriptSend(0, serverList);
    server.ScriptSend(0, address);
    server.ScriptGamePhase(0, true);
    for (const Bytes& p : fromClient)
        server.ScriptExpect(0, p);
    for (const Bytes& p : fromServer)
        server.ScriptSend(0, p);

    ASSERT_TRUE(SendPacket(selectServer));
    ASSERT_TRUE(SendPacket(config));
    ASSERT_TRUE(Pump(server, [&] { return Dispatched().size() == 2; }));
    EXPECT_EQ(Dispatched(), (std::vector<Bytes>{serverList, address}));

    Dispatched().clear();
    // This must wait until both replies were dispatched and must precede the next packet sent. The
    // layers differ between the phases, so switching at another point would garble the bytes on
    // one side.
    shard->connection->SetGamePhase(true);
    for (const Bytes& p : fromClient)
        ASSERT_TRUE(SendPacket(p));
    ASSERT_TRUE(Pump(server, [&] { return server.ScriptDone() && Dispatched().size() == 4; }));
    EXPECT_EQ(Dispatched(), fromServer);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(server.Failures().empty()) << server.Failures().front();
}

INSTANTIATE_TEST_SUITE_P(Seeds, LoopbackExchange, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "PlainSeed" : "KeyedSeed"; });

TEST_F(Loopback, WriteThatWouldBlockKeepsItsQueueEnciphered) {
    testkit::LoopbackServer server(ServerOptions());
    CShardEntry* shard = ConnectShard(server);
    CGameConnection* connection = shard->connection;
    connection->SetGamePhase(true);
    ASSERT_TRUE(Pump(server, [&] { return server.HasSeed(0); }));
    // Both sides enter the game phase after the seed has arrived and before the first packet, so
    // their layers start level.
    server.SetGamePhase(0, true);

    // The server reads nothing until the socket refuses bytes.
    const size_t kLength = 4000;
    uint32_t sent = 0;
    bool blocked = false;
    for (int round = 0; round < 20000 && !blocked; ++round) {
        // The queue is filled as far as whole packets fit in kSendSize, so that SendPacket is not
        // refused for lack of room.
        while (connection->SendQueue().size() + kLength <= CPacketConnection::kSendSize) {
            // Each packet carries its number: the low byte fills the body and the high byte stands
            // at index 3. Number 300 gives 01 there and 2C at index 4.
            Bytes p = Variable(0xD0, kLength, static_cast<uint8_t>(sent));
            p[3] = static_cast<uint8_t>(sent >> 8);
            ASSERT_TRUE(connection->SendPacket(p));
            ++sent;
        }
        const size_t before = connection->SendQueue().size();
        // Blocked means that output is left over and that this flush moved none of it. A partial
        // write shrinks the queue and the loop goes on.
        blocked = connection->Flush() && connection->SendQueue().size() == before;
        // Every queued byte is enciphered once, whatever part of the queue went out.
        ASSERT_EQ(connection->EncipheredCount(), connection->SendQueue().size());
    }
    ASSERT_TRUE(blocked);
    EXPECT_TRUE(connection->IsOpen());
    EXPECT_TRUE(connection->HasPendingOutput());

    uint32_t received = 0;
    bool intact = true;
    // The result is not used, because the checks below tell a timeout from a damaged packet. The
    // first damaged packet ends the pumping, as nothing after it could be read reliably.
    Pump(server, [&] {
        while (auto packet = server.NextPacket(0)) {
            intact = intact && packet->size() == kLength &&
                     (*packet)[3] == static_cast<uint8_t>(received >> 8) &&
                     (*packet)[4] == static_cast<uint8_t>(received);
            ++received;
        }
        return received == sent || !intact;
    });
    EXPECT_TRUE(intact);
    EXPECT_EQ(received, sent);
    EXPECT_FALSE(connection->HasPendingOutput());
}

TEST_F(Loopback, PeerCloseDeliversWhatArrivedThenLosesTheConnection) {
    nettest::RecordingHandlers recording{0x73};
    testkit::LoopbackServer server(ServerOptions());
    ConnectShard(server);
    ASSERT_TRUE(Pump(server, [&] { return server.HasSeed(0); }));
    // The packet and the close are both on their way before the client polls again, so the client
    // has to read the data before it acts on the close.
    server.Send(0, Bytes{0x73, 0x05});
    server.CloseClient(0);
    // The loss removes the shard record, and an empty list is the sign that it was handled.
    ASSERT_TRUE(Pump(server, [&] { return GetShardList().empty(); }));
    EXPECT_EQ(Dispatched(), (std::vector<Bytes>{{0x73, 0x05}}));
    EXPECT_FALSE(IsGameConnectionOpen());
}

// A clock that moves on by just under the flush bound at every read, so that a flush that cannot
// go on meets its deadline at its second wait (each of which then lasts 1 ms).
class JumpingClock final : public platform::Clock {
public:
    // The clock installs itself for its own lifetime, so it must outlive any thread that still
    // reads the time through it.
    JumpingClock() { platform::SetClock(this); }
    ~JumpingClock() override { platform::SetClock(nullptr); }
    // With a bound of 1000 the reads would give 999, 1998, 2997: one step after the start is still
    // inside the bound, two steps are past it.
    uint32_t TickMs() override { return tick_ += CPacketConnection::kFlushTimeoutMs - 1; }
    int64_t WallSeconds() override { return 0; }
    void Sleep(uint32_t) override {}

private:
    uint32_t tick_ = 0;
};

TEST_F(Loopback, FlushAllWaitsOnlyForWritingAndForAtMostItsBound) {
    testkit::LoopbackServer server(ServerOptions());
    CGameConnection* connection = ConnectShard(server)->connection;
    ASSERT_TRUE(Pump(server, [&] { return server.HasSeed(0); }));
    // Input the client does not read, and a peer that reads nothing more for now: the queue is
    // filled until writes have moved nothing for a while (the kernel still takes a little for
    // some time after the socket stops reporting itself writable).
    server.SendRaw(0, Bytes(64, 0x11));
    server.Poll();
    const Bytes packet = Variable(0xD0, 60000, 0x5A);
    // The count starts with what the server already holds, the seed, so that it can later be
    // compared with the size of the whole wire.
    size_t sent = server.Wire(0).size();
    int stalls = 0;
    for (int i = 0; i < 20000 && stalls < 5; ++i) {
        const size_t before = connection->SendQueue().size();
        // A false result means nothing is left to write, so there is room for another packet.
        // Progress of any kind sets the stall count back, so five stalls must come in a row.
        if (!connection->Flush()) {
            ASSERT_TRUE(connection->SendPacket(packet));
            sent += packet.size();
            stalls = 0;
        } else if (connection->SendQueue().size() == before) {
            ++stalls;
            platform::PollItem item{connection->Handle(), true, false};
            platform::PollSockets(std::span(&item, 1), 100);
        } else {
            stalls = 0;
        }
    }
    ASSERT_TRUE(connection->HasPendingOutput());

    {
        JumpingClock clock;
        // The flush runs on its own thread so that the test can give up on it. The waiting below
        // uses the standard library's time, which the jumping clock does not affect.
        auto flush = std::async(std::launch::async, [&] { connection->FlushAll(); });
        // The bound only ends a test that is failing.
        if (flush.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "FlushAll spun past its deadline";
            // Closing the peer makes the stuck flush fail and return. Without that the wait below
            // would hang the whole test run.
            server.CloseClient(0);
            server.Poll();
        }
        flush.wait();
    }
    ASSERT_TRUE(connection->IsOpen());
    // Running out of time is not a loss: the connection stays open and the rest of the queue is
    // kept for the next flush.
    EXPECT_TRUE(connection->HasPendingOutput());

    // Once the peer reads again, the queue goes out whole.
    auto peer = std::async(std::launch::async, [&] {
        return testkit::PumpUntil([&] { return server.Wire(0).size() == sent; },
                                  [&] { server.Poll(); });
    });
    // FlushAll blocks this thread, so the peer reads on the other one. The server must not be
    // touched here until get() has joined it.
    connection->FlushAll();
    EXPECT_TRUE(peer.get());
    EXPECT_FALSE(connection->HasPendingOutput());
    EXPECT_TRUE(connection->IsOpen());
}

class Poll : public Loopback {
protected:
    // Waits (briefly, without the client's poll) until the client's socket has data.
    static bool WaitReadable(CGameConnection* connection) {
        // Only reading is asked for, so a writable socket does not end the wait early.
        platform::PollItem item{connection->Handle(), false};
        return platform::PollSockets(std::span(&item, 1), 2000) == 1 && item.readable;
    }
};

TEST_F(Poll, WithNoRecordsItStillMakesACurrentConnection) {
    ASSERT_EQ(GetCurrentConnection(), nullptr);
    PollConnections();
    EXPECT_NE(GetCurrentConnection(), nullptr);
}

TEST_F(Poll, DeferredDeleteOfTheCurrentConnectionMakesANewOne) {
    CreateGameConnection();
    // The mark tells the old connection from the new one. Comparing addresses would not do, as a
    // new object may get the old one's address.
    GetCurrentConnection()->SetShardConnection(true);
    // The same connection is queued twice, and the poll must still delete it only once.
    QueueConnectionDelete(GetCurrentConnection());
    QueueConnectionDelete(GetCurrentConnection());
    PollConnections();
    ASSERT_NE(GetCurrentConnection(), nullptr);
    EXPECT_FALSE(GetCurrentConnection()->IsShardConnection());
}

TEST_F(Poll, CloseRequestIsALossOnTheSamePassAndEndsTheWalk) {
    nettest::RecordingHandlers recording{0x73};
    testkit::LoopbackServer server(ServerOptions());
    CShardEntry* a = ConnectShard(server);
    CShardEntry* b = ConnectShard(server);
    ASSERT_TRUE(Pump(server, [&] { return server.HasSeed(1); }));
    server.Send(1, Bytes{0x73, 0x01});
    // The data for the second shard is known to be there before the poll. If it is not dispatched,
    // the walk ended early; it was not merely late.
    ASSERT_TRUE(WaitReadable(b->connection));
    a->closeRequest = true;
    PollConnections();
    // The pass removes the first record and stops, so the second shard is not read until the next
    // pass.
    ASSERT_EQ(GetShardList().size(), 1u);
    EXPECT_EQ(GetShardList()[0].get(), b);
    EXPECT_TRUE(Dispatched().empty());
    PollConnections();
    EXPECT_EQ(Dispatched(), (std::vector<Bytes>{{0x73, 0x01}}));
}

TEST_F(Poll, DuringTeardownAClosedConnectionIsPassedSilentlyButEndsTheWalk) {
    nettest::RecordingHandlers recording{0x73};
    testkit::LoopbackServer server(ServerOptions());
    auto closed = std::make_unique<CShardEntry>();
    closed->connection = NewGameConnection();
    // The closed record is appended first so that the walk meets it before the open one.
    AppendShardEntry(std::move(closed));
    CShardEntry* open = ConnectShard(server);
    // The server alone is pumped: the client's poll would report the closed record.
    ASSERT_TRUE(testkit::PumpUntil([&] { return server.HasSeed(0); }, [&] { server.Poll(); }));
    server.Send(0, Bytes{0x73, 0x02});
    ASSERT_TRUE(WaitReadable(open->connection));
    SetTearingDown(true);
    PollConnections();
    // While tearing down, the closed record stays in the list, yet the pass still ends at it and
    // the waiting packet is not read.
    EXPECT_EQ(GetShardList().size(), 2u);
    EXPECT_TRUE(Dispatched().empty());
    SetTearingDown(false);
    PollConnections();
    // With teardown over, the closed record is a loss and is removed. That ends this pass too, so
    // the packet arrives only on the third.
    EXPECT_EQ(GetShardList().size(), 1u);
    EXPECT_TRUE(Dispatched().empty());
    PollConnections();
    EXPECT_EQ(Dispatched(), (std::vector<Bytes>{{0x73, 0x02}}));
}

TEST_F(Poll, AfterACompleteWriteTheReadWaitsForTheNextPass) {
    nettest::RecordingHandlers recording{0x73};
    testkit::LoopbackServer server(ServerOptions());
    CShardEntry* shard = ConnectShard(server);
    ASSERT_TRUE(Pump(server, [&] { return server.HasSeed(0); }));
    server.Send(0, Bytes{0x73, 0x03});
    ASSERT_TRUE(WaitReadable(shard->connection));
    // Input is waiting and output is queued at the same time. The first pass writes the queue out
    // and leaves the input for the second.
    ASSERT_TRUE(SendPacket(Bytes{0x73, 0x04}));
    PollConnections();
    EXPECT_FALSE(shard->connection->HasPendingOutput());
    EXPECT_TRUE(Dispatched().empty());
    PollConnections();
    EXPECT_EQ(Dispatched(), (std::vector<Bytes>{{0x73, 0x03}}));
}

class KeepAlive : public nettest::NetTest {
protected:
    // The connection is never connected in this test, so nothing leaves the queue, and its size
    // divided by the two bytes of a ping gives all pings so far.
    size_t Pings() const { return GetCurrentConnection()->SendQueue().size() / 2; }
    testkit::ManualClock clock;
};

TEST_F(KeepAlive, OncePer61SecondsInTheGamePhaseOrTheWorld) {
    CreateGameConnection();
    struct Step {
        uint32_t seconds;  // advanced before the call
        bool gamePhase;
        bool inWorld;
        size_t pings;  // sent so far
    };
    // After a ping, 60 seconds are not enough and the 61st brings the next. The 30 and 31 seconds
    // in the world add up to 61, so moving from the game phase to the world does not restart the
    // timer. The 200 seconds outside send nothing and do not count afterwards.
    const Step steps[] = {
        {0, false, false, 0}, {100, false, false, 0},  // outside, the timer restarts
        {0, true, false, 0},  {60, true, false, 0},   {1, true, false, 1},  {60, true, false, 1},
        {1, true, false, 2},  {30, false, true, 2},   {31, false, true, 3}, {200, false, false, 3},
        {0, true, false, 3},  {60, true, false, 3},   {1, true, false, 4},
    };
    int index = 0;
    for (const Step& step : steps) {
        clock.Advance(step.seconds * 1000);
        // The game tick samples its clock before the keep-alive step runs.
        SampleTickClock();
        GetCurrentConnection()->SetGamePhase(step.gamePhase);
        SetInWorld(step.inWorld);
        SendKeepAlive();
        EXPECT_EQ(Pings(), step.pings) << "step " << index;
        ++index;
    }
    EXPECT_EQ(GetCurrentConnection()->SendQueue()[0], 0x73);
    EXPECT_EQ(GetCurrentConnection()->SendQueue()[1], 0x00);
}

}  // namespace
