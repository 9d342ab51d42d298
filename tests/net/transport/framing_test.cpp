// Received bytes framed into packets by the packet table, in both phases, with the pause queue.
#include <gtest/gtest.h>

#include "testkit/manual_clock.h"
#include "testkit/stream_mirror.h"
#include "tests/net/transport/net_fixture.h"

namespace {

using nettest::Bytes;
using nettest::Dispatched;

class Framing : public nettest::NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        CreateGameConnection();
        connection = GetCurrentConnection();
    }

    // Feeds bytes as the socket would, in as many reads as the receive buffer needs.
    void Feed(const Bytes& bytes) {
        size_t at = 0;
        while (at < bytes.size()) {
            size_t n = connection->ReceiveBytes(std::span(bytes).subspan(at));
            ASSERT_GT(n, 0u) << "receive buffer stuck at " << at;
            at += n;
        }
    }

    // The bytes of packets as the server sends them in the current phase.
    Bytes Wire(std::initializer_list<Bytes> packets) const {
        Bytes out;
        for (const Bytes& p : packets) {
            if (connection->IsGamePhase())
                testkit::HuffmanEncodePacket(p, out);
            else
                out.insert(out.end(), p.begin(), p.end());
        }
        return out;
    }

    CGameConnection* connection = nullptr;
    // A loss waits 76 ms; this clock lets it pass at once.
    testkit::ManualClock clock;
    nettest::RecordingHandlers recording{0x29, 0x73, 0xA8, 0xF0, 0x1C};
};

const Bytes kPing = {0x73, 0x11};
const Bytes kList = {0xA8, 0x00, 0x05, 0x99, 0x98};
const Bytes kPause = {0x33, 0x01};
const Bytes kResume = {0x33, 0x00};

TEST_F(Framing, LoginPhaseLengths) {
    struct Case {
        const char* what;
        std::vector<Bytes> reads;
        std::vector<Bytes> packets;
    };
    const Case cases[] = {
        {"a one-byte packet as the last byte", {{0x73, 0x00, 0x29}}, {{0x73, 0x00}, {0x29}}},
        {"an id without a row is one byte", {{0xF0, 0x29}}, {{0xF0}, {0x29}}},
        {"a variable length below 3 frames 3 bytes",
         {{0xA8, 0x00, 0x01, 0x29}},
         {{0xA8, 0x00, 0x01}, {0x29}}},
        {"a variable packet split in its length field",
         {{0xA8, 0x00}, {0x05, 0x99, 0x98}},
         {kList}},
        {"a fixed packet split", {{0x73}, {0x11, 0xA8, 0x00, 0x05, 0x99}, {0x98}}, {kPing, kList}},
    };
    for (const Case& c : cases) {
        Dispatched().clear();
        for (const Bytes& read : c.reads)
            Feed(read);
        EXPECT_EQ(Dispatched(), c.packets) << c.what;
    }
}

TEST_F(Framing, GamePhasePacketsBackToBackAndSplitAtEveryByte) {
    connection->SetGamePhase(true);
    const Bytes wire = Wire({kList, kPing, {0x29}});
    for (size_t cut = 0; cut <= wire.size(); ++cut) {
        Dispatched().clear();
        Feed(Bytes(wire.begin(), wire.begin() + cut));
        Feed(Bytes(wire.begin() + cut, wire.end()));
        EXPECT_EQ(Dispatched(), (std::vector<Bytes>{kList, kPing, {0x29}})) << "cut " << cut;
    }
}

// The layers keyed from a seed without a socket (as Connect keys them once the seed is out):
// the game phase takes the pad off before it decodes, split anywhere.
TEST_F(Framing, KeyedGamePhaseTakesThePadOff) {
    connection->StartStreamLayers(0x7F000001);
    connection->SetGamePhase(true);
    testkit::StreamMirror server;
    server.Start(0x7F000001, false, nettest::MirrorOf(GetStreamKeys()));
    Bytes wire;
    for (const Bytes& p : {kList, kPing, Bytes{0x29}})
        server.ToClient(p, true, wire);
    ASSERT_NE(wire, Wire({kList, kPing, {0x29}}));  // the pad is on the wire
    Feed(Bytes(wire.begin(), wire.begin() + 3));
    Feed(Bytes(wire.begin() + 3, wire.end()));
    EXPECT_EQ(Dispatched(), (std::vector<Bytes>{kList, kPing, {0x29}}));
}

TEST_F(Framing, GamePhaseProtocolErrorsCloseTheConnection) {
    struct Case {
        const char* what;
        Bytes bad;
    };
    const Case cases[] = {
        {"an id without a row", {0xE5, 0x01}},
        {"a variable length below 3", {0xA8, 0x00, 0x02}},
        {"a variable block shorter than its header", {0xA8, 0x00}},
        {"a fixed packet longer than its row", {0x73, 0x00, 0x00}},
        {"a variable length that differs from its block", {0xA8, 0x00, 0x09, 0x01}},
    };
    SetConnectionLossReport(true);
    for (const Case& c : cases) {
        Dispatched().clear();
        boxes.clear();
        SetFrontEndMessageBox(nullptr);
        connection->SetGamePhase(true);
        Feed(Wire({kPing, c.bad, kList}));
        EXPECT_EQ(Dispatched(), std::vector<Bytes>{kPing}) << c.what;
        // Closed through the loss path: reset, and the user told.
        EXPECT_FALSE(connection->IsGamePhase()) << c.what;
        ASSERT_NE(GetFrontEndMessageBox(), nullptr) << c.what;
        EXPECT_EQ(GetFrontEndMessageBox()->GetText(), "Connection lost") << c.what;
    }
}

TEST_F(Framing, CompressedPacketLargerThanTheWorkBufferClosesTheConnection) {
    connection->SetGamePhase(true);
    Bytes huge(CPacketConnection::kWorkSize + 10, 0);
    huge[0] = 0xA8;
    Bytes wire = Wire({huge});
    Feed(wire);
    EXPECT_TRUE(Dispatched().empty());
    EXPECT_FALSE(connection->IsGamePhase());
}

class FramingPause : public Framing, public ::testing::WithParamInterface<bool> {};

TEST_P(FramingPause, HeldPacketsAreDispatchedOnResume) {
    connection->SetGamePhase(GetParam());
    Feed(Wire({kPause, kPing, kPause, kList}));
    EXPECT_TRUE(Dispatched().empty());
    EXPECT_TRUE(connection->IsPaused());
    EXPECT_EQ(connection->PausedPacketCount(), 2u);
    Feed(Wire({kResume, {0x29}}));
    // The second pause was dropped; the resume itself is never dispatched.
    EXPECT_EQ(Dispatched(), (std::vector<Bytes>{kPing, kList, {0x29}}));
    EXPECT_FALSE(connection->IsPaused());
    // A resume while not paused does nothing.
    Dispatched().clear();
    Feed(Wire({kResume, kPing}));
    EXPECT_EQ(Dispatched(), std::vector<Bytes>{kPing});
}

TEST_P(FramingPause, PacketsThatWouldRunPastTheBufferEndThePause) {
    const bool game = GetParam();
    connection->SetGamePhase(game);
    const size_t bufferSize = game ? CPacketConnection::kWorkSize : CPacketConnection::kReceiveSize;
    const size_t length = game ? 20000 : 60000;
    const size_t count = bufferSize / length + 2;
    std::vector<Bytes> held;
    for (size_t i = 0; i < count; ++i) {
        Bytes p(length, static_cast<uint8_t>(i));
        p[0] = 0xA8;
        p[1] = static_cast<uint8_t>(length >> 8);
        p[2] = static_cast<uint8_t>(length);
        held.push_back(p);
    }
    Feed(Wire({kPause}));
    for (const Bytes& p : held)
        Feed(Wire({p}));
    EXPECT_EQ(Dispatched(), held);
    EXPECT_FALSE(connection->IsPaused());
}

INSTANTIATE_TEST_SUITE_P(Phases, FramingPause, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Game" : "Login"; });

// The server owes the rest of a packet it began, or an answer to a keep-alive: once nothing has
// come for the whole timeout it has stalled; what arrives in time, or a timeout of 0, clears it.
TEST_F(Framing, AServerThatStopsHalfWayThroughAPacketOrAKeepAliveHasStalled) {
    clock.SetTick(1000);
    connection->SetGamePhase(true);
    EXPECT_FALSE(connection->HasStalled(clock.TickMs() + 100000, 3000)) << "nothing owed";
    const Bytes wire = Wire({kList});
    Feed(Bytes(wire.begin(), wire.begin() + 2));
    clock.Advance(2999);
    EXPECT_FALSE(connection->HasStalled(clock.TickMs(), 3000));
    clock.Advance(1);
    EXPECT_TRUE(connection->HasStalled(clock.TickMs(), 3000));
    EXPECT_FALSE(connection->HasStalled(clock.TickMs(), 0));
    Feed(Bytes(wire.begin() + 2, wire.end()));
    ASSERT_EQ(Dispatched().size(), 1u);
    clock.Advance(60000);
    EXPECT_FALSE(connection->HasStalled(clock.TickMs(), 3000)) << "the packet is whole";

    ASSERT_TRUE(connection->SendPacket(Bytes{0x73, 0x00}));
    clock.Advance(3000);
    EXPECT_TRUE(connection->HasStalled(clock.TickMs(), 3000)) << "the keep-alive went unanswered";
    Feed(Wire({kPing}));
    clock.Advance(60000);
    EXPECT_FALSE(connection->HasStalled(clock.TickMs(), 3000));
}

TEST_F(Framing, PhaseChangeWhilePausedDropsTheHeldPackets) {
    Feed(Wire({kPause, kPing}));
    ASSERT_EQ(connection->PausedPacketCount(), 1u);
    connection->SetGamePhase(true);
    EXPECT_FALSE(connection->IsPaused());
    EXPECT_EQ(connection->PausedPacketCount(), 0u);
    Feed(Wire({kList}));
    EXPECT_EQ(Dispatched(), std::vector<Bytes>{kList});
}

}  // namespace
