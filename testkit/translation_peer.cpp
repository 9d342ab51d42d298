/*
 * Plays a translation server on the loopback address for one client. The test connects to Port,
 * then calls Poll to attach the client and gather its bytes. Send returns false until a Poll has
 * attached one.
 */
#include "testkit/translation_peer.h"

#include <array>

#include "testkit/byte_writer.h"

namespace testkit {

TranslationPeer::TranslationPeer() {
    // Port 0 lets the system pick a free port, which LocalPort then reads back.
    listener_ = platform::ListenTcp(0x7F000001, 0);
    port_ = listener_ == platform::kNoSocket ? 0 : platform::LocalPort(listener_);
}

TranslationPeer::~TranslationPeer() {
    if (client_ != platform::kNoSocket)
        platform::CloseSocket(client_);
    if (listener_ != platform::kNoSocket)
        platform::CloseSocket(listener_);
}

bool TranslationPeer::Poll() {
    if (client_ == platform::kNoSocket && listener_ != platform::kNoSocket)
        client_ = platform::AcceptSocket(listener_);
    if (client_ == platform::kNoSocket)
        return false;
    std::array<uint8_t, 4096> chunk;
    for (;;) {
        const platform::SocketResult r = platform::ReceiveFromSocket(client_, chunk);
        // Any status but Done ends the reading. The client handle is kept, so later calls still
        // return true.
        if (r.status != platform::SocketStatus::Done)
            break;
        received_.insert(received_.end(), chunk.begin(), chunk.begin() + r.bytes);
    }
    return true;
}

bool TranslationPeer::Send(std::span<const uint8_t> bytes) {
    return client_ != platform::kNoSocket && platform::SendAll(client_, bytes, 2000);
}

std::vector<uint8_t> TranslationPeer::Reply(uint32_t id, std::u16string_view text) {
    ByteWriter w;
    // The text "Hi" makes 4 + 8 + 4 + 2 = 18 bytes.
    w.U32LE(id).Zeros(8);
    for (char16_t u : text)
        w.U16LE(u);
    w.U16LE(0);
    return w.Take();
}

}  // namespace testkit
