// The fields of the messenger's address and header lines: a name between double quotes, an
// address between angle brackets and a status between round brackets, in any order on a line.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

// Every text field of the message store and the address book holds at most this many units.
inline constexpr size_t kMessengerFieldUnits = 255;

// The text after the first `opening` character of the line (up to its CR or LF) and before its
// closing character ("(" ends at ")", "<" at ">", "{" at "}", "[" at "]", any other character at
// itself), a CR, a LF or the end, at most limit - 1 units; empty when the line has no opening.
std::u16string ExtractDelimitedField(std::u16string_view text, char16_t opening,
                                     size_t limit = kMessengerFieldUnits + 1);
// The line at the start of the text, without its CR or LF.
std::u16string_view FirstLine(std::u16string_view text);
// The rest of the text after the line break that ends its first line (CR, LF or CR LF).
size_t NextLineStart(std::u16string_view text, size_t from);

// Guards the message store and the address book.
std::recursive_mutex& MessengerStoreLock();
