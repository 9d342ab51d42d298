// CTextBuffer: the client's growable 8-bit string, for file lines, settings values, paths and
// protocol texts; and the reversible 13-place rotation of the old stored-password form.
// A new buffer, or one made from a null text, has no text (see TextValue).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/text/text_value.h"

class CTextBuffer : public TextValue<char, CTextBuffer> {
public:
    // No text.
    CTextBuffer() : TextValue(false) {}
    explicit CTextBuffer(std::string_view text) : TextValue(text) {}

    // A copy of the text; null gives a buffer without text.
    static CTextBuffer FromText(const char* text);

    // Appends the text (nothing for null or empty) and returns the buffer's text.
    const char* Append(const char* text) { return AppendUnits(text); }
    CTextBuffer& operator+=(const char* text);
    // The decimal text of the value.
    CTextBuffer& AppendInt(int32_t value);
};

// Rotates every byte of the text up by 13 places in place; the printable characters 0x20-0x7E
// map one to one onto 0x21-0x7F. Returns the length. Nothing is written in this form any more.
size_t RotateTextUp(char* text);
// The inverse of RotateTextUp, for reading values stored in the rotated form.
size_t RotateTextDown(char* text);
