// A translation server for tests on 127.0.0.1: it accepts one client, collects what the client
// sends and sends back whatever bytes the test gives it, in the pieces the test chooses.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/socket.h"

namespace testkit {

class TranslationPeer {
public:
    TranslationPeer();
    ~TranslationPeer();
    TranslationPeer(const TranslationPeer&) = delete;
    TranslationPeer& operator=(const TranslationPeer&) = delete;

    uint16_t Port() const { return port_; }
    // Accepts the client when it waits and reads what it sent; true once a client is attached.
    bool Poll();
    const std::vector<uint8_t>& Received() const { return received_; }
    bool Send(std::span<const uint8_t> bytes);

    // A reply message: the id, 8 bytes not used, the text and a zero unit (little-endian).
    static std::vector<uint8_t> Reply(uint32_t id, std::u16string_view text);

private:
    platform::SocketHandle listener_ = platform::kNoSocket;
    platform::SocketHandle client_ = platform::kNoSocket;
    uint16_t port_ = 0;
    std::vector<uint8_t> received_;
};

}  // namespace testkit
