// The main loop's wait: network input ends it as a message or a window event does, the sockets
// are left alone once it ends, and with nothing arriving it lasts its time.
#include "platform/socket_wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/desktop.h"
#include "platform/message_queue.h"
#include "platform/socket.h"
#include "platform/window.h"

namespace {

using Clock = std::chrono::steady_clock;

// A connected pair of loopback sockets.
struct SocketPair {
    platform::SocketHandle client = platform::kNoSocket;
    platform::SocketHandle server = platform::kNoSocket;

    SocketPair() {
        const platform::SocketHandle listener = platform::ListenTcp(0x7F000001, 0);
        client = platform::OpenTcpSocket();
        EXPECT_TRUE(
            platform::ConnectSocket(client, 0x7F000001, platform::LocalPort(listener), 2000));
        for (int i = 0; i < 200 && server == platform::kNoSocket; ++i) {
            server = platform::AcceptSocket(listener);
            if (server == platform::kNoSocket) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        platform::CloseSocket(listener);
    }
    ~SocketPair() {
        platform::CloseSocket(client);
        platform::CloseSocket(server);
    }
};

class SocketWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::InitVideo());
        window = platform::Window::Open("socket wait", 64, 64, false);
        ASSERT_TRUE(window);
        platform::Message m;
        while (platform::PeekMessage(m)) {
        }
    }
    void TearDown() override {
        window.reset();
        platform::ShutdownVideo();
        platform::ClearMessages();
    }
    std::unique_ptr<platform::Window> window;
};

TEST_F(SocketWaitTest, InputOnASocketEndsTheWaitAndAnIdleWaitLastsItsTime) {
    SocketPair pair;
    ASSERT_NE(pair.server, platform::kNoSocket);
    const platform::PollItem watched{pair.client};

    // Nothing arrives: the wait runs out and reports no message.
    const auto idleStart = Clock::now();
    EXPECT_FALSE(platform::WaitForMessageOrSocket(40, {&watched, 1}));
    EXPECT_GE(Clock::now() - idleStart, std::chrono::milliseconds(35));

    // A byte from the peer while the wait runs ends it long before its time.
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const uint8_t byte = 0x73;
        EXPECT_TRUE(platform::SendAll(pair.server, {&byte, 1}, 1000));
    });
    const auto start = Clock::now();
    const bool message = platform::WaitForMessageOrSocket(20000, {&watched, 1});
    const auto waited = Clock::now() - start;
    sender.join();
    EXPECT_FALSE(message) << "a socket is no message";
    EXPECT_LT(waited, std::chrono::seconds(10));
    platform::PollItem item{pair.client};
    EXPECT_EQ(platform::PollSockets({&item, 1}, 0), 1);
    EXPECT_TRUE(item.readable);

    // Unread input ends the next wait at once, and a message still ends a wait.
    const auto again = Clock::now();
    platform::WaitForMessageOrSocket(20000, {&watched, 1});
    EXPECT_LT(Clock::now() - again, std::chrono::seconds(10));
    platform::PostMessage({platform::kMessageUser, 1, 2});
    EXPECT_TRUE(platform::WaitForMessageOrSocket(20000, {}));
}

}  // namespace
