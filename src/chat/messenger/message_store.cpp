/*
 * Keeps the mail records in one sorted vector and parses the service's text blocks into it.
 * ParseServerLines finds each number line and hands over to ParseHeaders, which builds a record,
 * inserts it in order and returns where to go on; SetBody later adds the body to the record with
 * the matching number. The functions lock a recursive mutex, which lets them call one another
 * while already holding it. Indices are positions in the sort order and shift on insertion and
 * removal, so a message is identified over time by its number.
 */
#include "chat/messenger/message_store.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "app/text/wide_text.h"
#include "chat/messenger/gm_chat_link.h"
#include "chat/messenger/mail_date.h"
#include "chat/messenger/mail_fields.h"
#include "chat/messenger/mail_windows.h"

namespace {

std::vector<CMessengerMessage> g_messages;
// Set by ParseHeaders and read at the end of ParseServerLines, so several notices in one block ask
// for the address book once.
bool g_addressNotice = false;

using Lock = std::lock_guard<std::recursive_mutex>;

// True for an empty prefix; a text shorter than the prefix never matches.
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (WCharFoldCase(text[i]) != WCharFoldCase(prefix[i]))
            return false;
    return true;
}

// A signed decimal number at the start of the text, as WStrToInt reads it.
int32_t LeadingNumber(std::u16string_view text) {
    // A view has no terminating zero, which WStrToInt needs, so a piece is copied. Sixteen units
    // hold any 32-bit number and spare copying the rest of the block.
    const std::u16string line(text.substr(0, std::min<size_t>(text.size(), 16)));
    return WStrToInt(line.c_str());
}

std::u16string Bounded(std::u16string_view text) {
    return std::u16string(text.substr(0, kMessengerFieldUnits));
}

void Insert(CMessengerMessage message) {
    Lock lock(MessengerStoreLock());
    // upper_bound places a record after its equals, so messages with the same recipient and time
    // keep their order of arrival. Names compare by code unit, so case counts: "Zoe" comes before
    // "ann".
    const auto at = std::upper_bound(g_messages.begin(), g_messages.end(), message,
                                     [](const CMessengerMessage& a, const CMessengerMessage& b) {
                                         const int order = a.recipientName.compare(b.recipientName);
                                         return order != 0 ? order < 0 : a.sortTime < b.sortTime;
                                     });
    g_messages.insert(at, std::move(message));
}

}  // namespace

namespace MessageStore {

void Reset() {
    Lock lock(MessengerStoreLock());
    SetMessengerListState(kMessengerListProcessing);
    g_messages.clear();
}

void Clear() {
    Lock lock(MessengerStoreLock());
    g_messages.clear();
}

void ParseServerLines(std::u16string_view block) {
    Lock lock(MessengerStoreLock());
    g_addressNotice = false;
    size_t at = 0;
    while (at < block.size()) {
        // A line without a positive number is skipped. For "12", headers, "13", headers,
        // ParseHeaders returns the start of the "13" line, which is read here next.
        const int32_t number = LeadingNumber(block.substr(at));
        const size_t lf = block.find(u'\n', at);
        // A last line without a line feed ends the parse, even if it holds a number.
        if (lf == std::u16string_view::npos)
            break;
        at = lf + 1;
        if (number > 0)
            at = ParseHeaders(block, at, number);
    }
    if (g_addressNotice)
        SendGMChatLine(2, {});
    RedrawMailboxList();
}

size_t ParseHeaders(std::u16string_view text, size_t from, int32_t number) {
    Lock lock(MessengerStoreLock());
    // A full store returns the end of the text, which also stops the caller's loop, so the rest of
    // the block is dropped.
    if (static_cast<int32_t>(g_messages.size()) >= kMaxMessages)
        return text.size();
    CMessengerMessage message;
    message.number = number;
    bool placeholder = false;
    std::u16string date;
    size_t at = from;
    while (at < text.size()) {
        const std::u16string_view rest = text.substr(at);
        const std::u16string_view line = FirstLine(rest);
        if (StartsWithNoCase(line, u"To: ")) {
            const std::u16string_view value = line.substr(4);
            message.recipientAddress = ExtractDelimitedField(value, u'<');
            message.recipientName = ExtractDelimitedField(value, u'"');
        } else if (StartsWithNoCase(line, u"From: ")) {
            const std::u16string_view value = line.substr(6);
            message.senderAddress = ExtractDelimitedField(value, u'<');
            message.senderName = ExtractDelimitedField(value, u'"');
            // Remembered rather than acted on, because the Subject line that completes the test
            // may come later.
            placeholder = value.starts_with(u"\"0\"<0@0>(0)");
        } else if (StartsWithNoCase(line, u"Date: ")) {
            date = Bounded(line.substr(6));
        } else if (StartsWithNoCase(line, u"Subject: ")) {
            message.subject = Bounded(line.substr(9));
        } else if (StartsWithNoCase(line, u"Read: ")) {
            // The digit after "Read: " becomes its value: "Read: 1" gives 1. With nothing after
            // the space the result is -48, which does not count as unread; with no such line the
            // state stays 0, unread.
            message.readState = (line.size() > 6 ? line[6] : 0) - u'0';
        } else if (LeadingNumber(line) > 0) {
            // The next message's number line ends this one and is left for the caller. Other
            // unknown lines are passed over.
            break;
        }
        at += NextLineStart(rest, 0);
    }
    if (placeholder && message.subject == u"NEW_ADDRESS") {
        g_addressNotice = true;
        SendGMChatLine(8, AsciiToWide(std::to_string(number)));
        return at;
    }
    // ParseMailDate takes narrow text; units above 127 are dropped rather than cut down to some
    // other character.
    std::string narrow;
    for (char16_t unit : date)
        if (unit <= 127)
            narrow += static_cast<char>(unit);
    std::tm time{};
    // Zero means success. A date that fails to parse does not reject the message, as both helpers
    // take the flag.
    const bool parsed = ParseMailDate(&time, narrow) == 0;
    message.dateText = ShortMailDate(time, parsed);
    message.sortTime = MailSortTime(time, parsed);
    Insert(std::move(message));
    return at;
}

int32_t SetBody(std::u16string_view payload) {
    Lock lock(MessengerStoreLock());
    const int32_t index = FindNumber(LeadingNumber(payload));
    if (index < 0)
        return -1;
    // The DEAD mark must follow the number line directly. The record stays in the store here.
    const size_t lineBreak = payload.find(u"\r\n");
    if (lineBreak != std::u16string_view::npos &&
        payload.substr(lineBreak).starts_with(u"\r\nDEAD\r\n")) {
        SendGMChatLine(9, {});
        return -1;
    }
    size_t start = payload.size();
    if (lineBreak != std::u16string_view::npos) {
        // The search starts at the number line's own break, so a message without headers works: in
        // "7", two line breaks, "Hi", the blank line is found at 1 and the body starts at 5.
        // Without a blank line the body is empty.
        const size_t blank = payload.find(u"\r\n\r\n", lineBreak);
        if (blank != std::u16string_view::npos)
            start = blank + 4;
    }
    std::u16string_view body = payload.substr(start);
    // Takes off the closing dot line together with the break before it, five units in all.
    if (body.ends_with(u"\r\n.\r\n"))
        body.remove_suffix(5);
    CMessengerMessage& message = g_messages[static_cast<size_t>(index)];
    // Set for an empty body too, so the list window does not request it again.
    message.bodyFetched = true;
    message.body.assign(body);
    return index;
}

// Later records move down by one, so indices held by a caller must be adjusted. An index out of
// range is ignored.
void Remove(int32_t index) {
    Lock lock(MessengerStoreLock());
    if (index < 0 || index >= static_cast<int32_t>(g_messages.size()))
        return;
    g_messages.erase(g_messages.begin() + index);
}

int32_t CountUnread() {
    Lock lock(MessengerStoreLock());
    return static_cast<int32_t>(std::count_if(g_messages.begin(), g_messages.end(),
                                              [](const auto& m) { return m.readState == 0; }));
}

int32_t Count() {
    Lock lock(MessengerStoreLock());
    return static_cast<int32_t>(g_messages.size());
}

// Returning a copy lets the caller read the record after the lock is released, when the vector may
// already have changed.
std::optional<CMessengerMessage> At(int32_t index) {
    Lock lock(MessengerStoreLock());
    if (index < 0 || index >= static_cast<int32_t>(g_messages.size()))
        return std::nullopt;
    return g_messages[static_cast<size_t>(index)];
}

// Insert does not reject a repeated number; the first one in sort order is found.
int32_t FindNumber(int32_t number) {
    Lock lock(MessengerStoreLock());
    for (size_t i = 0; i < g_messages.size(); ++i)
        if (g_messages[i].number == number)
            return static_cast<int32_t>(i);
    return -1;
}

// Changes the stored record; copies already handed out by At keep their old state.
void SetReadState(int32_t index, int32_t state) {
    Lock lock(MessengerStoreLock());
    if (index >= 0 && index < static_cast<int32_t>(g_messages.size()))
        g_messages[static_cast<size_t>(index)].readState = state;
}

}  // namespace MessageStore
