// MessageStore: the headers of the player's mail as the messenger service lists them, and the
// bodies once fetched, kept sorted by recipient name and then by date. Filled from the link's
// "/s" and "/r" blocks; every access holds MessengerStoreLock.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct CMessengerMessage {
    std::u16string recipientName;
    std::u16string recipientAddress;
    std::u16string senderName;
    std::u16string senderAddress;
    std::u16string subject;
    // month/day/two-digit year; empty when the header date did not parse.
    std::u16string dateText;
    int64_t sortTime = 0;
    int32_t number = 0;
    bool bodyFetched = false;
    std::u16string body;
    // 0 is unread.
    int32_t readState = 0;
};

namespace MessageStore {

inline constexpr int32_t kMaxMessages = 1999;

// Before a "/s" block: the list state becomes "processing" and every record goes.
void Reset();
// At logout and on a refused login.
void Clear();
// A "/s" block: a number line, then that message's header lines, for each message. An
// address-change notice is acknowledged and asks for the address book; an open mailbox list is
// redrawn.
void ParseServerLines(std::u16string_view block);
// One message's header lines from `from`; the position where the next message starts.
size_t ParseHeaders(std::u16string_view text, size_t from, int32_t number);
// A "/r" payload: the body of the message of that number; its index, or -1 (no such message,
// or "DEAD": the message is gone and the list is asked for again).
int32_t SetBody(std::u16string_view payload);
void Remove(int32_t index);
int32_t CountUnread();
int32_t Count();
// A copy of the record at index, or none.
std::optional<CMessengerMessage> At(int32_t index);
// The index of the record with the service's number, or -1.
int32_t FindNumber(int32_t number);
void SetReadState(int32_t index, int32_t state);

}  // namespace MessageStore
