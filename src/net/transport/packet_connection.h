// A connection that speaks packets: its fixed buffers, the stream layers in both directions
// (login scrambler, game cipher, receive pad, Huffman decoding), framing by the packet table and
// the pause queue. What a framed packet means is left to DispatchPacket, and what a lost
// connection means to OnConnectionLost.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "net/transport/huffman.h"
#include "net/transport/login_scrambler.h"
#include "net/transport/socket.h"
#include "net/transport/stream_cipher.h"

class CPacketConnection : public CBufferedSocket {
public:
    static constexpr size_t kReceiveSize = 524288;
    static constexpr size_t kSendSize = 65536;
    static constexpr size_t kWorkSize = 65536;
    // How long Connect waits for the server to accept, and for the seed to go out.
    static constexpr uint32_t kConnectTimeoutMs = 5000;
    // How long FlushAll may take in all.
    static constexpr uint32_t kFlushTimeoutMs = 5000;

    CPacketConnection();
    ~CPacketConnection() override;

    // Returns the connection to its initial state after its socket was closed: flags, key
    // words, counts, pause state and all three buffers cleared.
    void OnClosed() override;
    virtual void OnConnectionLost() {}
    // The poll saw an error on the socket: Close, then OnConnectionLost; false.
    virtual bool OnException();
    // Reads what has arrived and frames it; false when the connection failed.
    virtual bool OnReadable();
    // One Flush; true only while bytes remain queued.
    virtual bool OnWritable();
    virtual bool HasPendingOutput() const { return sendLength_ > 0; }
    // One framed packet that no pause holds: id byte first, exactly its length.
    virtual void DispatchPacket(std::span<const uint8_t>) {}

    // Connects (closing an open socket first), waiting a bounded time, and starts the stream
    // layers: outside editing mode the seed goes out first, most significant byte first, and
    // keys the scrambler, the cipher and the receive pad. The flags are left as they are. A
    // failed connect returns false with the socket closed and reports nothing.
    bool Connect(uint32_t address, uint16_t port);
    // Keys the scrambler, the cipher and the receive pad from the seed and turns encryption on:
    // what Connect does once the seed has gone out.
    void StartStreamLayers(uint32_t seed);
    // One write attempt of the send queue, enciphered first in the game phase. True while
    // bytes remain queued; a socket that cannot take more now keeps its queue.
    bool Flush();
    // Flushes until the queue is empty, the connection fails or kFlushTimeoutMs have passed,
    // waiting for the socket to take more in between.
    void FlushAll();
    // Queues one built packet (the packet table gives its length), scrambled in the login
    // phase. A packet that does not fit the queue is dropped whole and reported.
    bool SendPacket(std::span<const uint8_t> packet);
    // Takes bytes as the socket would deliver them (unpadded in the game phase, then framed);
    // returns how many fitted into the receive buffer.
    size_t ReceiveBytes(std::span<const uint8_t> bytes);
    // Whether the server owes bytes (the rest of a packet it began, or any answer to a
    // keep-alive) and has sent none for `timeoutMs` up to `now`.
    bool HasStalled(uint32_t now, uint32_t timeoutMs) const;

    bool IsShardConnection() const { return shardConnection_; }
    void SetShardConnection(bool on) { shardConnection_ = on; }
    bool HasEnteredWorld() const { return enteredWorld_; }
    void SetEnteredWorld(bool on) { enteredWorld_ = on; }
    bool UsesPlainSeed() const { return plainSeed_; }
    void SetPlainSeed(bool on) { plainSeed_ = on; }
    bool IsGamePhase() const { return gamePhase_; }
    // Switches the layers. Packets held by a pause lie in the old phase's buffer: they are
    // dropped (and reported) when the phase changes under them.
    void SetGamePhase(bool on);
    bool IsEncrypted() const { return encryption_; }
    bool IsPaused() const { return paused_; }
    void SetPaused(bool on) { paused_ = on; }

    std::span<const uint8_t> SendQueue() const { return std::span(send_).first(sendLength_); }
    uint32_t EncipheredCount() const { return enciphered_; }
    const LoginScrambler& Scrambler() const { return scrambler_; }
    size_t PausedPacketCount() const { return pauseQueue_.size(); }

private:
    struct HeldPacket {
        uint32_t offset;
        uint32_t length;
    };

    // Everything Connect starts afresh: counts, pause state, cipher index, pad counter, buffers.
    void ResetStreams();
    void AddReceived(size_t count);
    // A protocol fault in the game phase: reported, then the connection goes the loss path.
    void FailProtocol(const char* what, uint32_t id);

    // Framing (stream_framing.cpp).
    void ProcessReceived();
    void ProcessLoginPhase();
    void ProcessGamePhase();
    bool DeliverPacket(uint32_t length);
    void QueuePausedPacket(uint32_t length);
    void ReplayPausedPackets();
    void ClearPauseQueue();
    void ConsumeReceived();
    // The buffer packets are framed in: the work buffer in the game phase, the receive buffer
    // (from its first unconsumed byte) in the login phase.
    uint8_t* CurrentBuffer();
    uint32_t& CurrentFill();
    void DropCurrentFront(uint32_t count);
    void CutCurrent(uint32_t at, uint32_t count);
    // True when the connection was closed, or its phase changed, since `generation` was taken.
    bool FramingChangedSince(uint32_t generation) const { return generation != framingGeneration_; }

    bool shardConnection_ = false;
    bool enteredWorld_ = false;
    bool plainSeed_ = false;
    bool gamePhase_ = false;
    bool encryption_ = false;
    bool paused_ = false;
    uint32_t enciphered_ = 0;

    std::array<uint8_t, kWorkSize> work_{};
    HuffmanState huffman_;
    std::array<uint8_t, kReceiveSize> receive_{};
    uint32_t receiveFill_ = 0;
    // Login phase: bytes at the front of the receive buffer already framed and delivered; they
    // are dropped once per read instead of once per packet.
    uint32_t receiveStart_ = 0;
    std::array<uint8_t, kSendSize> send_{};
    uint32_t sendLength_ = 0;

    LoginScrambler scrambler_;
    uint32_t readPosition_ = 0;
    std::vector<HeldPacket> pauseQueue_;
    CStreamCipher cipher_;
    std::array<uint8_t, 16> receivePad_{};
    uint32_t receivePadCounter_ = 0;
    // Counts closes and phase changes, so that framing notices a handler that closed, reopened
    // or switched the connection under it.
    uint32_t framingGeneration_ = 0;
    uint32_t closeCount_ = 0;
    // When the last bytes came in, and when a keep-alive went out that nothing has answered yet.
    uint32_t lastReceiveTick_ = 0;
    bool keepAliveOwed_ = false;
    uint32_t keepAliveSentTick_ = 0;
};
