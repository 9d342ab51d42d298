/*
 * Holds the keyword table read from "speech.mul" and turns a line of speech into the packed
 * keyword numbers that go with it. Loading replaces the table; a line is then encoded to bytes,
 * compared with every keyword, and the sorted numbers are packed 12 bits apiece. Matching is by
 * exact bytes, so the caller has to lower the case first. The parse, find and clear functions
 * share the one table.
 */
#include "world/speech/speech_keywords.h"

#include <algorithm>

#include "app/data/byte_reader.h"
#include "app/data/file_manager.h"
#include "world/speech/game_files.h"

namespace {

std::vector<SpeechKeyword> g_keywords;

// ASCII white space and punctuation bound a word. Digits and bytes from 0x80 up do not, so a word
// touching an accented letter in UTF-8 is not a whole word.
bool IsBoundary(unsigned char c) {
    const bool space = c == ' ' || (c >= '\t' && c <= '\r');
    const bool punct = (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
                       (c >= '{' && c <= '~');
    return space || punct;
}

bool MatchesWord(std::string_view text, std::string_view word) {
    // A hit inside a longer word does not end the search: in "embank bank" the first hit fails on
    // the letter before it and the second one matches.
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const size_t end = at + word.size();
        const bool before = at == 0 || IsBoundary(static_cast<unsigned char>(text[at - 1]));
        const bool after = end == text.size() || IsBoundary(static_cast<unsigned char>(text[end]));
        if (before && after) {
            return true;
        }
    }
    return false;
}

bool Matches(std::string_view text, std::string_view keyword) {
    // The number of stars picks the test: "bank" must be the entire text, "*bank" its end, "bank*"
    // its start, and "*bank*" a whole word anywhere in it.
    const auto stars = std::count(keyword.begin(), keyword.end(), '*');
    switch (stars) {
        case 0:
            return text == keyword;
        case 1:
            if (keyword.front() == '*') {
                return text.ends_with(keyword.substr(1));
            }
            return text.starts_with(keyword.substr(0, keyword.size() - 1));
        case 2:
            if (keyword.size() < 2) {
                return false;
            }
            return MatchesWord(text, keyword.substr(1, keyword.size() - 2));
        default:
            return false;
    }
}

}  // namespace

void ParseSpeechKeywords(std::span<const uint8_t> bytes) {
    g_keywords.clear();
    ByteReader reader(bytes);
    // A record header takes four bytes; a shorter tail is ignored.
    while (reader.Remaining() >= 4) {
        // Only the low 12 bits are kept, which is all the packed form can carry: 0x1002 becomes 2.
        const uint16_t number = reader.U16BE() & 0x0FFF;
        const uint16_t length = reader.U16BE();
        const auto text = reader.Bytes(length);
        // Checked before the record is stored, so a cut-off text never enters the table while the
        // records before it stay.
        if (!reader.Ok()) {
            break;
        }
        g_keywords.push_back({std::string(text.begin(), text.end()), number});
    }
}

void LoadSpeechKeywords() {
    const auto bytes = FileManager::ReadWholeFile("speech.mul");
    // A file that cannot be read gives an empty span, which leaves the table empty instead of
    // keeping old keywords.
    ParseSpeechKeywords(bytes ? std::span<const uint8_t>(*bytes) : std::span<const uint8_t>());
}

// The reference is to the live table: parsing or clearing invalidates references to its elements.
const std::vector<SpeechKeyword>& GetSpeechKeywords() {
    return g_keywords;
}

void ClearSpeechKeywords() {
    g_keywords.clear();
}

// Surrogates are not joined, so a pair becomes two three-byte groups, six bytes where standard
// UTF-8 has four. The two-byte case turns 0xE9 into C3 A9.
std::string EncodeSpeechUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t u : text) {
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

std::vector<uint16_t> FindSpeechKeywords(std::string_view lowerUtf8) {
    std::vector<uint16_t> numbers;
    for (const SpeechKeyword& keyword : g_keywords) {
        if (Matches(lowerUtf8, keyword.text)) {
            numbers.push_back(keyword.number);
        }
    }
    // Sorting puts equal numbers side by side, which unique needs; several patterns may share a
    // number.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

// The count is the first 12-bit value, and two values fill three bytes. One keyword 0x123 gives
// the values 0x001 and 0x123, packed as 00 11 23.
std::vector<uint8_t> PackSpeechKeywords(std::span<const uint16_t> numbers) {
    std::vector<uint16_t> values;
    values.push_back(static_cast<uint16_t>(numbers.size() & 0x0FFF));
    for (uint16_t n : numbers) {
        values.push_back(n & 0x0FFF);
    }
    std::vector<uint8_t> out;
    for (size_t i = 0; i < values.size(); i += 2) {
        const uint16_t first = values[i];
        const uint16_t second = i + 1 < values.size() ? values[i + 1] : 0;
        out.push_back(static_cast<uint8_t>(first >> 4));
        out.push_back(static_cast<uint8_t>(((first & 0x0F) << 4) | (second >> 8)));
        // A last value without a partner takes two bytes, the low nibble of the second being zero:
        // 0x456 ends as 45 60.
        if (i + 1 < values.size()) {
            out.push_back(static_cast<uint8_t>(second & 0xFF));
        }
    }
    return out;
}
