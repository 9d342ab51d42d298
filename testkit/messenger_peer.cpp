/*
 * Plays the server end of a loopback connection. The constructor listens, ConnectClient or Poll
 * accepts the one client, and Poll gathers its bytes in received_, which ReceivedLines decodes
 * afresh on each call. Send needs an accepted client. The free functions only build text and
 * bytes, so a test can cut or alter them before sending.
 */
#include "testkit/messenger_peer.h"

#include <array>
#include <string>

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

std::u16string Decimal(int32_t number) {
    const std::string text = std::to_string(number);
    return std::u16string(text.begin(), text.end());
}

}  // namespace

MessengerPeer::MessengerPeer() {
    // Port 0 lets the system pick a free port, so LocalPort has to ask which one it was.
    listener_ = platform::ListenTcp(0x7F000001, 0);
    port_ = listener_ == platform::kNoSocket ? 0 : platform::LocalPort(listener_);
}

MessengerPeer::~MessengerPeer() {
    CloseClient();
    if (listener_ != platform::kNoSocket)
        platform::CloseSocket(listener_);
}

// The caller owns the returned socket; the destructor closes only the accepted end and the
// listener.
platform::SocketHandle MessengerPeer::ConnectClient() {
    const platform::SocketHandle socket = platform::OpenTcpSocket();
    if (socket == platform::kNoSocket)
        return socket;
    if (!platform::ConnectSocket(socket, 0x7F000001, port_, 2000)) {
        platform::CloseSocket(socket);
        return platform::kNoSocket;
    }
    // Up to 200 rounds, each polling with a timeout of 10 when nobody is waiting. If they run out,
    // the socket is still returned and a later Poll can accept it.
    for (int tries = 0; tries < 200 && client_ == platform::kNoSocket; ++tries) {
        client_ = platform::AcceptSocket(listener_);
        if (client_ == platform::kNoSocket) {
            std::array<platform::PollItem, 1> item{};
            item[0].socket = listener_;
            platform::PollSockets(item, 10);
        }
    }
    return socket;
}

bool MessengerPeer::Poll() {
    if (client_ == platform::kNoSocket && listener_ != platform::kNoSocket)
        client_ = platform::AcceptSocket(listener_);
    if (client_ == platform::kNoSocket)
        return false;
    std::array<uint8_t, 4096> chunk;
    for (;;) {
        const platform::SocketResult r = platform::ReceiveFromSocket(client_, chunk);
        if (r.status != platform::SocketStatus::Done)
            break;
        received_.insert(received_.end(), chunk.begin(), chunk.begin() + r.bytes);
    }
    return true;
}

std::vector<std::u16string> MessengerPeer::ReceivedLines() const {
    std::vector<std::u16string> lines;
    std::u16string line;
    // Stepping by two leaves an odd last byte for a later call. Bytes 41 00 00 00 give the line
    // "A"; units without a closing zero are not listed yet.
    for (size_t at = 0; at + 1 < received_.size(); at += 2) {
        const char16_t unit = static_cast<char16_t>(received_[at] | (received_[at + 1] << 8));
        if (unit == 0) {
            lines.push_back(line);
            line.clear();
        } else {
            line += unit;
        }
    }
    return lines;
}

bool MessengerPeer::Send(std::span<const uint8_t> bytes) {
    return client_ != platform::kNoSocket && platform::SendAll(client_, bytes, 2000);
}

void MessengerPeer::CloseClient() {
    if (client_ != platform::kNoSocket)
        platform::CloseSocket(client_);
    // Clearing the handle prevents a second close and lets Poll accept another client; bytes
    // already received stay.
    client_ = platform::kNoSocket;
}

std::vector<uint8_t> MessengerLine(std::u16string_view text, int zeros) {
    ByteWriter w;
    for (char16_t unit : text)
        w.U16LE(unit);
    for (int i = 0; i < zeros; ++i)
        w.U16LE(0);
    return w.Take();
}

std::u16string MessageListBlock(const std::vector<MessengerListEntry>& messages) {
    std::u16string block = u"/s\r\n";
    for (const MessengerListEntry& m : messages) {
        block += Decimal(m.number) + u"\r\n";
        block += u"To: " + m.to + u"\r\n";
        block += u"From: " + m.from + u"\r\n";
        block += u"Date: " + m.date + u"\r\n";
        block += u"Subject: " + m.subject + u"\r\n";
        block += u"Read: ";
        // Appended alone, since adding a char16_t to a literal would offset the pointer instead of
        // joining text.
        block += m.read;
        block += u"\r\n";
    }
    return block;
}

std::u16string MessageBodyBlock(int32_t number, std::u16string_view body) {
    std::u16string block = u"/r\r\n" + Decimal(number) + u"\r\nSubject: x\r\n\r\n";
    block += body;
    block += u"\r\n.\r\n";
    return block;
}

std::u16string AddressBookBlock(const std::vector<MessengerAddressEntry>& entries) {
    std::u16string block = u"/b\r\n";
    for (const MessengerAddressEntry& e : entries)
        block += u"<" + e.address + u"> \"" + e.name + u"\" (" + e.status + u")\r\n";
    block += u".\r\n";
    return block;
}

}  // namespace testkit
