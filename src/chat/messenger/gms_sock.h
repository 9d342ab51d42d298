// CGMSSock: the messenger link's buffered socket. Lines both ways are UTF-16 little-endian text
// ended by a zero unit; the socket keeps a receive buffer that it splits into lines and a send
// queue that takes whole lines or nothing. The link never opens a connection by itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "net/transport/socket.h"

class CGMSSock : public CBufferedSocket {
public:
    static constexpr size_t kReceiveSize = 524288;
    static constexpr size_t kSendSize = 65536;
    // A line longer than this is dropped.
    static constexpr size_t kMaxLineUnits = 30000;

    CGMSSock();
    ~CGMSSock() override;

    // Reports success and opens nothing: the messenger service is not reached from here.
    bool Connect(uint16_t port);
    // Takes an already connected non-blocking socket (closing any held one).
    void Attach(platform::SocketHandle socket);
    // Appends the line and its zero unit when both fit whole in the free send queue; the bytes
    // queued, else 0.
    int32_t QueueLine(std::u16string_view line);
    // One pass: reconnect while no socket is held, else read, write and hand out whole lines.
    void Poll();
    // Sends what the queue holds; true while bytes remain. False, after the reconnect path,
    // when no socket is held or the send failed.
    bool Flush();

    // Takes bytes as a read of the socket would: into the receive buffer, whole lines handed
    // out whenever the buffer fills and at the end.
    void Feed(std::span<const uint8_t> bytes);

    size_t ReceivedLength() const { return received_; }
    size_t QueuedLength() const { return queued_; }
    uint64_t BytesSent() const { return bytesSent_; }
    uint64_t BytesReceived() const { return bytesReceived_; }

private:
    // Closes the socket and goes through the reconnect path.
    void Fail();
    // Hands every complete line of the receive buffer to HandleGMChatLine and keeps the rest.
    void SplitLines();

    std::vector<uint8_t> receive_;
    std::vector<uint8_t> send_;
    size_t received_ = 0;
    size_t queued_ = 0;
    // A line that filled the whole receive buffer is being skipped up to its terminator.
    bool skipping_ = false;
    uint64_t bytesSent_ = 0;
    uint64_t bytesReceived_ = 0;
};

// Drops the link's socket state back to "not available" and, when an account number and a game
// connection allow it (never, while the number stays -1), connects again at most once a minute.
void GMChatReconnect();
