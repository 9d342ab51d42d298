/*
 * Cuts header and address lines into delimited fields and steps through text line by line, and
 * holds the lock shared by the message store and the address book.
 */
#include "chat/messenger/mail_fields.h"

namespace {

char16_t ClosingOf(char16_t opening) {
    switch (opening) {
        case u'(':
            return u')';
        case u'<':
            return u'>';
        case u'{':
            return u'}';
        case u'[':
            return u']';
        default:
            return opening;
    }
}

}  // namespace

std::u16string_view FirstLine(std::u16string_view text) {
    return text.substr(0, text.find_first_of(u"\r\n"));
}

// With from 0, "a\r\nb" gives 3 and "a\rb" gives 2; text without a break gives its size, which
// ends a line loop.
size_t NextLineStart(std::u16string_view text, size_t from) {
    size_t at = text.find_first_of(u"\r\n", from);
    if (at == std::u16string_view::npos)
        return text.size();
    if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
        return at + 2;
    return at + 1;
}

std::u16string ExtractDelimitedField(std::u16string_view text, char16_t opening, size_t limit) {
    const std::u16string_view line = FirstLine(text);
    const size_t open = line.find(opening);
    // A zero limit must leave here, since limit - 1 below would wrap to a huge value. With limit
    // 4, "(online)" yields "onl".
    if (open == std::u16string_view::npos || limit == 0)
        return {};
    const char16_t closing = ClosingOf(opening);
    std::u16string field;
    for (size_t at = open + 1; at < line.size() && line[at] != closing && field.size() < limit - 1;
         ++at)
        field += line[at];
    return field;
}

std::recursive_mutex& MessengerStoreLock() {
    // Recursive, so a thread that already holds the lock can call code that takes it again.
    static std::recursive_mutex lock;
    return lock;
}
