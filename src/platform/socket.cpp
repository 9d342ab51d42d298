/*
 * Wraps the POSIX socket calls so that a caller gets a handle, a flag or a SocketStatus and need
 * not look at errno. A client handle goes from OpenTcpSocket through ConnectSocket, which makes it
 * non-blocking; sends and receives then report WouldBlock, and PollSockets tells when to try
 * again. A server handle goes from ListenTcp to AcceptSocket. Nothing is kept between calls: the
 * caller owns each handle it is given and ends it with CloseSocket.
 */
#include "platform/socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace platform {
namespace {

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(address);
    sa.sin_port = htons(port);
    return sa;
}

bool SetNonBlocking(SocketHandle socket) {
    // The old flags are read first because F_SETFL replaces the whole set.
    int flags = fcntl(socket, F_GETFL, 0);
    return flags >= 0 && fcntl(socket, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool IsWouldBlock(int error) {
    return error == EAGAIN || error == EWOULDBLOCK;
}

// Waits for one socket to become writable; false on timeout or error.
bool WaitWritable(SocketHandle socket, int timeoutMs) {
    pollfd p{socket, POLLOUT, 0};
    int n;
    do {
        n = poll(&p, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    // A refused connect can report POLLOUT together with POLLERR, so writability alone does not
    // count as success.
    return n == 1 && (p.revents & POLLOUT) && !(p.revents & (POLLERR | POLLNVAL));
}

using SteadyClock = std::chrono::steady_clock;

int MsLeft(SteadyClock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now());
    // A negative timeout would make poll wait for ever, so a passed deadline becomes 0: look once,
    // do not wait.
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

SocketHandle OpenTcpSocket() {
    SocketHandle s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return s >= 0 ? s : kNoSocket;
}

bool ConnectSocket(SocketHandle socket, uint32_t address, uint16_t port, uint32_t timeoutMs) {
    // This must come before the connect, which would otherwise block for as long as the system
    // likes and ignore timeoutMs.
    if (!SetNonBlocking(socket))
        return false;
    sockaddr_in sa = MakeAddress(address, port);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0)
        return true;
    // After EINTR the connect goes on in the background, just as after EINPROGRESS, so both are
    // waited for instead of connecting again.
    if (errno != EINPROGRESS && errno != EINTR)
        return false;
    if (!WaitWritable(socket, static_cast<int>(timeoutMs)))
        return false;
    // Writable means only that the attempt is over; SO_ERROR holds how it ended.
    int error = 0;
    socklen_t size = sizeof error;
    return getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

bool SendAll(SocketHandle socket, std::span<const uint8_t> bytes, uint32_t timeoutMs) {
    // One deadline covers all the waits: of 1000 ms, a first wait of 700 leaves 300 for the rest.
    auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
    while (!bytes.empty()) {
        SocketResult r = SendOnSocket(socket, bytes);
        if (r.status == SocketStatus::Done) {
            // A send may take only a part: if 600 of 1000 bytes went, the loop goes on with the
            // last 400. When the call fails, earlier parts may already have been sent.
            bytes = bytes.subspan(r.bytes);
        } else if (r.status != SocketStatus::WouldBlock ||
                   !WaitWritable(socket, MsLeft(deadline))) {
            return false;
        }
    }
    return true;
}

SocketResult SendOnSocket(SocketHandle socket, std::span<const uint8_t> bytes) {
    ssize_t n;
    do {
        n = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    // Zero bytes taken from a non-empty span counts as WouldBlock, so SendAll waits for the socket
    // instead of spinning.
    if (n >= 0)
        return {n > 0 || bytes.empty() ? SocketStatus::Done : SocketStatus::WouldBlock,
                static_cast<size_t>(n)};
    return {IsWouldBlock(errno) ? SocketStatus::WouldBlock : SocketStatus::Failed, 0};
}

SocketResult ReceiveFromSocket(SocketHandle socket, std::span<uint8_t> buffer) {
    ssize_t n;
    do {
        n = ::recv(socket, buffer.data(), buffer.size(), 0);
    } while (n < 0 && errno == EINTR);
    if (n > 0)
        return {SocketStatus::Done, static_cast<size_t>(n)};
    // recv gives 0 for a closed peer and also for an empty buffer; only the first is Closed.
    if (n == 0)
        return {buffer.empty() ? SocketStatus::Done : SocketStatus::Closed, 0};
    return {IsWouldBlock(errno) ? SocketStatus::WouldBlock : SocketStatus::Failed, 0};
}

void CloseSocket(SocketHandle socket) {
    if (socket >= 0)
        ::close(socket);
}

int PollSockets(std::span<PollItem> items, int timeoutMs) {
    std::vector<pollfd> fds(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        fds[i].fd = items[i].socket;
        fds[i].events = static_cast<short>((items[i].wantRead ? POLLIN | POLLPRI : 0) |
                                           (items[i].wantWrite ? POLLOUT : 0));
    }
    int n;
    do {
        n = ::poll(fds.data(), fds.size(), timeoutMs);
    } while (n < 0 && errno == EINTR);
    for (size_t i = 0; i < items.size(); ++i) {
        // After a timeout or a failed poll all results are cleared, so none is left over from an
        // earlier call.
        short r = n > 0 ? fds[i].revents : 0;
        // A hang-up is read as such: the receive then sees the close (or the error).
        items[i].readable = r & (POLLIN | POLLHUP);
        items[i].writable = items[i].wantWrite && (r & POLLOUT);
        items[i].exception = r & (POLLPRI | POLLERR | POLLNVAL);
    }
    return n;
}

uint32_t LocalIPv4() {
    // The last byte is never handed out, so a name that is cut short still ends in a zero.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return 0;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || found == nullptr)
        return 0;
    uint32_t address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return address;
}

SocketHandle ListenTcp(uint32_t address, uint16_t port) {
    SocketHandle s = OpenTcpSocket();
    if (s == kNoSocket)
        return kNoSocket;
    int on = 1;
    // Set before bind, so that a port whose old connections still linger in TIME_WAIT can be bound
    // again.
    setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in sa = MakeAddress(address, port);
    if (::bind(s, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 || ::listen(s, 16) != 0 ||
        !SetNonBlocking(s)) {
        ::close(s);
        return kNoSocket;
    }
    return s;
}

// Tells which port the system picked after ListenTcp was given port 0.
uint16_t LocalPort(SocketHandle socket) {
    sockaddr_in sa{};
    socklen_t size = sizeof sa;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&sa), &size) != 0)
        return 0;
    return ntohs(sa.sin_port);
}

SocketHandle AcceptSocket(SocketHandle listener) {
    // On Linux an accepted socket does not inherit the listener's non-blocking flag, so it is
    // asked for here.
    SocketHandle s = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return s >= 0 ? s : kNoSocket;
}

}  // namespace platform
