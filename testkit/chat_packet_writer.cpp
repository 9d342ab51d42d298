#include "testkit/chat_packet_writer.h"

#include "testkit/byte_writer.h"
#include "testkit/general_info_packet_writer.h"

namespace testkit {

namespace {

void Units(ByteWriter& w, std::u16string_view text) {
    for (char16_t unit : text) {
        w.U16BE(unit);
    }
    w.U16BE(0);
}

}  // namespace

std::vector<uint8_t> ChatCommandPacket(uint16_t command, std::u16string_view first,
                                       std::u16string_view second, std::string_view language) {
    ByteWriter w = VariablePacket(0xB2);
    w.U16BE(command).FixedText(language, 4);
    Units(w, first);
    Units(w, second);
    return FinishPacket(w);
}

std::vector<uint8_t> ChatTextPacket(uint16_t kind, std::u16string_view text,
                                    std::string_view language) {
    ByteWriter w = VariablePacket(0xB3);
    w.FixedText(language, 4).U16BE(kind);
    Units(w, text);
    return FinishPacket(w);
}

}  // namespace testkit

namespace testkit {

std::vector<uint8_t> HelpCommandPacket(uint8_t command, std::vector<uint8_t> fields) {
    fields.insert(fields.begin(), command);
    return GeneralInfoPacket(0x17, fields);
}

std::vector<uint8_t> HelpTopicPacket(uint32_t topic, bool open) {
    return HelpCommandPacket(1,
                             {static_cast<uint8_t>(topic >> 24), static_cast<uint8_t>(topic >> 16),
                              static_cast<uint8_t>(topic >> 8), static_cast<uint8_t>(topic),
                              static_cast<uint8_t>(open ? 1 : 0)});
}

}  // namespace testkit
