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

namespace testkit {

// The fields of a help queue call (0xC3), in packet order; the ID and type texts are written
// only for a page call (id -16). A stated length replaces a text's real length when set.
struct HelpCallFields {
    int32_t id = 7;
    uint32_t numberA = 3;
    uint32_t numberB = 9;
    uint32_t customer = 0x55;
    std::string idText;
    uint8_t shown = 1;
    std::string typeText;
    std::string customerName = "Ann";
    std::string shardName = "Velmaren";
    uint32_t seconds = 7205;
    uint16_t facet = 0;
    int32_t x = 100, y = 200, z = -5;
    uint32_t volume = 2, rank = 4, unused = 0, type = 2;
    uint8_t sameShard = 1;
    std::string language = "enu";
    std::u16string text = u"Help me";
    int32_t statedNameLength = -1;
    int32_t statedTextUnits = -1;
};
// The call text's units go least significant byte first, as the server writes them.
std::vector<uint8_t> HelpCallPacket(const HelpCallFields& f);

}  // namespace testkit
