// UDP sockets for the server pinger: IPv4 only, non-blocking, bound to a port of the caller's
// choice (0: any free one), datagrams sent to and received from host-order addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace platform {

struct Datagram {
    size_t size;
    uint32_t address;  // host byte order
    uint16_t port;
};

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // A new non-blocking socket bound to the port on every local address; false (and closed)
    // when the socket cannot be made or the port is taken.
    bool Open(uint16_t port);
    bool IsOpen() const { return handle_ >= 0; }
    void Close();
    // The bound port, 0 when closed.
    uint16_t Port() const;
    // True when the whole datagram went out.
    bool SendTo(uint32_t address, uint16_t port, std::span<const uint8_t> bytes);
    // The next waiting datagram (cut to the buffer), or nothing when none waits.
    std::optional<Datagram> ReceiveFrom(std::span<uint8_t> buffer);
    // Waits at most timeoutMs for a datagram; true when one waits.
    bool WaitReadable(int timeoutMs);

private:
    int handle_ = -1;
};

}  // namespace platform
