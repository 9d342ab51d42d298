/*
 * Keeps one process-wide set of stream keys that starts from built-in constants and can be
 * replaced whole or changed by one setting line at a time. A setting's name is matched without
 * regard to ASCII case, and its numbers are parsed and range-checked before any of them is stored.
 */
#include "net/transport/stream_keys.h"

#include <charconv>
#include <optional>

namespace {

constexpr StreamKeys kPlaceholderKeys = {
    {0x3C91, 0x5EA7, 0x9B24, 0xD60F},
    {0x7A3B19C5, 0x2E8D4F61, 0xB5C7E093},
    0x4F1A6D3B,
};

StreamKeys g_keys = kPlaceholderKeys;

bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// from_chars accepts no 0x prefix, so it is stripped here and selects base 16. A bare "0x" is too
// short for that: it parses as decimal 0, stops at the x and is refused, as is any text with
// trailing characters.
std::optional<uint32_t> ParseNumber(std::string_view text, uint32_t max) {
    text = Trim(text);
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max)
        return std::nullopt;
    return value;
}

}  // namespace

StreamKeys DefaultStreamKeys() {
    return kPlaceholderKeys;
}

const StreamKeys& GetStreamKeys() {
    return g_keys;
}

void SetStreamKeys(const StreamKeys& keys) {
    g_keys = keys;
}

bool ApplyStreamKeySetting(std::string_view key, std::string_view value) {
    key = Trim(key);
    if (SameKey(key, "CipherKey")) {
        auto number = ParseNumber(value, 0xFFFFFFFF);
        if (!number)
            return false;
        g_keys.cipherKey = *number;
        return true;
    }
    if (!SameKey(key, "ScramblerKeys"))
        return false;
    uint32_t numbers[7];
    for (size_t i = 0; i < 7; ++i) {
        size_t comma = value.find(',');
        bool last = i == 6;
        // The first six values need a comma after them and the seventh must have none, so both six
        // and eight values fail.
        if (last != (comma == std::string_view::npos))
            return false;
        auto number = ParseNumber(value.substr(0, comma), i < 4 ? 0xFFFF : 0xFFFFFFFF);
        if (!number)
            return false;
        numbers[i] = *number;
        value.remove_prefix(last ? value.size() : comma + 1);
    }
    // Stored only once all seven values have parsed, so a bad last value cannot leave a
    // half-changed set.
    for (int i = 0; i < 4; ++i)
        g_keys.scramblerKeys[i] = static_cast<uint16_t>(numbers[i]);
    for (int i = 0; i < 3; ++i)
        g_keys.scramblerSteps[i] = numbers[4 + i];
    return true;
}
