// The speech keywords of "speech.mul": words and word patterns whose numbers go with a line of
// speech, so that the server can react to trade or bank words without parsing free text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SpeechKeyword {
    std::string text;
    uint16_t number = 0;  // 12 bits
};

// Replaces the table from a "speech.mul" image: big-endian {u16 number, u16 length, text}
// records up to the end, stopping at a record that runs past it.
void ParseSpeechKeywords(std::span<const uint8_t> bytes);
const std::vector<SpeechKeyword>& GetSpeechKeywords();
void ClearSpeechKeywords();

// Each UTF-16 unit on its own as one, two or three bytes.
std::string EncodeSpeechUtf8(std::u16string_view text);
// The numbers of the keywords the lower-cased UTF-8 text matches, ascending, each once.
std::vector<uint16_t> FindSpeechKeywords(std::string_view lowerUtf8);
// The count and then the numbers, 12 bits each, packed most significant nibble first.
std::vector<uint8_t> PackSpeechKeywords(std::span<const uint16_t> numbers);
