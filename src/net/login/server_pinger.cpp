#include "net/login/server_pinger.h"

#include <array>

#include "app/report/report.h"
#include "platform/clock.h"
#include "platform/thread_priority.h"

namespace {

std::unique_ptr<CServerPinger> g_pinger;
uint16_t g_localPort = CServerPinger::kPingPort;
uint16_t g_targetPort = CServerPinger::kPingPort;
constexpr int kLowestSteps = 19;
constexpr int kReceiveWaitMs = 1;

}  // namespace

CServerPinger::CServerPinger(Options options) : options_(std::move(options)) {
    if (options_.startThread)
        worker_ = std::thread([this] { Run(); });
}

CServerPinger::~CServerPinger() {
    stop_.store(true);
    if (worker_.joinable())
        worker_.join();
    socket_.Close();
}

uint32_t CServerPinger::Now() const {
    return options_.clock ? options_.clock() : platform::GetTickCount();
}

void CServerPinger::Run() {
    platform::LowerCurrentThreadPriority(kLowestSteps);
    while (!stop_.load()) {
        Service();
        // The wait for a reply stands in for the pass's pause, so replies are taken at once.
        if (!socket_.IsOpen() || !socket_.WaitReadable(kReceiveWaitMs))
            platform::SleepMs(1);
    }
}

int32_t CServerPinger::AddTarget(uint32_t address) {
    std::lock_guard guard(lock_);
    if (static_cast<int32_t>(targets_.size()) >= kMaxTargets)
        return -1;
    CPingTarget target;
    target.address = address;
    target.lastSendTime = Now();
    targets_.push_back(target);
    return static_cast<int32_t>(targets_.size());
}

std::optional<CPingTarget> CServerPinger::GetTarget(int32_t index) const {
    std::lock_guard guard(lock_);
    if (index < 0 || index >= static_cast<int32_t>(targets_.size()))
        return std::nullopt;
    return targets_[static_cast<size_t>(index)];
}

int32_t CServerPinger::GetTargetCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int32_t>(targets_.size());
}

void CServerPinger::SetCallback(std::function<void(int32_t)> callback) {
    std::lock_guard guard(lock_);
    callback_ = std::move(callback);
}

void CServerPinger::ClearCallback() {
    SetCallback(nullptr);
}

uint16_t CServerPinger::BoundPort() const {
    std::lock_guard guard(lock_);
    return boundPort_;
}

bool CServerPinger::EnsureSocket() {
    if (socket_.IsOpen())
        return true;
    // Port 12000 is taken by a second client on the same machine: any free port does as well,
    // since replies come back to the port the probe came from.
    if (!socket_.Open(options_.localPort) && !socket_.Open(0)) {
        if (!bindReported_)
            ReportError("Server pinger: no UDP socket could be bound; servers are not pinged");
        bindReported_ = true;
        return false;
    }
    boundPort_ = socket_.Port();
    return true;
}

void CServerPinger::TakeReply(std::span<const uint8_t> datagram, uint32_t fromAddress,
                              uint16_t fromPort, uint32_t now) {
    if (datagram.size() != kProbeSize || datagram[0] != (kPingPort >> 8) ||
        datagram[1] != (kPingPort & 0xFF))
        return;
    const int32_t index = static_cast<int8_t>(datagram[2]);
    if (index < 0 || index >= static_cast<int32_t>(targets_.size()))
        return;
    CPingTarget& target = targets_[static_cast<size_t>(index)];
    if (fromAddress != target.address || fromPort != options_.targetPort)
        return;
    const uint32_t tick = uint32_t(datagram[3]) | uint32_t(datagram[4]) << 8 |
                          uint32_t(datagram[5]) << 16 | uint32_t(datagram[6]) << 24;
    const uint32_t rtt = now - tick;
    if (rtt > kMaxRoundTripMs || rtt > now - target.lastSendTime + kSendIntervalMs * 2)
        return;
    target.minimumRoundTrip = std::min(target.minimumRoundTrip, rtt);
    target.maximumRoundTrip = std::max(target.maximumRoundTrip, rtt);
    const uint64_t total = uint64_t{target.averageRoundTrip} * target.received + rtt;
    target.averageRoundTrip = static_cast<uint32_t>(total / (uint64_t{target.received} + 1));
    ++target.received;
}

void CServerPinger::Service() {
    std::lock_guard guard(lock_);
    if (!EnsureSocket())
        return;
    uint32_t now = Now();
    for (size_t i = 0; i < targets_.size(); ++i) {
        CPingTarget& target = targets_[i];
        if (now - target.lastSendTime <= kSendIntervalMs)
            continue;
        std::array<uint8_t, kProbeSize> probe{};
        probe[0] = kPingPort >> 8;
        probe[1] = kPingPort & 0xFF;
        probe[2] = static_cast<uint8_t>(i);
        for (int b = 0; b < 4; ++b)
            probe[3 + b] = static_cast<uint8_t>(now >> (8 * b));
        if (socket_.SendTo(target.address, options_.targetPort, probe)) {
            target.lastSendTime = now;
            ++target.sent;
        }
    }
    bool received = false;
    std::array<uint8_t, kProbeSize + 1> buffer{};
    while (std::optional<platform::Datagram> d = socket_.ReceiveFrom(buffer)) {
        received = true;
        now = Now();
        TakeReply(std::span(buffer).first(d->size), d->address, d->port, now);
    }
    if (callback_ && ((received && now - lastCallback_ >= kCallbackAfterReplyMs) ||
                      now - lastCallback_ > kSendIntervalMs)) {
        lastCallback_ = now;
        callback_(0);
    }
}

CServerPinger* CreateServerPinger() {
    g_pinger.reset();
    CServerPinger::Options options;
    options.localPort = g_localPort;
    options.targetPort = g_targetPort;
    g_pinger = std::make_unique<CServerPinger>(options);
    return g_pinger.get();
}

void DestroyServerPinger() {
    g_pinger.reset();
}

CServerPinger* GetServerPinger() {
    return g_pinger.get();
}

void SetServerPingerPorts(uint16_t localPort, uint16_t targetPort) {
    g_localPort = localPort;
    g_targetPort = targetPort;
}
