// Reading the small text tables line by line: lines of any length without their line ends, and
// a scanner for the whitespace-separated decimal, hexadecimal and word fields of a line, as the
// tables write them ("400 HUMAN 1000", "1 2 3 4 ff").
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// Calls `line` for each line of the stream, without "\n" or "\r\n".
void ForEachLine(std::FILE* file, const std::function<void(std::string_view)>& line);

// The value of a hexadecimal digit in either case, or -1 for any other character.
int HexDigitValue(char c);

// The line up to its first '#', which starts a comment.
std::string_view StripComment(std::string_view line);

class LineScanner {
public:
    explicit LineScanner(std::string_view line) : rest_(line) {}

    // Each reads the next field after any blanks; false, leaving the field, when there is none.
    // Decimal numbers may carry a sign; values beyond 32 bits are refused.
    bool Int(int32_t& value);
    // Hexadecimal digits with an optional "0x".
    bool Hex(uint32_t& value);
    // Up to the next blank.
    bool Word(std::string_view& word);

    std::string_view Rest() const { return rest_; }
    void SkipBlanks();

private:
    std::string_view rest_;
};
