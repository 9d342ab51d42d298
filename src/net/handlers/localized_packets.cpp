/*
 * Shows server messages that are named by a cliloc number, with or without an affix, and the
 * overhead lines of the group packet. Both localized handlers read the shared header, then the
 * name and the arguments in packet order, build the text and pass it through one helper that caps
 * its length before it becomes incoming speech. The group handler stands apart: it picks an object
 * and a fixed text from two serials.
 */
#include <string>

#include "app/data/byte_reader.h"
#include "app/language/cliloc.h"
#include "app/language/language.h"
#include "net/handlers/packet_text.h"
#include "net/handlers/speech_packets.h"
#include "world/objects/item.h"
#include "world/objects/player_mobile.h"
#include "world/speech/incoming_speech.h"
#include "world/speech/journal.h"

namespace {

// The header takes 4 + 2 + 1 + 2 + 2 + 4 = 15 bytes and the name 30, which makes 45; the affix
// form has one flag byte more.
constexpr size_t kLocalizedFixed = 45;
constexpr size_t kAffixFixed = 46;
constexpr size_t kNameBytes = 30;
constexpr size_t kNameKept = Journal::kSpeakerNameBytes - 1;

struct LocalizedHeader {
    uint32_t serial = 0;
    uint16_t graphic = 0;
    uint8_t type = 0;
    uint16_t hue = 0;
    uint16_t font = 0;
    uint32_t cliloc = 0;
};

// The order of the reads is the packet's layout, as each one moves the reader on; the name or the
// flag byte follows.
LocalizedHeader ReadHeader(ByteReader& r) {
    LocalizedHeader h;
    h.serial = r.U32BE();
    h.graphic = r.U16BE();
    h.type = r.U8();
    h.hue = r.U16BE();
    h.font = r.U16BE();
    h.cliloc = r.U32BE();
    return h;
}

// The localized text with its arguments filled in (server text only ever fills tokens).
std::u16string LocalizedText(uint32_t id, std::u16string_view arguments) {
    std::u16string text = ClilocText(id);
    if (!arguments.empty()) {
        text = FormatClilocArgs(text, arguments, id);
    }
    return text;
}

void Show(const LocalizedHeader& h, uint32_t serial, const std::string& name, std::u16string text) {
    // Cut after the arguments are filled in, since they can make a short text long.
    if (text.size() > kMaxLocalizedTextUnits) {
        text.resize(kMaxLocalizedTextUnits);
    }
    ShowIncomingSpeech(serial, h.graphic, h.type, h.hue, h.font, GetLanguageCode(), name, text);
}

}  // namespace

void HandleLocalizedMessagePacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet, kLocalizedFixed));
    if (r.Size() == 0) {
        return;
    }
    const LocalizedHeader h = ReadHeader(r);
    const std::string name = ReadNameField(r, kNameBytes, kNameKept);
    // The arguments are little-endian here but big-endian in the affix packet, so the two reads
    // are not interchangeable.
    const std::u16string arguments = ReadWideTextLE(r, r.Remaining());
    Show(h, h.serial, name, LocalizedText(h.cliloc, arguments));
}

void HandleLocalizedAffixMessagePacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet, kAffixFixed));
    if (r.Size() == 0) {
        return;
    }
    const LocalizedHeader h = ReadHeader(r);
    const uint8_t flags = r.U8();
    const std::string name = ReadNameField(r, kNameBytes, kNameKept);
    const std::string affix = ReadNulText(r);
    const std::u16string arguments = ReadWideTextBE(r, kMaxAffixArgumentUnits);
    if (flags > 5) {
        return;
    }
    const std::u16string wideAffix(affix.begin(), affix.end());
    std::u16string text = LocalizedText(h.cliloc, arguments);
    // flags is compared as a whole value: 1, 3 and 5 put the affix in front, 0, 2 and 4 behind. 2
    // and 3 also swap the speaker's serial for 0, so 3 gives a system line that starts with the
    // affix.
    const bool prepended = flags == 1 || flags == 3 || flags == 5;
    text = prepended ? wideAffix + text : text + wideAffix;
    const bool systemLine = flags == 2 || flags == 3;
    Show(h, systemLine ? 0 : h.serial, name, std::move(text));
}

void HandleGroupPacket(std::span<const uint8_t> packet) {
    if (packet.size() < 9) {
        return;
    }
    // Byte 0 is the packet id, the two serials fill bytes 1 to 8, and anything after them is
    // ignored.
    ByteReader r(packet.subspan(1, 8));
    const uint32_t first = r.U32BE();
    const uint32_t second = r.U32BE();
    CStaticItem* over = nullptr;
    const char* text = nullptr;
    if (first == 0 && second == 0) {
        over = g_Player;
        text = "Illegal group.";
    } else if (first == 0 && second == 1) {
        over = g_Player;
        text = "Removed from group.";
    } else if (g_Player && first == g_Player->serial) {
        over = FindObjectBySerial(second);
        text = "Now grouped.";
    }
    // over is null when no case matched, when there is no player or when the second serial is
    // unknown; nothing is shown then.
    if (over && text) {
        over->ShowOverheadText(text, 0, 3, nullptr, false);
    }
}
