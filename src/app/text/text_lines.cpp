/*
 * Turns a stream into whole lines and takes fields off the front of a single line. A LineScanner
 * keeps a view of what is still unread and each successful read shortens it, so fields are read in
 * the order they stand and the line's storage must outlive the scanner. A refused number stays
 * unread, apart from the blanks before it, so another kind of read can be tried on it.
 */
#include "app/text/text_lines.h"

#include <cctype>

void ForEachLine(std::FILE* file, const std::function<void(std::string_view)>& line) {
    std::string text;
    char chunk[512];
    bool pending = false;
    // A line longer than 511 bytes arrives in several chunks, which are joined until one ends in
    // '\n'.
    while (std::fgets(chunk, sizeof chunk, file)) {
        text += chunk;
        pending = true;
        if (!text.empty() && text.back() == '\n') {
            text.pop_back();
            if (!text.empty() && text.back() == '\r')
                text.pop_back();
            // The view is good only during the call, since the string behind it is reused for the
            // next line.
            line(text);
            text.clear();
            pending = false;
        }
    }
    // The last line may lack a line end.
    if (pending)
        line(text);
}

std::string_view StripComment(std::string_view line) {
    return line.substr(0, line.find('#'));
}

namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void LineScanner::SkipBlanks() {
    while (!rest_.empty() && IsBlank(rest_.front()))
        rest_.remove_prefix(1);
}

bool LineScanner::Int(int32_t& value) {
    SkipBlanks();
    std::string_view s = rest_;
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int64_t v = 0;
    size_t digits = 0;
    while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) {
        v = v * 10 + (s[digits] - '0');
        // Tested at every digit so that v cannot overflow. 2147483648 passes here because
        // -2147483648 is valid; the test after the loop refuses it without a minus sign.
        if (v > int64_t{INT32_MAX} + 1)
            return false;
        ++digits;
    }
    if (digits == 0 || (!negative && v > INT32_MAX))
        return false;
    value = static_cast<int32_t>(negative ? -v : v);
    rest_ = s.substr(digits);
    return true;
}

bool LineScanner::Hex(uint32_t& value) {
    SkipBlanks();
    std::string_view s = rest_;
    // The prefix is dropped only before a hex digit: "0xff" gives 255, while "0xg" gives 0 and
    // leaves "xg".
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && HexDigitValue(s[2]) >= 0)
        s.remove_prefix(2);
    uint64_t v = 0;
    size_t digits = 0;
    while (digits < s.size() && HexDigitValue(s[digits]) >= 0) {
        v = v << 4 | static_cast<uint64_t>(HexDigitValue(s[digits]));
        if (v > UINT32_MAX)
            return false;
        ++digits;
    }
    if (digits == 0)
        return false;
    value = static_cast<uint32_t>(v);
    rest_ = s.substr(digits);
    return true;
}

bool LineScanner::Word(std::string_view& word) {
    SkipBlanks();
    size_t n = 0;
    while (n < rest_.size() && !IsBlank(rest_[n]))
        ++n;
    if (n == 0)
        return false;
    word = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return true;
}
