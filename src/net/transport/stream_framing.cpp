// Framing of received bytes into packets, and the pause queue that lets the server hold back
// their dispatch (members of CPacketConnection).
#include <algorithm>
#include <cstring>

#include "app/report/report.h"
#include "net/transport/packet_connection.h"
#include "net/transport/packet_table.h"

namespace {

// Most significant byte first: 01 2C gives 300. Callers check that three bytes are present.
uint32_t VariableLength(const uint8_t* packet) {
    return uint32_t{packet[1]} << 8 | packet[2];
}

}  // namespace

// readPosition_ and the offsets in the pause queue count from here, so they stay right when
// ConsumeReceived moves bytes down.
uint8_t* CPacketConnection::CurrentBuffer() {
    return gamePhase_ ? work_.data() : receive_.data() + receiveStart_;
}

uint32_t& CPacketConnection::CurrentFill() {
    return gamePhase_ ? huffman_.decodedCount : receiveFill_;
}

void CPacketConnection::DropCurrentFront(uint32_t count) {
    if (count == 0)
        return;
    if (!gamePhase_) {
        // Dropped lazily: ConsumeReceived moves the rest down once.
        receiveStart_ += count;
        return;
    }
    uint32_t& fill = huffman_.decodedCount;
    std::memmove(work_.data(), work_.data() + count, fill - count);
    std::memset(work_.data() + fill - count, 0, count);
    fill -= count;
}

// Removes bytes from the middle, so held packets before `at` stay in place. `at` counts from
// CurrentBuffer, while the login fill counts from the start of the array; hence receiveStart_ is
// subtracted to find the end.
void CPacketConnection::CutCurrent(uint32_t at, uint32_t count) {
    uint8_t* buffer = CurrentBuffer();
    uint32_t& fill = CurrentFill();
    uint32_t end = gamePhase_ ? fill : fill - receiveStart_;
    std::memmove(buffer + at, buffer + at + count, end - at - count);
    std::memset(buffer + end - count, 0, count);
    fill -= count;
}

void CPacketConnection::ConsumeReceived() {
    // Whole bytes the decoder has used go as well; leftover bits stay as an offset into the new
    // first byte. A bitPosition of 21 drops 2 bytes and leaves 5.
    uint32_t drop = receiveStart_ + huffman_.bitPosition / 8;
    if (drop == 0)
        return;
    std::memmove(receive_.data(), receive_.data() + drop, receiveFill_ - drop);
    std::memset(receive_.data() + receiveFill_ - drop, 0, drop);
    receiveFill_ -= drop;
    receiveStart_ = 0;
    huffman_.bitPosition %= 8;
}

void CPacketConnection::ProcessReceived() {
    if (gamePhase_)
        ProcessGamePhase();
    else
        ProcessLoginPhase();
    ConsumeReceived();
}

void CPacketConnection::ProcessLoginPhase() {
    const uint32_t generation = framingGeneration_;
    for (;;) {
        const uint8_t* p = CurrentBuffer() + readPosition_;
        const uint32_t fill = receiveFill_ - receiveStart_;
        const uint32_t rp = readPosition_;
        uint32_t length = 0;
        if (fill >= rp + 1) {
            const uint8_t id = p[0];
            if (IsVariablePacket(id)) {
                // Zero means the header is still incomplete. A length field below 3 is raised to
                // 3, so the loop still moves forward.
                length = fill >= rp + 3 ? std::max<uint32_t>(VariableLength(p), 3) : 0;
            } else {
                // An id without a row is delivered as a one-byte packet, so login framing steps
                // over it instead of failing.
                length = id >= kPacketTableSize ? 1 : PacketTableLength(id);
            }
        }
        // With nothing held, receiveStart_ at 524000 and a 600-byte packet, the end would be
        // 524600, past 524288; moving the rest to the front makes it fit, and the next pass finds
        // receiveStart_ at 0.
        if (length > 0 && receiveStart_ + rp + length > kReceiveSize) {
            // The packet cannot complete in the buffer: room is made, or the pause ends.
            ConsumeReceived();
            if (rp + length > kReceiveSize) {
                paused_ = false;
                ReplayPausedPackets();
                if (FramingChangedSince(generation))
                    return;
            }
            continue;
        }
        if (length == 0 || fill < rp + length) {
            // Held packets that fill the whole buffer leave no room for the rest: the pause
            // ends so that reading can go on.
            if (paused_ && receiveFill_ == kReceiveSize && receiveStart_ == 0) {
                paused_ = false;
                ReplayPausedPackets();
                if (FramingChangedSince(generation))
                    return;
                continue;
            }
            return;
        }
        // Taken before delivery, which may change paused_. A packet delivered unpaused is dropped
        // here even if its handler starts a pause; held packets stay, and a resume has already
        // dropped its own bytes in the replay.
        const bool wasPaused = paused_;
        if (!DeliverPacket(length))
            return;
        if (!wasPaused)
            DropCurrentFront(length);
    }
}

void CPacketConnection::ProcessGamePhase() {
    const uint32_t generation = framingGeneration_;
    for (;;) {
        auto input = std::span(receive_).first(receiveFill_);
        HuffmanResult result = HuffmanDecode(input, work_, huffman_);
        if (result == HuffmanResult::NeedInput)
            return;
        if (result == HuffmanResult::WorkFull) {
            if (paused_ && readPosition_ > 0) {
                // The held packets fill the work buffer: the pause ends to make room.
                paused_ = false;
                ReplayPausedPackets();
                if (FramingChangedSince(generation))
                    return;
                continue;
            }
            FailProtocol("packet larger than the work buffer", work_[readPosition_]);
            return;
        }
        const uint32_t rp = readPosition_;
        // The bytes decoded behind the held packets are one block and must be exactly one packet:
        // with 40 bytes held and decodedEnd at 52, the length must be 12.
        const uint32_t block = huffman_.decodedEnd - rp;
        if (block == 0)
            continue;
        const uint8_t* p = work_.data() + rp;
        const uint8_t id = p[0];
        uint32_t length;
        if (IsVariablePacket(id)) {
            length = block >= 3 ? VariableLength(p) : 0;
            if (length < 3) {
                FailProtocol("bad length", id);
                return;
            }
        } else if (id >= kPacketTableSize) {
            FailProtocol("unknown packet id", id);
            return;
        } else {
            length = PacketTableLength(id);
        }
        if (length != block) {
            FailProtocol("length differs from the compressed block", id);
            return;
        }
        const bool wasPaused = paused_;
        if (!DeliverPacket(length))
            return;
        if (!wasPaused) {
            std::memset(work_.data(), 0, huffman_.decodedEnd);
            huffman_.decodedCount = 0;
            huffman_.decodedEnd = 0;
        }
    }
}

bool CPacketConnection::DeliverPacket(uint32_t length) {
    const uint32_t generation = framingGeneration_;
    const uint8_t* p = CurrentBuffer() + readPosition_;
    if (!paused_) {
        DispatchPacket(std::span(p, length));
    } else if (p[0] != kPausePacket) {
        QueuePausedPacket(length);
    } else if (p[1] == 0) {
        // The resume packet's two bytes join the held ones, so the replay drops them together.
        // paused_ is cleared first so that a pause set by a replayed handler survives.
        readPosition_ += 2;
        paused_ = false;
        ReplayPausedPackets();
    } else {
        // A second pause while paused is dropped; the next packet then lies at the read position.
        CutCurrent(readPosition_, 2);
    }
    return !FramingChangedSince(generation);
}

void CPacketConnection::QueuePausedPacket(uint32_t length) {
    // Packets of 7 and 9 bytes are recorded at offsets 0 and 7 and leave readPosition_ at 16.
    pauseQueue_.push_back({readPosition_, length});
    paused_ = true;
    readPosition_ += length;
}

void CPacketConnection::ReplayPausedPackets() {
    const uint32_t generation = framingGeneration_;
    std::vector<HeldPacket> held;
    // The list is taken out first, because a handler may close the connection or switch its phase,
    // which empties pauseQueue_ under the loop.
    held.swap(pauseQueue_);
    for (const HeldPacket& packet : held) {
        DispatchPacket(std::span(CurrentBuffer() + packet.offset, packet.length));
        if (FramingChangedSince(generation))
            return;
    }
    DropCurrentFront(readPosition_);
    readPosition_ = 0;
}

void CPacketConnection::SetGamePhase(bool on) {
    if (on == gamePhase_)
        return;
    if (paused_ || !pauseQueue_.empty()) {
        ReportError("%zu held packets dropped: the connection changed phase while paused",
                    pauseQueue_.size());
        // Runs before gamePhase_ flips, because it drops from the old phase's buffer.
        DropCurrentFront(readPosition_);
        readPosition_ = 0;
        paused_ = false;
        ClearPauseQueue();
    }
    // The game-phase decoder reads from the start of receive_ and ignores receiveStart_, so login
    // bytes already framed must be gone before it runs.
    ConsumeReceived();
    gamePhase_ = on;
    // Tells a framing loop further up the stack to return before it touches the other phase's
    // buffer.
    ++framingGeneration_;
}

void CPacketConnection::ClearPauseQueue() {
    pauseQueue_.clear();
    pauseQueue_.shrink_to_fit();
}
