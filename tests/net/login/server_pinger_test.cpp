// The server pinger against a UDP echo on 127.0.0.1: probes every five seconds of its clock,
// the round-trip figures, and replies that are short or come from elsewhere.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "net/login/server_pinger.h"
#include "platform/udp_socket.h"

namespace {

constexpr uint32_t kLoopback = 0x7F000001;

// Sends back whatever arrives, `delay` ms of the pinger's clock later, or a reply of its own.
class Echo {
public:
    Echo() { socket.Open(0); }
    // Answers every waiting probe: as it came, cut short, or from another socket.
    int Answer(bool shorten = false, platform::UdpSocket* from = nullptr) {
        int answered = 0;
        uint8_t buffer[64];
        for (int wait = 0; wait < 200 && answered == 0; ++wait) {
            while (auto d = socket.ReceiveFrom(buffer)) {
                const size_t size = shorten ? d->size - 1 : d->size;
                (from != nullptr ? *from : socket)
                    .SendTo(d->address, d->port, std::span(buffer, size));
                ++answered;
            }
            if (answered == 0)
                socket.WaitReadable(10);
        }
        return answered;
    }
    platform::UdpSocket socket;
};

struct Clock {
    std::atomic<uint32_t> now{1000};
    std::function<uint32_t()> Function() {
        return [this] { return now.load(); };
    }
};

CServerPinger::Options StepOptions(Echo& echo, Clock& clock) {
    CServerPinger::Options options;
    options.localPort = 0;
    options.targetPort = echo.socket.Port();
    options.clock = clock.Function();
    options.startThread = false;
    return options;
}

// Services until the replies are in (they take a moment through the loopback).
void ServiceFor(CServerPinger& pinger, int passes = 50) {
    for (int i = 0; i < passes; ++i) {
        pinger.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(ServerPinger, ProbesAfterFiveSecondsAndTimesTheReplies) {
    Echo echo;
    Clock clock;
    CServerPinger pinger(StepOptions(echo, clock));
    ASSERT_EQ(pinger.AddTarget(kLoopback), 1);
    pinger.Service();
    clock.now += 5000;
    pinger.Service();
    EXPECT_EQ(pinger.GetTarget(0)->sent, 0u);
    clock.now += 1;
    pinger.Service();
    EXPECT_EQ(pinger.GetTarget(0)->sent, 1u);
    ASSERT_EQ(echo.Answer(), 1);
    clock.now += 30;
    ServiceFor(pinger);
    CPingTarget t = *pinger.GetTarget(0);
    EXPECT_EQ(t.received, 1u);
    EXPECT_EQ(t.minimumRoundTrip, 30u);
    EXPECT_EQ(t.maximumRoundTrip, 30u);
    EXPECT_EQ(t.averageRoundTrip, 30u);

    clock.now += 5001;
    pinger.Service();
    ASSERT_EQ(echo.Answer(), 1);
    clock.now += 90;
    ServiceFor(pinger);
    t = *pinger.GetTarget(0);
    EXPECT_EQ(t.sent, 2u);
    EXPECT_EQ(t.received, 2u);
    EXPECT_EQ(t.minimumRoundTrip, 30u);
    EXPECT_EQ(t.maximumRoundTrip, 90u);
    EXPECT_EQ(t.averageRoundTrip, 60u);
}

TEST(ServerPinger, IgnoresShortRepliesAndForeignSenders) {
    Echo echo;
    platform::UdpSocket stranger;
    ASSERT_TRUE(stranger.Open(0));
    Clock clock;
    CServerPinger pinger(StepOptions(echo, clock));
    pinger.AddTarget(kLoopback);
    struct Case {
        bool shorten;
        platform::UdpSocket* from;
    };
    // A datagram one byte short of a probe, and a whole one from another port than the target's.
    for (Case c : {Case{true, nullptr}, Case{false, &stranger}}) {
        clock.now += 5001;
        pinger.Service();
        ASSERT_EQ(echo.Answer(c.shorten, c.from), 1);
        clock.now += 10;
        ServiceFor(pinger);
    }
    const CPingTarget t = *pinger.GetTarget(0);
    EXPECT_EQ(t.sent, 2u);
    EXPECT_EQ(t.received, 0u);
    EXPECT_EQ(t.maximumRoundTrip, 0u);
}

TEST(ServerPinger, HoldsAtMost128TargetsAndNamesOnlyThose) {
    Echo echo;
    Clock clock;
    CServerPinger pinger(StepOptions(echo, clock));
    for (int i = 0; i < 128; ++i)
        ASSERT_EQ(pinger.AddTarget(kLoopback), i + 1);
    EXPECT_EQ(pinger.AddTarget(kLoopback), -1);
    EXPECT_FALSE(pinger.GetTarget(-1));
    EXPECT_FALSE(pinger.GetTarget(128));
    EXPECT_TRUE(pinger.GetTarget(127));
}

TEST(ServerPinger, CallsBackAfterARepliedPassOrEveryFiveSeconds) {
    Echo echo;
    Clock clock;
    CServerPinger pinger(StepOptions(echo, clock));
    int calls = 0;
    pinger.SetCallback([&](int32_t) { ++calls; });
    pinger.Service();
    EXPECT_EQ(calls, 0);
    clock.now += 5001;
    pinger.Service();
    EXPECT_EQ(calls, 1);
    pinger.AddTarget(kLoopback);
    clock.now += 5001;
    pinger.Service();
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(echo.Answer(), 1);
    clock.now += 100;
    ServiceFor(pinger);
    EXPECT_EQ(calls, 2);
    clock.now += 5001;
    pinger.Service();
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(echo.Answer(), 1);
    clock.now += 600;
    ServiceFor(pinger);
    EXPECT_EQ(calls, 4);
}

// The default wiring: the worker thread, the system clock, the ports set for new pingers.
TEST(ServerPingerThreaded, WorkerThreadStartsAndStopsPromptly) {
    Echo echo;
    SetServerPingerPorts(0, echo.socket.Port());
    CServerPinger* pinger = CreateServerPinger();
    pinger->AddTarget(kLoopback);
    const auto start = std::chrono::steady_clock::now();
    while (pinger->BoundPort() == 0 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_NE(pinger->BoundPort(), 0);
    DestroyServerPinger();
    EXPECT_EQ(GetServerPinger(), nullptr);
    SetServerPingerPorts(CServerPinger::kPingPort, CServerPinger::kPingPort);
}

// A second client holds the ping port: the pinger binds another one instead of giving up.
TEST(ServerPinger, TakesAnotherPortWhenItsOwnIsTaken) {
    Echo echo;
    Clock clock;
    auto options = StepOptions(echo, clock);
    options.localPort = echo.socket.Port();
    CServerPinger pinger(options);
    pinger.Service();
    EXPECT_NE(pinger.BoundPort(), 0);
    EXPECT_NE(pinger.BoundPort(), echo.socket.Port());
}

}  // namespace
