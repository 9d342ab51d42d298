#include "testkit/chat_packet_writer.h"

#include "testkit/byte_writer.h"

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
