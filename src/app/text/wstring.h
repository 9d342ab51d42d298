// CWString: the client's growable UTF-16 string value, the text type of interface, localized and
// chat text. A string may have no text at all (made from a null text); every operation takes that
// as the empty text, and only HasText, StartsWithAscii and IsPrefixOfAscii tell the two apart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/text/text_value.h"

class CWString : public TextValue<char16_t, CWString> {
public:
    // The empty text.
    CWString() : TextValue(true) {}
    explicit CWString(std::u16string_view text) : TextValue(text) {}

    // A copy of the text; null gives a string without text.
    static CWString FromWide(const char16_t* text);
    // Every byte zero-extended (0x80-0xFF stay 0x80-0xFF); null gives a string without text.
    static CWString FromAscii(const char* text);

    CWString& AssignString(const CWString& other);
    // Every byte sign-extended (0x80-0xFF become 0xFF80-0xFFFF).
    CWString& AssignAscii(const char* text);
    // The decimal text of the value.
    CWString& AssignInt(int32_t value);

    // Appends the text (nothing for null or empty) and returns the string's text.
    const char16_t* AppendText(const char16_t* text) { return AppendUnits(text); }
    CWString& Append(const CWString& other);
    CWString& AppendWide(const char16_t* text);
    CWString& AppendInt(int32_t value);
    // Puts the other's text in front of this one's.
    CWString& Prepend(const CWString& other);
    // This text followed by the other's, as a new string.
    CWString Concat(const CWString& other) const;

    // The unit at index, or a zero unit outside the text.
    const char16_t* At(size_t index) const;

    // Comparisons that fold only the ASCII letters.
    bool EqualsNoCase(const CWString& other) const;
    bool DiffersNoCase(const CWString& other) const { return !EqualsNoCase(other); }
    // Whether the text begins with the 8-bit prefix, unit against byte; false without text.
    bool StartsWithAscii(const char* prefix) const;
    // Whether the text is the 8-bit key or a beginning of it; false without text. The settings
    // readers match key names with it.
    bool IsPrefixOfAscii(const char* key) const;
    // Reads "[first-second]": the units between '[' and '-', then those up to ']' or the end, each
    // taken as a decimal digit. Both are 0 when there is no '['.
    void ParseRange(int32_t& first, int32_t& second) const;
    // The destination becomes the text after the first occurrence of the unit, or the empty text.
    void SubstringAfter(CWString& destination, char16_t unit) const;

    // ASCII letters only, as in the default locale.
    CWString& MakeUpper();
    CWString& MakeLower();
    // The first unit and every unit after a newline, space, '-' or '[' become capitals (a-z only).
    CWString& MakeTitleCase();
    // Removes the last unit when it is the given one; true when it did.
    bool RemoveTrailingChar(char16_t unit);
};
