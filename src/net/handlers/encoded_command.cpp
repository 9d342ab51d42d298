/*
 * Builds the encoded command by writing a common header, then each argument in the order given,
 * then the end byte. ArgumentWriter picks the form from the type held in the variant and puts a
 * type byte before the value.
 */
#include "net/handlers/encoded_command.h"

namespace {

constexpr uint8_t kEndByte = 0x0A;

struct ArgumentWriter {
    // A reference, because a new visitor is made for each argument and all of them must advance
    // the same writer.
    PacketWriter& w;
    void operator()(uint32_t value) const {
        PacketWriteByte(w, 0);
        PacketWriteLong(w, value);
    }
    void operator()(std::u16string_view text) const {
        PacketWriteByte(w, 2);
        // The count is in 16-bit units, not bytes: a text of three units takes 1 + 2 + 6 = 9
        // bytes.
        PacketWriteShort(w, static_cast<uint16_t>(text.size()));
        for (const char16_t unit : text) {
            PacketWriteShort(w, unit);
        }
    }
    void operator()(const EncodedTriple& t) const {
        PacketWriteByte(w, 3);
        PacketWriteShort(w, t.first);
        PacketWriteShort(w, t.second);
        PacketWriteByte(w, t.third);
    }
};

}  // namespace

PacketWriter BuildEncodedCommandPacket(std::span<uint8_t> buffer, uint32_t playerSerial,
                                       uint16_t subCommand,
                                       std::span<const EncodedArgument> arguments) {
    PacketWriter w = PacketBegin(buffer, 0xD7);
    PacketWriteLong(w, playerSerial);
    PacketWriteShort(w, subCommand);
    for (const EncodedArgument& argument : arguments) {
        std::visit(ArgumentWriter{w}, argument);
    }
    PacketWriteByte(w, kEndByte);
    return w;
}
