/*
 * Carries the packet stream over one socket: it connects and sends the seed, queues outgoing
 * packets, and gathers received bytes for ProcessReceived. SendPacket only queues; Flush puts the
 * queue on the socket and keeps what was not taken. While encryption_ is on, gamePhase_ picks the
 * layer: before the game phase packets are scrambled as they are queued, and in it they are
 * enciphered at the flush and received bytes are XORed with a pad. These layers depend on byte
 * order, so each byte must pass through them once and in sequence.
 */
#include "net/transport/packet_connection.h"

#include <algorithm>
#include <cstring>

#include "app/report/report.h"
#include "app/shell/main_window.h"
#include "net/transport/connections.h"
#include "net/transport/packet_codec.h"
#include "net/transport/packet_table.h"
#include "net/transport/stream_keys.h"
#include "platform/clock.h"

CPacketConnection::CPacketConnection() {
    BuildHuffmanTree();
}

CPacketConnection::~CPacketConnection() = default;

void CPacketConnection::ResetStreams() {
    enciphered_ = 0;
    huffman_ = {};
    receiveFill_ = 0;
    receiveStart_ = 0;
    sendLength_ = 0;
    paused_ = false;
    readPosition_ = 0;
    ClearPauseQueue();
    cipher_.Reset();
    receivePadCounter_ = 0;
    receive_.fill(0);
    send_.fill(0);
    work_.fill(0);
    lastReceiveTick_ = platform::GetTickCount();
    keepAliveOwed_ = false;
}

void CPacketConnection::OnClosed() {
    shardConnection_ = false;
    enteredWorld_ = false;
    plainSeed_ = false;
    gamePhase_ = false;
    encryption_ = false;
    scrambler_.Reset();
    ResetStreams();
    ++framingGeneration_;
    ++closeCount_;
    CSocket::OnClosed();
}

bool CPacketConnection::OnException() {
    Close();
    OnConnectionLost();
    return false;
}

bool CPacketConnection::Connect(uint32_t address, uint16_t port) {
    if (IsOpen())
        Close();
    // Also drops anything queued while no socket was open, since SendPacket does not test for one.
    ResetStreams();
    handle_ = platform::OpenTcpSocket();
    if (handle_ == platform::kNoSocket)
        return false;
    // A failed connect is told by the return value alone; OnConnectionLost is called only for a
    // failure after this point.
    if (!platform::ConnectSocket(handle_, address, port, kConnectTimeoutMs)) {
        platform::CloseSocket(handle_);
        handle_ = platform::kNoSocket;
        return false;
    }
    if (IsEditingMode()) {
        encryption_ = false;
        return true;
    }
    uint32_t seed = GetConnectionSeed();
    // Zero counts as no seed yet. The replacement is stored so that later calls of
    // GetConnectionSeed can find the value the stream was keyed with.
    if (seed == 0) {
        seed = GetLocalIPv4();
        SetConnectionSeed(seed);
    }
    const uint8_t seedBytes[4] = {static_cast<uint8_t>(seed >> 24),
                                  static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 8),
                                  static_cast<uint8_t>(seed)};
    // The seed bypasses the send queue, so it goes out unscrambled and ahead of any packet.
    if (!platform::SendAll(handle_, seedBytes, kConnectTimeoutMs)) {
        Close();
        OnConnectionLost();
        return false;
    }
    StartStreamLayers(seed);
    return true;
}

void CPacketConnection::StartStreamLayers(uint32_t seed) {
    const StreamKeys& keys = GetStreamKeys();
    encryption_ = true;
    scrambler_.Init(seed, keys);
    // Set up now although it is used only once gamePhase_ is on. The pad is taken after Init
    // because it belongs to the keyed cipher.
    cipher_.Init(GameCipherKeyWord(seed, plainSeed_, keys.cipherKey));
    receivePad_ = cipher_.ReceivePad();
    receivePadCounter_ = 0;
}

void CPacketConnection::AddReceived(size_t count) {
    if (count > 0) {
        lastReceiveTick_ = platform::GetTickCount();
        keepAliveOwed_ = false;
    }
    uint8_t* bytes = receive_.data() + receiveFill_;
    // The counter runs on across reads, so a packet split over two reads decodes like one: after 5
    // bytes the next uses pad byte 5. The bytes must already lie at receiveFill_.
    if (encryption_ && gamePhase_) {
        for (size_t i = 0; i < count; ++i)
            bytes[i] ^= receivePad_[receivePadCounter_++ % receivePad_.size()];
    }
    receiveFill_ += static_cast<uint32_t>(count);
}

size_t CPacketConnection::ReceiveBytes(std::span<const uint8_t> bytes) {
    // Takes only what fits; the caller learns from the returned count how much it must offer
    // again.
    size_t count = std::min(bytes.size(), kReceiveSize - receiveFill_);
    std::memcpy(receive_.data() + receiveFill_, bytes.data(), count);
    AddReceived(count);
    if (receiveFill_ > 0)
        ProcessReceived();
    return count;
}

bool CPacketConnection::OnReadable() {
    const uint32_t closes = closeCount_;
    bool peerGone = false;
    while (receiveFill_ < kReceiveSize) {
        auto room = std::span(receive_).subspan(receiveFill_);
        platform::SocketResult r = platform::ReceiveFromSocket(handle_, room);
        if (r.status == platform::SocketStatus::WouldBlock)
            break;
        if (r.status != platform::SocketStatus::Done) {
            peerGone = true;
            break;
        }
        AddReceived(r.bytes);
    }
    // What arrived before the peer went away is still delivered.
    if (receiveFill_ > 0)
        ProcessReceived();
    // Processing may have closed the connection. The count, unlike IsOpen, also shows a close
    // followed by a new connect, which the peerGone branch must not tear down.
    if (closes != closeCount_)
        return false;
    if (peerGone) {
        Close();
        OnConnectionLost();
        return false;
    }
    return true;
}

bool CPacketConnection::Flush() {
    if (!IsOpen()) {
        if (!IsTearingDown())
            OnConnectionLost();
        return false;
    }
    const bool cipherOn = encryption_ && gamePhase_;
    // enciphered_ marks the part of the queue already done, so bytes left from a partial send are
    // not enciphered twice. With 60 of 100 done, only the last 40 are.
    if (cipherOn && enciphered_ < sendLength_) {
        cipher_.Apply(std::span(send_).subspan(enciphered_, sendLength_ - enciphered_));
        enciphered_ = sendLength_;
    }
    platform::SocketResult r = platform::SendOnSocket(handle_, SendQueue());
    if (r.status == platform::SocketStatus::Failed || r.status == platform::SocketStatus::Closed) {
        Close();
        OnConnectionLost();
        return false;
    }
    if (r.status == platform::SocketStatus::Done && r.bytes > 0) {
        uint32_t sent = static_cast<uint32_t>(r.bytes);
        // After 30 of 100 bytes are sent, 70 move to the front and the freed 30 are zeroed, so no
        // sent bytes stay behind. enciphered_ drops by the same 30.
        std::memmove(send_.data(), send_.data() + sent, sendLength_ - sent);
        std::memset(send_.data() + sendLength_ - sent, 0, sent);
        sendLength_ -= sent;
        if (cipherOn)
            enciphered_ -= std::min(enciphered_, sent);
    }
    return sendLength_ > 0;
}

void CPacketConnection::FlushAll() {
    // Only writability is waited for, so input that nobody reads here cannot turn the wait into
    // a spin; and the whole flush is bounded, so a peer that stops reading cannot hold us.
    const uint32_t start = platform::GetTickCount();
    while (Flush()) {
        // Unsigned subtraction stays right when the tick count wraps.
        const uint32_t waited = platform::GetTickCount() - start;
        if (waited >= kFlushTimeoutMs)
            return;
        platform::PollItem item{handle_, true, false};
        // A timeout or a poll error gives up, with the unsent bytes still queued.
        if (platform::PollSockets(std::span(&item, 1),
                                  static_cast<int>(kFlushTimeoutMs - waited)) <= 0)
            return;
    }
}

bool CPacketConnection::OnWritable() {
    return Flush();
}

bool CPacketConnection::SendPacket(std::span<const uint8_t> packet) {
    const uint8_t id = packet.empty() ? 0 : packet[0];
    const uint16_t length = PacketLength(packet);
    // An empty packet, such as that of a failed writer, has length 0 and ends here.
    if (length == 0 || length > packet.size()) {
        ReportError("Packet 0x%02X not sent: it does not hold its own length", id);
        return false;
    }
    // The packet is dropped whole, because part of one would break the framing of all that follow.
    if (sendLength_ + length > kSendSize) {
        ReportError("Packet 0x%02X of %u bytes dropped: the send queue is full", id,
                    unsigned{length});
        return false;
    }
    // Only the first unanswered keep-alive starts the clock; repeats would otherwise keep pushing
    // the timeout back. Any received byte clears it in AddReceived.
    if (id == kKeepAlivePacket && !keepAliveOwed_) {
        keepAliveOwed_ = true;
        keepAliveSentTick_ = platform::GetTickCount();
    }
    uint8_t* queued = send_.data() + sendLength_;
    std::memcpy(queued, packet.data(), length);
    // Works on the queued copy, so the caller's packet stays as built and can be sent again or
    // wiped.
    if (encryption_ && !gamePhase_)
        scrambler_.Apply(std::span(queued, length));
    sendLength_ += length;
    return true;
}

bool CPacketConnection::HasStalled(uint32_t now, uint32_t timeoutMs) const {
    if (timeoutMs == 0)
        return false;
    // In the game phase undecoded bits or a decoded part of a block are a packet begun; in the
    // login phase any bytes not yet framed.
    const bool partial =
        gamePhase_ ? receiveFill_ > 0 || huffman_.decodedCount > 0 : receiveFill_ > receiveStart_;
    if (partial && now - lastReceiveTick_ >= timeoutMs)
        return true;
    // Catches a silent peer even when no packet is half received.
    return keepAliveOwed_ && now - keepAliveSentTick_ >= timeoutMs;
}

void CPacketConnection::FailProtocol(const char* what, uint32_t id) {
    ReportError("Protocol error from the server (%s, packet 0x%02X): connection closed", what,
                unsigned{id});
    // Closing empties the receive buffer through OnClosed, so a caller must stop framing once this
    // returns.
    Close();
    OnConnectionLost();
}
