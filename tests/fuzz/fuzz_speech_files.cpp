// Reads arbitrary bytes as the speech files: the first byte splits the rest into a "speech.mul"
// image, an "ignore.lst" image and a "qmbscene.lst" image. The tables then serve as the client
// uses them: a line built into a speech request with its keywords, the ignore test, and the word
// filter over a text taken from the input.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "world/speech/speech.h"
#include "world/speech/speech_keywords.h"
#include "world/speech/word_filter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    std::span<const uint8_t> rest(data + 2, size - 2);
    const size_t first = std::min<size_t>(rest.size(), size_t{data[0]} * 4);
    const size_t second = std::min<size_t>(rest.size() - first, size_t{data[1]} * 2);
    const auto keywords = rest.subspan(0, first);
    const auto ignored = rest.subspan(first, second);
    const auto words = rest.subspan(first + second);
    ParseSpeechKeywords(keywords);
    ParseIgnoreList(ignored);
    ParseFilterWords(words);

    std::u16string line;
    for (size_t i = 0; i + 1 < words.size() && line.size() < 200; i += 2) {
        line.push_back(static_cast<char16_t>(words[i] | (words[i + 1] << 8)));
    }
    for (uint8_t type : {uint8_t{0}, uint8_t{2}, uint8_t{13}}) {
        BuildSpeechRequest(line, type);
    }
    IsIgnored(size >= 6 ? data[2] | data[3] << 8 | data[4] << 16 | uint32_t{data[5]} << 24 : 0);
    std::u16string masked = line;
    FilterWordsW(masked.data());
    std::string narrow(masked.begin(), masked.end());
    FilterWordsA(narrow.data());
    SerializeFilterWords();
    SerializeIgnoreList();
    return 0;
}
