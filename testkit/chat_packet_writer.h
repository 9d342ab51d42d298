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
