/*
 * Builds and extends the string through the inherited Assign and AppendUnits, so null input
 * follows their rules, and rotates zero-terminated text in place.
 */
#include "app/text/text_buffer.h"

#include <string>

CTextBuffer CTextBuffer::FromText(const char* text) {
    CTextBuffer buffer;
    buffer.Assign(text);
    return buffer;
}

CTextBuffer& CTextBuffer::operator+=(const char* text) {
    Append(text);
    return *this;
}

CTextBuffer& CTextBuffer::AppendInt(int32_t value) {
    Append(std::to_string(value).c_str());
    return *this;
}

size_t RotateTextUp(char* text) {
    size_t length = 0;
    for (; text[length] != 0; ++length) {
        const auto c = static_cast<uint8_t>(text[length]);
        const auto up = static_cast<uint8_t>(c + 13);
        // A sum past 0x7F wraps round to 0x21 and up: 'z' (0x7A) gives 0x87, so 0x7A - 82 = 0x28
        // is stored.
        text[length] = static_cast<char>(up < 0x80 ? up : static_cast<uint8_t>(c - 82));
    }
    return length;
}

size_t RotateTextDown(char* text) {
    size_t length = 0;
    for (; text[length] != 0; ++length) {
        const auto c = static_cast<uint8_t>(text[length]);
        const auto down = static_cast<uint8_t>(c - 13);
        // A result below 0x20 marks a byte that wrapped on the way up: 0x28 gives 0x1B, so 0x28 +
        // 82 = 0x7A comes back.
        text[length] = static_cast<char>(down >= 0x20 ? down : static_cast<uint8_t>(c + 82));
    }
    return length;
}
