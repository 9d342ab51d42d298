/*
 * Converts between chat packets and the chat window. The two handlers read fields in packet order
 * and pass them to the open CChatGump, while the two senders build packets from the player's text.
 * Opening the chat and asking for a name work without a window; other incoming packets are dropped
 * when none is open.
 */
#include "chat/conference/chat_packets.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/data/byte_reader.h"
#include "app/language/language.h"
#include "app/settings/settings.h"
#include "chat/conference/chat_gump.h"
#include "chat/conference/chat_text.h"
#include "chat/conference/chat_window_gump.h"
#include "net/handlers/packet_fields.h"
#include "world/objects/world_packets.h"

namespace {

// Size of the language field. SendChatText writes at most three characters, which leaves room for
// a zero.
constexpr size_t kLanguageBytes = 4;

// A zero-ended text in network unit order, cut at the limit; the reader moves past its zero
// unit, or to the end of the packet when there is none.
std::u16string ReadChatText(ByteReader& r) {
    std::u16string text;
    while (r.Remaining() >= 2) {
        const char16_t unit = r.U16BE();
        if (unit == 0) {
            break;
        }
        // Units beyond the limit are still read, only not kept, so the next text starts at the
        // right place.
        if (text.size() < kChatTextMaxUnits) {
            text.push_back(unit);
        }
    }
    return text;
}

std::string ReadLanguage(ByteReader& r) {
    const std::span<const uint8_t> bytes = r.Bytes(kLanguageBytes);
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t{0}));
}

// Writes no ending zero; callers add it.
void WriteUnits(PacketWriter& w, std::u16string_view text) {
    for (const char16_t unit : text) {
        PacketWriteShort(w, unit);
    }
}

void AddSystemText(CChatGump& chat, int32_t entry, std::u16string_view first,
                   std::u16string_view second) {
    const ChatLine line = FormatChatLine(ChatString(entry), first, second);
    chat.AddLogLine(line.text, g_ChatColorSystemMessage, g_ChatColorSystemMessage, -1, -1, "");
}

}  // namespace

void HandleChatPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    const uint16_t command = r.U16BE();
    const std::string language = ReadLanguage(r);
    // Only the command and language are required; a missing text simply reads as empty.
    if (!r.Ok()) {
        return;
    }
    const std::u16string first = ReadChatText(r);
    const std::u16string second = ReadChatText(r);
    // This and 1005 come before the window lookup because they must work while no chat is open.
    if (command == 1003) {
        new CChatWindowGump(nullptr, -1, ChatString(16), ChatString(17), std::nullopt);
        return;
    }
    if (command == 1005) {
        OpenChatGump(first);
        return;
    }
    CChatGump* chat = GetChatGump();
    if (!chat) {
        return;
    }
    if ((command >= 1 && command <= 36) || command == 40 || command == 41) {
        // The wording sits 20 entries above the command, so command 3 uses entry 23;
        // AddMemberMessage applies the same offset to 37 to 39.
        AddSystemText(*chat, command + 20, first, second);
        if (command == 3) {
            chat->RemoveMember(first);
        }
        return;
    }
    switch (command) {
        case 37:
        case 38:
        case 39:
            chat->AddMemberMessage(command, first, second, language);
            break;
        case 1000:
            // The second text starts with "1" when the conference needs a password.
            chat->AddConference(first, !second.empty() && second.front() == u'1');
            break;
        case 1001:
            chat->RemoveConference(first);
            break;
        case 1004:
            delete chat;
            break;
        case 1006:
            chat->UpdateMember(first);
            break;
        case 1007:
            chat->RemoveMember(first);
            break;
        case 1008:
            chat->ClearMembers();
            break;
        case 1009:
            chat->Joined(first);
            break;
        default:
            chat->AddLogLine(u"Error", g_ChatColorText, g_ChatColorText, -1, -1, "");
            break;
    }
}

void HandleChatTextPacket(std::span<const uint8_t> packet) {
    ByteReader r = PacketFields(packet);
    // Here the language comes before the kind, the reverse of HandleChatPacket. It is read only to
    // move past it.
    ReadLanguage(r);
    const uint16_t kind = r.U16BE();
    if (!r.Ok()) {
        return;
    }
    const std::u16string text = ReadChatText(r);
    if (CChatGump* chat = GetChatGump()) {
        const ChatKindColours colours = ChatColoursOfKind(kind);
        chat->AddLogLine(text, colours.text, colours.name, -1, -1, "");
    }
}

void SendChatText(char16_t code, std::u16string_view text) {
    // Header 3, language 4, code 2, then two bytes per unit and the ending zero: a text of two
    // units takes 3 + 4 + 2 + 6 = 15 bytes.
    std::vector<uint8_t> buffer(3 + kLanguageBytes + 2 + 2 * (text.size() + 1));
    PacketWriter w = PacketBegin(buffer, 0xB3);
    PacketWriteFixedText(w, std::string_view(GetLanguageCode()).substr(0, kLanguageBytes - 1),
                         kLanguageBytes);
    PacketWriteShort(w, code);
    WriteUnits(w, text);
    PacketWriteShort(w, 0);
    SendWorldPacket(w);
}

void SendOpenChatRequest(std::u16string_view name) {
    std::array<uint8_t, 64> buffer{};
    PacketWriter w = PacketBegin(buffer, 0xB5);
    PacketWriteByte(w, 0);
    // The name field has a fixed length: a longer name is cut, a shorter one padded with zeros,
    // and an empty one sends zeros throughout. The extra zero below ends a name that fills the
    // field.
    std::array<char16_t, kChatRequestNameUnits> units{};
    std::copy_n(name.begin(), std::min(name.size(), units.size()), units.begin());
    WriteUnits(w, std::u16string_view(units.data(), units.size()));
    PacketWriteShort(w, 0);
    SendWorldPacket(w);
}
