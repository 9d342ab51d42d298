// Bytes from the messenger link into its framing and command interpreter: the first two bytes
// choose where the rest is split into two reads (full range), the rest is what the service sent.
// The message store and the address book it fills are read back whole, and the bodies asked for.
#include <cstdint>
#include <span>

#include "app/text/wide_text.h"
#include "chat/messenger/address_book.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/gms_sock.h"
#include "chat/messenger/message_store.h"

namespace {
volatile size_t g_units = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const size_t split = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | (data[1] << 8)));
    const std::span<const uint8_t> bytes(data + 2, size - 2);
    CreateGmChatLink();
    CGMSSock* link = GetGmChatLink();
    link->Feed(bytes.first(split));
    link->Feed(bytes.subspan(split));
    size_t units = 0;
    for (int32_t i = 0; i < MessageStore::Count(); ++i) {
        const auto message = MessageStore::At(i);
        units += message->recipientName.size() + message->senderName.size() +
                 message->subject.size() + message->dateText.size() + message->body.size();
        MessageStore::SetBody(AsciiToWide(std::to_string(message->number)) + u"\r\n\r\nb\r\n.\r\n");
    }
    for (int32_t i = 0; i < AddressBook::Count(); ++i)
        units += AddressDisplayName(*AddressBook::At(i)).size();
    g_units = units;
    DestroyGmChatLink();
    MessageStore::Clear();
    AddressBook::Clear();
    SetMessengerListState(kMessengerNotAvailable);
    return 0;
}
