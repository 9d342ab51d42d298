/*
 * Wraps one IPv4 datagram socket, whose descriptor is the object's whole state, with -1 meaning
 * closed. Open must succeed before anything can be sent or received; on a closed socket the other
 * calls report failure or nothing. Since the socket does not block, a caller that wants to pause
 * for data uses WaitReadable before ReceiveFrom.
 */
#include "platform/udp_socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {

UdpSocket::~UdpSocket() {
    Close();
}

bool UdpSocket::Open(uint16_t port) {
    // Reopening drops the earlier socket first, so its descriptor does not leak.
    Close();
    handle_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (handle_ < 0)
        return false;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(port);
    if (::bind(handle_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        Close();
        return false;
    }
    return true;
}

void UdpSocket::Close() {
    if (handle_ >= 0)
        ::close(handle_);
    // Resetting the handle makes a second Close harmless; otherwise it could close a descriptor
    // the system had since given to something else.
    handle_ = -1;
}

uint16_t UdpSocket::Port() const {
    if (handle_ < 0)
        return 0;
    sockaddr_in local{};
    socklen_t length = sizeof local;
    // Asking the system yields the real port even when Open was given 0.
    if (::getsockname(handle_, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return 0;
    return ntohs(local.sin_port);
}

bool UdpSocket::SendTo(uint32_t address, uint16_t port, std::span<const uint8_t> bytes) {
    if (handle_ < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    to.sin_port = htons(port);
    const ssize_t sent = ::sendto(handle_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    // A full send buffer gives -1 instead of waiting, which also ends as false.
    return sent == static_cast<ssize_t>(bytes.size());
}

std::optional<Datagram> UdpSocket::ReceiveFrom(std::span<uint8_t> buffer) {
    if (handle_ < 0)
        return std::nullopt;
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t got = ::recvfrom(handle_, buffer.data(), buffer.size(), 0,
                                   reinterpret_cast<sockaddr*>(&from), &length);
    // Zero is a valid result, an empty datagram; negative covers both nothing waiting and a real
    // error.
    if (got < 0)
        return std::nullopt;
    return Datagram{static_cast<size_t>(got), ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)};
}

bool UdpSocket::WaitReadable(int timeoutMs) {
    if (handle_ < 0)
        return false;
    pollfd item{handle_, POLLIN, 0};
    // A negative timeout waits without limit, and 0 just checks. An interrupted wait returns false
    // as well.
    return ::poll(&item, 1, timeoutMs) > 0 && (item.revents & POLLIN) != 0;
}

}  // namespace platform
