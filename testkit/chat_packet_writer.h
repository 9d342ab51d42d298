// The conference chat's server packets for tests: chat commands (0xB2) and chat text (0xB3),
// UTF-16 in network unit order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

// Sub-command, a language code cut or padded to 4 bytes, and the two zero-ended parameters.
std::vector<uint8_t> ChatCommandPacket(uint16_t command, std::u16string_view first = u"",
                                       std::u16string_view second = u"",
                                       std::string_view language = "enu");
// Language, message kind and the zero-ended text.
std::vector<uint8_t> ChatTextPacket(uint16_t kind, std::u16string_view text,
                                    std::string_view language = "enu");

}  // namespace testkit

namespace testkit {

// The server's help command (0xBF sub-command 0x17): the command byte, then its fields.
std::vector<uint8_t> HelpCommandPacket(uint8_t command, std::vector<uint8_t> fields = {});
// Command 1: open the topic, with the help window when open is set.
std::vector<uint8_t> HelpTopicPacket(uint32_t topic, bool open);

}  // namespace testkit
