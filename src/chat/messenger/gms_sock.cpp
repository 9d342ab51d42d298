/*
 * Moves messenger lines between a non-blocking socket and two fixed buffers. Poll drives it:
 * received bytes collect in one buffer, SplitLines cuts them at zero units and passes each
 * accepted line to HandleGMChatLine, and Flush sends what QueueLine has stored. Feed puts bytes
 * through the same splitting without a socket. A lost socket ends in GMChatReconnect, which first
 * marks the message list as not available and then decides whether to connect again.
 */
#include "chat/messenger/gms_sock.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "app/shell/game_tick.h"
#include "chat/messenger/gm_chat_link.h"
#include "net/transport/connections.h"
#include "net/transport/game_connection.h"

namespace {

int64_t g_lastReconnect = 0;

bool IsZeroUnit(const uint8_t* at) {
    return at[0] == 0 && at[1] == 0;
}

}  // namespace

CGMSSock::CGMSSock() : receive_(kReceiveSize), send_(kSendSize) {}

CGMSSock::~CGMSSock() {
    Close();
}

bool CGMSSock::Connect(uint16_t) {
    return true;
}

// Received bytes and the skip state belong to the old socket, so they are dropped lest half a line
// join the new stream. The send queue is kept, and lines queued earlier go out on the new socket.
void CGMSSock::Attach(platform::SocketHandle socket) {
    Close();
    handle_ = socket;
    received_ = 0;
    skipping_ = false;
}

int32_t CGMSSock::QueueLine(std::u16string_view line) {
    // The zero unit is counted too: a line of 5 units takes 12 bytes. queued_ never exceeds
    // kSendSize, so the subtraction below cannot wrap.
    const size_t bytes = (line.size() + 1) * 2;
    if (bytes > kSendSize - queued_)
        return 0;
    uint8_t* out = send_.data() + queued_;
    for (char16_t unit : line) {
        *out++ = static_cast<uint8_t>(unit & 0xFF);
        *out++ = static_cast<uint8_t>(unit >> 8);
    }
    *out++ = 0;
    *out++ = 0;
    queued_ += bytes;
    return static_cast<int32_t>(bytes);
}

void CGMSSock::Fail() {
    Close();
    GMChatReconnect();
}

void CGMSSock::Poll() {
    if (!IsOpen()) {
        GMChatReconnect();
        return;
    }
    platform::PollItem item;
    item.socket = handle_;
    // Write readiness is asked for only with bytes queued; an idle socket is nearly always
    // writable and would make every pass report an event.
    item.wantWrite = queued_ > 0;
    if (platform::PollSockets(std::span(&item, 1), 1) <= 0)
        return;
    if (item.exception) {
        Fail();
        return;
    }
    if (item.readable) {
        for (;;) {
            const size_t space = kReceiveSize - received_;
            if (space == 0)
                break;
            const platform::SocketResult result =
                platform::ReceiveFromSocket(handle_, std::span(receive_.data() + received_, space));
            if (result.status == platform::SocketStatus::WouldBlock)
                break;
            if (result.status != platform::SocketStatus::Done) {
                // An orderly close is treated as a lost connection, not read again every pass.
                Fail();
                return;
            }
            bytesReceived_ += result.bytes;
            received_ += result.bytes;
            // A short read means the socket is drained for now. A read that filled the space is
            // split first, which frees room for the next one.
            if (result.bytes < space)
                break;
            SplitLines();
        }
    }
    if (item.writable) {
        Flush();
        if (!IsOpen())
            return;
    }
    // Splits what the last short read left, as the loop above splits only after a full one.
    if (received_ > 0)
        SplitLines();
}

bool CGMSSock::Flush() {
    if (!IsOpen()) {
        GMChatReconnect();
        return false;
    }
    if (queued_ == 0)
        return false;
    const platform::SocketResult result =
        platform::SendOnSocket(handle_, std::span(send_.data(), queued_));
    if (result.status == platform::SocketStatus::WouldBlock)
        return true;
    if (result.status != platform::SocketStatus::Done) {
        Fail();
        return false;
    }
    // After a partial send the rest moves to the front: with 100 bytes queued and 60 sent, 40
    // remain and the result is true.
    std::memmove(send_.data(), send_.data() + result.bytes, queued_ - result.bytes);
    queued_ -= result.bytes;
    bytesSent_ += result.bytes;
    return queued_ > 0;
}

void CGMSSock::Feed(std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        // SplitLines never leaves the buffer full, so `take` is at least 1 and the loop ends.
        const size_t take = std::min(bytes.size(), kReceiveSize - received_);
        std::memcpy(receive_.data() + received_, bytes.data(), take);
        received_ += take;
        bytesReceived_ += take;
        bytes = bytes.subspan(take);
        SplitLines();
    }
}

// Scans from the front in steps of two, so `at` and `start` stay even and a lone last byte waits
// for its partner. The 8 bytes of "ab", a zero unit and "c" hand out "ab" and keep the 2 bytes of
// "c".
void CGMSSock::SplitLines() {
    size_t start = 0;
    size_t at = 0;
    const uint8_t* data = receive_.data();
    while (at + 1 < received_) {
        if (!IsZeroUnit(data + at)) {
            at += 2;
            continue;
        }
        const size_t units = (at - start) / 2;
        if (!skipping_ && units > 0 && units <= kMaxLineUnits) {
            std::u16string line(units, u'\0');
            for (size_t i = 0; i < units; ++i)
                line[i] =
                    static_cast<char16_t>(data[start + 2 * i] | (data[start + 2 * i + 1] << 8));
            HandleGMChatLine(line);
        }
        skipping_ = false;
        // A run of zero units counts as one terminator, so empty lines are never handed out.
        while (at + 1 < received_ && IsZeroUnit(data + at))
            at += 2;
        start = at;
    }
    if (start == 0 && received_ == kReceiveSize) {
        // A full buffer with no terminator: the line is too long to keep; what follows it up to
        // its terminator is skipped as well.
        received_ = 0;
        skipping_ = true;
        return;
    }
    // skipping_ is still set only when this pass met no terminator. Of 7 bytes 6 are dropped, and
    // the seventh stays so that the next byte completes its unit.
    if (skipping_ && start < received_) {
        // Only whole units of a skipped line are dropped; a trailing half unit is kept.
        const size_t whole = (received_ - start) & ~static_cast<size_t>(1);
        start += whole;
    }
    std::memmove(receive_.data(), receive_.data() + start, received_ - start);
    received_ -= start;
}

void GMChatReconnect() {
    SetMessengerListState(kMessengerNotAvailable);
    CGameConnection* game = GetCurrentConnection();
    if (game == nullptr || !game->IsOpen())
        return;
    if (GetMessengerAccountNumber() < 0)
        return;
    const int64_t now = GetTickSeconds();
    // More than 60 seconds must have passed: after an attempt at 100 the next can come at 161. The
    // starting value 0 also holds back the first attempt until the tick clock passes 60.
    if (!(g_lastReconnect < now - 60))
        return;
    if (GetGmChatLink() == nullptr)
        CreateGmChatLink();
    GetGmChatLink()->Connect(kMessengerPort);
    g_lastReconnect = now;
}
