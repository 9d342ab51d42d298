/*
 * Keeps no entries in memory between calls: a read loads and parses the whole file, and a change
 * edits the parsed list and writes all of it back. Reading goes through Load, Parse and Unescape,
 * writing through Escape and Save. Unescape must undo exactly what Escape does, or stored entries
 * change or vanish.
 */
#include "platform/key_value_store.h"

#include <charconv>
#include <utility>
#include <vector>

#include "platform/file.h"
#include "platform/user_dirs.h"

// The file holds one "key=value" line per entry. Backslashes, control bytes and (in keys) '='
// are written as "\\" and "\xHH", so any key and value survive one line each. A line that does
// not read back (no '=', a bad escape, an empty key) is skipped and the rest still counts.

namespace platform {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A value may keep a bare '=' because Parse splits at the first one of the line: the key "a=b"
// with the value "c=d" is written as a\x3Db=c=d.
std::string Escape(std::string_view text, bool isKey) {
    std::string out;
    for (char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative, pass for a control byte and
        // index kHexDigits below its start. As unsigned it goes out unchanged, so UTF-8 text stays
        // as it is.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F || (isKey && c == '=')) {
            out += "\\x";
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Gives -1 for anything but a hex digit; small letters are read too, though Escape writes
// capitals.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            // The loop's own step passes the escape's last character, so this adds one less than
            // its length.
            i += 1;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && HexValue(text[i + 2]) >= 0 &&
                   HexValue(text[i + 3]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

Entries::iterator Find(Entries& entries, std::string_view key) {
    auto it = entries.begin();
    while (it != entries.end() && it->first != key)
        ++it;
    return it;
}

// Replaces in place, so keys stay unique; when a file repeats a key, the last line that reads back
// wins.
void Put(Entries& entries, std::string key, std::string value) {
    auto it = Find(entries, key);
    if (it != entries.end())
        it->second = std::move(value);
    else
        entries.emplace_back(std::move(key), std::move(value));
}

Entries Parse(std::string_view text) {
    Entries entries;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Without a final newline the rest is the last line; npos + 1 would wrap to 0, remove
        // nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Drops the end of a CRLF line. A carriage return ending a value was written as \x0D, so
        // it survives this.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        size_t eq = line.find('=');
        if (eq == std::string_view::npos)
            continue;
        auto key = Unescape(line.substr(0, eq));
        auto value = Unescape(line.substr(eq + 1));
        if (key && !key->empty() && value)
            Put(entries, std::move(*key), std::move(*value));
    }
    return entries;
}

Entries Load(const std::filesystem::path& file) {
    auto bytes = ReadWholeFile(file);
    if (!bytes)
        return {};
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool Save(const std::filesystem::path& file, const Entries& entries) {
    std::string text;
    for (const auto& [key, value] : entries)
        text += Escape(key, true) + "=" + Escape(value, false) + "\n";
    return ReplaceFileAtomically(
        file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

KeyValueStore KeyValueStore::User() {
    return KeyValueStore(UserConfigDir() / "values.cfg");
}

std::optional<std::string> KeyValueStore::GetString(std::string_view key) const {
    Entries entries = Load(file_);
    auto it = Find(entries, key);
    if (it == entries.end())
        return std::nullopt;
    return std::move(it->second);
}

std::optional<uint32_t> KeyValueStore::GetUInt32(std::string_view key) const {
    auto text = GetString(key);
    if (!text)
        return std::nullopt;
    uint32_t value = 0;
    const char* end = text->data() + text->size();
    // No sign or leading space is taken, and ptr must reach the end: "-1", "12ab" and "4294967296"
    // give nothing, "007" gives 7.
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end || text->empty())
        return std::nullopt;
    return value;
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    // Parse skips a line with an empty key, so such an entry could not be read back.
    if (key.empty())
        return false;
    Entries entries = Load(file_);
    Put(entries, std::string(key), std::string(value));
    return Save(file_, entries);
}

bool KeyValueStore::SetUInt32(std::string_view key, uint32_t value) {
    return SetString(key, std::to_string(value));
}

// A missing key counts as removed: true, with no write.
bool KeyValueStore::Remove(std::string_view key) {
    Entries entries = Load(file_);
    auto it = Find(entries, key);
    if (it == entries.end())
        return true;
    entries.erase(it);
    return Save(file_, entries);
}

}  // namespace platform
