// TCP sockets for the client's connections: IPv4 only, non-blocking once connected, a connect
// with a bounded wait, sends that never raise SIGPIPE, a would-block told apart from an error,
// and one poll over any number of sockets. The listening half serves the loopback test server.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;

enum class SocketStatus {
    Done,        // `bytes` were moved (at least one)
    WouldBlock,  // nothing can move now; try again when the poll says so
    Closed,      // the peer closed its side (a receive of 0 bytes)
    Failed,      // the connection is broken
};

struct SocketResult {
    SocketStatus status;
    size_t bytes;
};

// A new IPv4 TCP socket, or kNoSocket.
SocketHandle OpenTcpSocket();
// Connects to an IPv4 address and port (both in host byte order), waiting at most timeoutMs.
// The socket is left non-blocking.
bool ConnectSocket(SocketHandle socket, uint32_t address, uint16_t port, uint32_t timeoutMs);
// Sends all the bytes, waiting at most timeoutMs in all for the socket to take them.
bool SendAll(SocketHandle socket, std::span<const uint8_t> bytes, uint32_t timeoutMs);
SocketResult SendOnSocket(SocketHandle socket, std::span<const uint8_t> bytes);
SocketResult ReceiveFromSocket(SocketHandle socket, std::span<uint8_t> buffer);
void CloseSocket(SocketHandle socket);

struct PollItem {
    SocketHandle socket = kNoSocket;
    bool wantWrite = false;
    // False waits for writability (and errors) only: unread input does not end the wait.
    bool wantRead = true;
    // Results: data or the peer's close can be read; the queue can be written; an error.
    bool readable = false;
    bool writable = false;
    bool exception = false;
};

// Waits at most timeoutMs for any socket to be ready and fills in the results. Returns how many
// sockets are ready, or -1 when the poll itself failed.
int PollSockets(std::span<PollItem> items, int timeoutMs);

// The first IPv4 address of the local host's name, in host byte order; 0 when the look-up fails.
uint32_t LocalIPv4();

// A non-blocking socket listening on an IPv4 address and port (0: any free port), or kNoSocket.
SocketHandle ListenTcp(uint32_t address, uint16_t port);
// The local port a socket is bound to, in host byte order; 0 when unknown.
uint16_t LocalPort(SocketHandle socket);
// The next waiting connection as a non-blocking socket, or kNoSocket when none waits.
SocketHandle AcceptSocket(SocketHandle listener);

}  // namespace platform
