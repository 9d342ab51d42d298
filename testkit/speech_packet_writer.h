// Writers of the server's speech and message packets as the protocol lays them out: Unicode
// speech 0xAE, ASCII speech 0x1C, localized messages 0xC1 (arguments little-endian) and 0xCC
// (with an affix; arguments big-endian), and the group notice 0x39. Texts are written with their
// terminator unless a test asks for none; the length field counts the bytes written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

struct SpeechHeader {
    uint32_t serial = 0xFFFFFFFF;
    uint16_t graphic = 0;
    uint8_t type = 0;
    uint16_t hue = 0;
    uint16_t font = 3;
    std::string name = "Someone";
};

std::vector<uint8_t> UnicodeSpeechPacket(const SpeechHeader& h, std::string_view language,
                                         std::u16string_view text, bool terminated = true);
std::vector<uint8_t> AsciiSpeechPacket(const SpeechHeader& h, std::string_view text,
                                       bool terminated = true);
std::vector<uint8_t> LocalizedMessagePacket(const SpeechHeader& h, uint32_t cliloc,
                                            std::u16string_view arguments, bool terminated = true);
std::vector<uint8_t> LocalizedAffixPacket(const SpeechHeader& h, uint32_t cliloc, uint8_t flags,
                                          std::string_view affix, std::u16string_view arguments);
std::vector<uint8_t> GroupPacket(uint32_t first, uint32_t second);

// The packet less its last n bytes, its length field still saying the whole size.
std::vector<uint8_t> CutOff(std::vector<uint8_t> packet, size_t n);

}  // namespace testkit
