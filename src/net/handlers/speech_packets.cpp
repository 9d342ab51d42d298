/*
 * Decodes the server's Unicode and ASCII speech packets. Unicode speech goes straight to
 * ShowIncomingSpeech, while ASCII speech goes through DisplayAsciiSpeech, which chooses by type
 * and speaker between overhead text, the system line and a localized message. The reader moves on
 * with each field, so the reads must stay in packet order.
 */
#include "net/handlers/speech_packets.h"

#include "app/data/byte_reader.h"
#include "app/language/cliloc.h"
#include "app/language/language.h"
#include "app/settings/settings.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_tree.h"
#include "net/handlers/packet_text.h"
#include "world/objects/item.h"
#include "world/speech/incoming_speech.h"
#include "world/speech/journal.h"
#include "world/speech/system_message.h"
#include "world/speech/word_filter.h"

namespace {

// The fixed fields of 0xAE and of 0x1C before their texts.
constexpr size_t kUnicodeSpeechFixed = 45;
// The serial, graphic, type, hue and font take 4 + 2 + 1 + 2 + 2 = 11 bytes, and the 30-byte name
// makes 41. Unicode speech has 4 language bytes more, hence its 45.
constexpr size_t kAsciiSpeechFixed = 41;
constexpr size_t kNameBytes = 30;
// One byte less than the journal's speaker name size; both handlers and DisplayAsciiSpeech cut
// names to it.
constexpr size_t kNameKept = Journal::kSpeakerNameBytes - 1;

// The known speaker of ASCII speech, or null when it is unknown; *ignored when it is ignored.
CItem* AsciiSpeaker(uint32_t serial, bool& ignored) {
    CItem* speaker = serial != kNoSpeaker ? FindObjectBySerial(serial) : nullptr;
    // Written on every call, and false when there is no speaker, so callers test the pointer
    // first.
    ignored = speaker && IsIgnored(speaker->serial);
    return speaker;
}

}  // namespace

void HandleUnicodeSpeechPacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet, kUnicodeSpeechFixed));
    // A body that passed the length check holds at least the fixed fields, so size 0 means the
    // packet was refused.
    if (r.Size() == 0) {
        return;
    }
    const uint32_t serial = r.U32BE();
    const uint16_t graphic = r.U16BE();
    const uint8_t type = r.U8();
    const uint16_t hue = r.U16BE();
    const uint16_t font = r.U16BE();
    const std::string language = ReadNameField(r, 4, 3);
    const std::string name = ReadNameField(r, kNameBytes, kNameKept);
    std::u16string text = ReadWideTextBE(r, kMaxUnicodeSpeechUnits);
    ShowIncomingSpeech(serial, graphic, type, hue, font, language, name, text);
}

void HandleAsciiSpeechPacket(std::span<const uint8_t> packet) {
    ByteReader r(VariablePacketBody(packet, kAsciiSpeechFixed));
    if (r.Size() == 0) {
        return;
    }
    const uint32_t serial = r.U32BE();
    const uint16_t graphic = r.U16BE();
    const uint8_t type = r.U8();
    const uint16_t hue = r.U16BE();
    const uint16_t font = r.U16BE();
    const std::string name = ReadNameField(r, kNameBytes, kNameKept);
    std::string text = ReadNulText(r);
    DisplayAsciiSpeech(serial, graphic, type, hue, font, name, text);
}

void DisplayAsciiSpeech(uint32_t serial, uint16_t, uint8_t type, uint16_t hue, uint16_t font,
                        std::string_view name, std::string& text) {
    // Nothing is shown without a name or a text, or while the death screen step is not 0.
    if (name.empty() || text.empty() || GetDeathScreenStep() != 0) {
        return;
    }
    name = name.substr(0, kNameKept);
    if (g_ObscenityFilter) {
        // The filter gets only a pointer to the characters: it edits the caller's string in place
        // and cannot change its size.
        FilterWordsA(text.data());
    }
    // System messages take only the low byte of the font, so 0x0103 becomes 3; the overhead calls
    // below get the full value.
    const auto asciiFont = static_cast<uint8_t>(font);
    bool ignored = false;
    switch (type) {
        case 0:
        case 2:
        case 3:
        case 4:
        case 8:
        case 9:
        case 6:
        case 7:
        case 10: {
            CItem* speaker = AsciiSpeaker(serial, ignored);
            // Speech from an unknown object still appears, but as a bare system line without the
            // name.
            if (!speaker) {
                ShowSystemMessage(hue, asciiFont, text);
                return;
            }
            if (ignored) {
                return;
            }
            // The prefix is set before the overhead call so that it is in place when the text is
            // shown.
            Journal::SetPrefix(type == 6 ? Journal::kPrefixYouSee : Journal::kPrefixSpeaker, name);
            if (type == 6) {
                speaker->ShowOverheadText(text, hue, font, FindGumpHoldingItem(speaker), false);
            } else if (type == 7) {
                speaker->ShowOverheadAsciiText(text, hue, font, nullptr);
            } else {
                // Types 0, 2, 3, 4, 8 and 9 differ from 10 only in this last argument.
                speaker->ShowOverheadText(text, hue, font, nullptr, type == 10);
            }
            return;
        }
        case 1:
            // Type 1 never goes overhead. With a serial, the name "Ann" and the text "hi" give the
            // line "Ann: hi"; without one, the text becomes the argument of a localized message
            // and the name is left out.
            if (serial != kNoSpeaker) {
                std::string line(name);
                line += ": ";
                line += text;
                ShowSystemMessage(hue, asciiFont, line);
            } else {
                const std::u16string argument(text.begin(), text.end());
                const std::u16string shown = FormatClilocArgs(ClilocText(kAsciiSystemSpeechCliloc),
                                                              argument, kAsciiSystemSpeechCliloc);
                ShowWideMessage(hue, font, shown, GetLanguageCode());
            }
            return;
        default:
            return;
    }
}
