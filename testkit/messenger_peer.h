// A messenger service for tests on 127.0.0.1: it accepts one client, splits what the client
// sends into its zero-terminated UTF-16 little-endian lines, and sends the bytes a test gives it
// in the pieces the test chooses. The line and block writers here are its own, so a fault in the
// client's framing is not mirrored.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/socket.h"

namespace testkit {

class MessengerPeer {
public:
    MessengerPeer();
    ~MessengerPeer();
    MessengerPeer(const MessengerPeer&) = delete;
    MessengerPeer& operator=(const MessengerPeer&) = delete;

    uint16_t Port() const { return port_; }
    // A connected client socket for the link under test (the link opens none itself).
    platform::SocketHandle ConnectClient();
    // Accepts the client when it waits and reads what it sent; true once a client is attached.
    bool Poll();
    const std::vector<uint8_t>& Received() const { return received_; }
    // The lines received so far, without their zero units.
    std::vector<std::u16string> ReceivedLines() const;
    bool Send(std::span<const uint8_t> bytes);
    // Closes the client's connection in an orderly way.
    void CloseClient();

private:
    platform::SocketHandle listener_ = platform::kNoSocket;
    platform::SocketHandle client_ = platform::kNoSocket;
    uint16_t port_ = 0;
    std::vector<uint8_t> received_;
};

// One line on the wire: the units little-endian, then `zeros` zero units.
std::vector<uint8_t> MessengerLine(std::u16string_view text, int zeros = 1);

// One message of a "/s" block.
struct MessengerListEntry {
    int32_t number = 0;
    std::u16string to;    // the whole To: value, e.g. u"<a@x> \"Ann\" (1)"
    std::u16string from;  // the whole From: value
    std::u16string date;  // e.g. u"Mon Mar  7 14:05:09 2005 EDT"
    std::u16string subject;
    char16_t read = u'0';
};
// "/s\r\n" then, per message, its number line and its header lines, each ended by "\r\n".
std::u16string MessageListBlock(const std::vector<MessengerListEntry>& messages);
// "/r\r\n", the number, a header line, a blank line, the body and the closing "\r\n.\r\n".
std::u16string MessageBodyBlock(int32_t number, std::u16string_view body);
// "/b\r\n", then one "<address> \"name\" (status)" line per entry and a closing ".".
struct MessengerAddressEntry {
    std::u16string address;
    std::u16string name;
    std::u16string status;
};
std::u16string AddressBookBlock(const std::vector<MessengerAddressEntry>& entries);

}  // namespace testkit
