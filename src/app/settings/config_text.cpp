/*
 * Cuts settings text into lines, keys and values and interprets the value forms, ignoring case for
 * ASCII letters only. A line passes from SplitLines to SplitConfigLine, whose `after` part then
 * goes to AppliedValue or ReadBackValue; the two differ in where a value starts and stops. These
 * pieces are views into the caller's text, which has to outlive them.
 */
#include "app/settings/config_text.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "app/settings/settings.h"

namespace {

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

bool IsKeyBreak(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '=';
}

// Unlike in IsKeyBreak, space and "=" are absent, so "At Icon" stays one value.
bool IsValueBreak(char c) {
    return c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// Equal lengths make the prefix test cover the whole text.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

void CopySettingText(char* destination, std::string_view text) {
    // One byte is held back for the terminator, so a longer text keeps its first kSettingTextSize
    // - 1 bytes.
    const size_t n = std::min(text.size(), kSettingTextSize - 1);
    std::memcpy(destination, text.data(), n);
    destination[n] = 0;
}

int ItemPropsModeFromText(std::string_view text) {
    static constexpr const char* kModes[] = {"At Icon", "Always Up", "Follow Mouse",
                                             "Single Click"};
    for (int mode = 0; mode < 4; ++mode) {
        if (StartsWithNoCase(text, kModes[mode])) {
            return mode;
        }
    }
    return -1;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (Lower(text[i]) != Lower(prefix[i]))
            return false;
    }
    return true;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        // Two breaks in a row give an empty line here: "a\r\n\r\nb" yields "a", "" and "b".
        lines.push_back(text.substr(start, i - start));
        ++i;
        char other = c == '\r' ? '\n' : '\r';
        if (i < text.size() && text[i] == other)
            ++i;
        start = i;
    }
    // Text after the last break still counts as a line, but a file that ends in a break gains no
    // empty one.
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// For "ItemPropsMode=At Icon" the key is "ItemPropsMode" and `after` is "At Icon"; AppliedValue
// returns all of that, ReadBackValue just "At".
ConfigLine SplitConfigLine(std::string_view line) {
    ConfigLine out;
    size_t i = 0;
    while (i < line.size() && !IsKeyBreak(line[i]))
        ++i;
    out.key = line.substr(0, i);
    out.hasKey = i < line.size();
    out.after = out.hasKey ? line.substr(i + 1) : std::string_view();
    return out;
}

std::string_view AppliedValue(std::string_view after) {
    size_t start = 0;
    while (start < after.size() && IsValueBreak(after[start]))
        ++start;
    size_t end = start;
    while (end < after.size() && !IsValueBreak(after[end]))
        ++end;
    return after.substr(start, end - start);
}

std::string_view ReadBackValue(std::string_view after) {
    size_t start = 0;
    while (start < after.size() && IsBlank(after[start]))
        ++start;
    size_t end = start;
    while (end < after.size() && !IsBlank(after[end]))
        ++end;
    return after.substr(start, end - start);
}

bool IsOnForm(std::string_view value) {
    return EqualsNoCase(value, "on") || EqualsNoCase(value, "yes");
}

bool IsTrueForm(std::string_view value) {
    return EqualsNoCase(value, "true") || EqualsNoCase(value, "yes") || EqualsNoCase(value, "on") ||
           ParseConfigInt(value) != 0;
}

// "00" or an empty value is neither true nor false: it parses as 0, yet only the exact text "0"
// matches here.
bool IsFalseForm(std::string_view value) {
    return EqualsNoCase(value, "false") || EqualsNoCase(value, "no") ||
           EqualsNoCase(value, "off") || value == "0";
}

int32_t ParseConfigInt(std::string_view value) {
    size_t i = 0;
    while (i < value.size() && IsBlank(value[i]))
        ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        negative = value[i++] == '-';
    int64_t v = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        v = v * 10 + (value[i] - '0');
        // Holding the running value at 2147483648 after each digit keeps the 64-bit sum from
        // overflowing, however long the number is. The limit is one above the largest int32_t
        // because "-2147483648" needs it; a positive result is lowered to 2147483647 below.
        if (v > int64_t(std::numeric_limits<int32_t>::max()) + 1)
            v = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<int32_t>::max())
        v = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(v);
}
