// The server pinger: while the server selection is shown, a worker thread of lowest priority
// sends a 40-byte UDP probe to every listed game server every five seconds and times the echoed
// probes, so that the selection can show latency and loss. One pinger at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/udp_socket.h"

// One target's figures; GetTarget hands out a copy taken under the pinger's lock.
struct CPingTarget {
    uint32_t address = 0;  // IPv4, host byte order
    uint32_t sent = 0;
    uint32_t received = 0;
    uint32_t minimumRoundTrip = 1000;
    uint32_t maximumRoundTrip = 0;
    uint32_t averageRoundTrip = 0;
    uint32_t lastSendTime = 0;
};

class CServerPinger {
public:
    static constexpr int32_t kMaxTargets = 128;
    static constexpr uint16_t kPingPort = 12000;
    static constexpr size_t kProbeSize = 40;
    static constexpr uint32_t kSendIntervalMs = 5000;
    static constexpr uint32_t kCallbackAfterReplyMs = 500;
    // Round trips longer than this are not plausible replies to our own probes.
    static constexpr uint32_t kMaxRoundTripMs = 60000;

    struct Options {
        // The local port to bind (0: any free port) and the port probes go to.
        uint16_t localPort = kPingPort;
        uint16_t targetPort = kPingPort;
        // The milliseconds clock; the platform tick when empty.
        std::function<uint32_t()> clock;
        // False: no worker thread; the owner calls Service itself.
        bool startThread = true;
    };

    explicit CServerPinger(Options options);
    ~CServerPinger();
    CServerPinger(const CServerPinger&) = delete;
    CServerPinger& operator=(const CServerPinger&) = delete;

    // The new target count, or -1 when 128 targets exist.
    int32_t AddTarget(uint32_t address);
    std::optional<CPingTarget> GetTarget(int32_t index) const;
    int32_t GetTargetCount() const;
    // The callback runs on the worker thread with the lock held: it must only set a flag.
    void SetCallback(std::function<void(int32_t)> callback);
    void ClearCallback();
    // One pass: create the socket when needed, send the due probes, take the replies, call back.
    void Service();
    // The port the socket is bound to, 0 before the first pass.
    uint16_t BoundPort() const;

private:
    void Run();
    bool EnsureSocket();
    void TakeReply(std::span<const uint8_t> datagram, uint32_t fromAddress, uint16_t fromPort,
                   uint32_t now);
    uint32_t Now() const;

    Options options_;
    mutable std::mutex lock_;
    std::vector<CPingTarget> targets_;
    std::function<void(int32_t)> callback_;
    uint32_t lastCallback_ = 0;
    platform::UdpSocket socket_;
    bool bindReported_ = false;
    uint16_t boundPort_ = 0;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

// Replaces the current pinger with a new one (its thread started).
CServerPinger* CreateServerPinger();
// Stops, joins and deletes the current pinger.
void DestroyServerPinger();
CServerPinger* GetServerPinger();
// The ports new pingers use (tests: a free local port and an echo's port).
void SetServerPingerPorts(uint16_t localPort, uint16_t targetPort);
