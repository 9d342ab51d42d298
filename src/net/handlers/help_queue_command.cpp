/*
 * Writes the two staff commands of packet 0x12 into a buffer the caller supplies and returns the
 * writer; sending is left to the caller. Both start the packet, then write a type byte and their
 * fields in a fixed order, with a length before each counted text.
 */
#include "net/handlers/help_queue_command.h"

#include <string>

namespace {

constexpr uint8_t kHelpQueueCommandType = 0xF7;
constexpr uint8_t kEscalationType = 0xEF;

// The byte length of the text with its zero unit, then the units and the zero unit.
void WriteSizedText(PacketWriter& w, std::u16string_view text) {
    // The length is in bytes: two units give 2 * (2 + 1) = 6. It fits the u16 up to 32,766 units.
    PacketWriteShort(w, static_cast<uint16_t>(2 * (text.size() + 1)));
    PacketWriteUnicode(w, text);
    // The explicit length 1 is needed: a view made from the literal alone would stop at the zero
    // and be empty.
    PacketWriteUnicode(w, std::u16string_view(u"\0", 1));
}

}  // namespace

PacketWriter BuildHelpQueueCommandPacket(std::span<uint8_t> buffer, std::string_view command,
                                         std::string_view name, std::u16string_view firstText,
                                         std::u16string_view secondText) {
    PacketWriter w = PacketBegin(buffer, 0x12);
    PacketWriteByte(w, kHelpQueueCommandType);
    PacketWriteString(w, command);
    // Cut before the length is written, so that the length matches the bytes that follow.
    name = name.substr(0, name.find('\0'));
    PacketWriteShort(w, static_cast<uint16_t>(name.size()));
    PacketWriteBytes(w, std::span(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
    WriteSizedText(w, firstText.substr(0, firstText.find(u'\0')));
    WriteSizedText(w, secondText.substr(0, secondText.find(u'\0')));
    return w;
}

PacketWriter BuildEscalationPacket(std::span<uint8_t> buffer, int32_t reason,
                                   std::u16string_view note) {
    PacketWriter w = PacketBegin(buffer, 0x12);
    PacketWriteByte(w, kEscalationType);
    PacketWriteString(w, std::to_string(reason));
    PacketWriteShort(w, static_cast<uint16_t>(2 * note.size()));
    PacketWriteUnicode(w, note);
    return w;
}
