// Writers of the speech files tests feed the client: the word list "qmbscene.lst" (each unit
// stored plus a shift, words ended by a chosen line end), the ignore list "ignore.lst" (34-byte
// records) and the speech keyword file "speech.mul" (big-endian number, length and text).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

std::vector<uint8_t> WriteFilterWordFile(const std::vector<std::u16string>& words, uint16_t shift,
                                         std::u16string_view lineEnd = u"\n");

struct IgnoreRecord {
    std::string name;
    uint32_t serial = 0;
};
std::vector<uint8_t> WriteIgnoreFile(const std::vector<IgnoreRecord>& records);

struct SpeechKeyword {
    uint16_t number = 0;
    std::string text;
};
std::vector<uint8_t> WriteSpeechMul(const std::vector<SpeechKeyword>& keywords);

}  // namespace testkit
