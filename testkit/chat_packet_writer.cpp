/*
 * Builds chat, help command and help queue packets. The variable packets start with
 * VariablePacket, append their fields in wire order and end in FinishPacket, which sets the
 * length; the help commands instead hand their bytes to GeneralInfoPacket.
 */
#include "testkit/chat_packet_writer.h"

#include "testkit/byte_writer.h"
#include "testkit/general_info_packet_writer.h"

namespace testkit {

namespace {

// Writes big-endian units and a closing zero unit, so an empty text still takes two bytes.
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
    // The fields were taken by value, so putting the command in front changes only this copy.
    fields.insert(fields.begin(), command);
    return GeneralInfoPacket(0x17, fields);
}

std::vector<uint8_t> HelpTopicPacket(uint32_t topic, bool open) {
    // Topic 0x01020304 with open set gives the bytes 01, 01 02 03 04, 01, the first being the
    // command.
    return HelpCommandPacket(1,
                             {static_cast<uint8_t>(topic >> 24), static_cast<uint8_t>(topic >> 16),
                              static_cast<uint8_t>(topic >> 8), static_cast<uint8_t>(topic),
                              static_cast<uint8_t>(open ? 1 : 0)});
}

}  // namespace testkit

namespace testkit {

std::vector<uint8_t> HelpCallPacket(const HelpCallFields& f) {
    ByteWriter w = VariablePacket(0xC3);
    w.U32BE(0).U32BE(static_cast<uint32_t>(f.id)).U32BE(f.numberA).U32BE(f.numberB);
    w.U32BE(f.customer);
    // A stated length of 0 or more goes into the count byte while the text is still written whole:
    // 200 stated for "Ann" gives 0xC8 and three bytes.
    auto counted = [&w](std::string_view text, int32_t stated) {
        w.U8(static_cast<uint8_t>(stated >= 0 ? stated : static_cast<int32_t>(text.size())));
        w.Bytes(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    };
    if (f.id == -16) {
        counted(f.idText, -1);
        w.U8(f.shown);
        counted(f.typeText, -1);
    }
    counted(f.customerName, f.statedNameLength);
    w.U16BE(0);
    counted(f.shardName, -1);
    w.U32BE(f.seconds).U16BE(f.facet);
    // Signed values go out as two's complement, so z = -5 becomes FF FF FF FB.
    for (uint32_t v : {static_cast<uint32_t>(f.x), static_cast<uint32_t>(f.y),
                       static_cast<uint32_t>(f.z), f.volume, f.rank, f.unused, f.type}) {
        w.U32BE(v);
    }
    w.U8(f.sameShard).FixedText(f.language, 3);
    // The count is in UTF-16 units, not bytes: "Help me" is counted as 7 and takes 14 bytes.
    w.U16BE(static_cast<uint16_t>(f.statedTextUnits >= 0 ? f.statedTextUnits
                                                         : static_cast<int32_t>(f.text.size())));
    for (char16_t unit : f.text) {
        w.U16LE(unit);
    }
    return FinishPacket(w);
}

}  // namespace testkit
