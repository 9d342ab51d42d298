// Builds the IFF files of the interface languages for tests and demo data: the language list
// "langcode.iff" and the named string tables ("intro.enu", "chat.fra", ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

struct LanguageEntry {
    std::string code;  // "deu"
    uint32_t translationCode = 0;
    std::string name;
    std::string country;
};

// FORM DATA > FORM LANG > FORM WIN3 holding one CODE chunk per entry, in order.
std::vector<uint8_t> WriteLangCodeIff(const std::vector<LanguageEntry>& entries);

struct StringTableSpec {
    std::string code = "enu";
    uint32_t characterSize = 1;  // 1: 8-bit strings, 2: UTF-16
    std::string tableName;
    std::vector<std::u16string> strings;
    // Optional chunks, one entry per string when given.
    std::vector<uint32_t> colors;  // 0xRRGGBB
    std::vector<uint32_t> fonts;
    std::vector<std::pair<int32_t, int32_t>> positions;
    std::vector<std::pair<int32_t, int32_t>> times;
    // {string index, keys}
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> keys;
    // The count INFO claims; the number of strings when not set.
    std::optional<uint32_t> claimedCount;
};

// FORM DATA > FORM LANG holding INFO, TEXT and the optional chunks.
std::vector<uint8_t> WriteStringTableIff(const StringTableSpec& spec);

}  // namespace testkit
