/*
 * Builds speech and message packets as byte vectors for tests to hand to the client. The
 * variable-length ones begin in Start, add their own fields and text, and end in FinishPacket,
 * which has to come last because the length covers all that was written. The group packet has a
 * fixed layout and skips both steps.
 */
#include "testkit/speech_packet_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

namespace {

// Id, a length field filled in at the end, and the fields every speech packet starts with.
ByteWriter Start(uint8_t id, const SpeechHeader& h) {
    ByteWriter w = VariablePacket(id);
    // The name is left to the callers, since some packets put a language or a cliloc between these
    // fields and it.
    w.U32BE(h.serial).U16BE(h.graphic).U8(h.type).U16BE(h.hue).U16BE(h.font);
    return w;
}

void WideBE(ByteWriter& w, std::u16string_view text, bool terminated) {
    for (char16_t unit : text) {
        w.U16BE(unit);
    }
    if (terminated) {
        w.U16BE(0);
    }
}

void Text(ByteWriter& w, std::string_view text, bool terminated) {
    for (char c : text) {
        w.U8(static_cast<uint8_t>(c));
    }
    if (terminated) {
        w.U8(0);
    }
}

}  // namespace

std::vector<uint8_t> UnicodeSpeechPacket(const SpeechHeader& h, std::string_view language,
                                         std::u16string_view text, bool terminated) {
    ByteWriter w = Start(0xAE, h);
    w.FixedText(language, 4).FixedText(h.name, 30);
    WideBE(w, text, terminated);
    return FinishPacket(w);
}

std::vector<uint8_t> AsciiSpeechPacket(const SpeechHeader& h, std::string_view text,
                                       bool terminated) {
    ByteWriter w = Start(0x1C, h);
    w.FixedText(h.name, 30);
    Text(w, text, terminated);
    return FinishPacket(w);
}

std::vector<uint8_t> LocalizedMessagePacket(const SpeechHeader& h, uint32_t cliloc,
                                            std::u16string_view arguments, bool terminated) {
    ByteWriter w = Start(0xC1, h);
    w.U32BE(cliloc).FixedText(h.name, 30);
    // WideBE doesn't fit here: these units go low byte first, so 0x0041 is written as 41 00.
    for (char16_t unit : arguments) {
        w.U16LE(unit);
    }
    if (terminated) {
        w.U16LE(0);
    }
    return FinishPacket(w);
}

std::vector<uint8_t> LocalizedAffixPacket(const SpeechHeader& h, uint32_t cliloc, uint8_t flags,
                                          std::string_view affix, std::u16string_view arguments) {
    ByteWriter w = Start(0xCC, h);
    w.U32BE(cliloc).U8(flags).FixedText(h.name, 30);
    // The affix carries no length, so its zero byte is what marks where the arguments begin.
    Text(w, affix, true);
    WideBE(w, arguments, true);
    return FinishPacket(w);
}

std::vector<uint8_t> GroupPacket(uint32_t first, uint32_t second) {
    ByteWriter w;
    w.U8(0x39).U32BE(first).U32BE(second);
    return w.Take();
}

std::vector<uint8_t> CutOff(std::vector<uint8_t> packet, size_t n) {
    // Sizes are unsigned, so the comparison comes before the subtraction: 10 bytes less 3 leave 7,
    // while 10 less 12 give an empty packet instead of a huge size.
    packet.resize(packet.size() > n ? packet.size() - n : 0);
    return packet;
}

}  // namespace testkit
