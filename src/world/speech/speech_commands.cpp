// The speech line's commands: shard commands of the staff body (mode 5) and party commands
// (mode 11), chosen by the line's first word.
#include <string>

#include "gump/core/cursor.h"
#include "net/handlers/general_info/party_requests.h"
#include "net/login/shard_connections.h"
#include "net/transport/packet_builders.h"
#include "windows/world/party/party_gump.h"
#include "world/objects/player_mobile.h"
#include "world/speech/party_line.h"
#include "world/speech/speech.h"
#include "world/speech/speech_line.h"
#include "world/speech/system_message.h"

namespace {

constexpr uint8_t kNextTextCommand = 218;

// False while there is no player, so callers may use it before the player exists.
bool InParty() {
    return g_Player && CPartyTable::IsMember(g_Player->serial);
}

void Notice(std::string_view text) {
    ShowSystemMessage(0, 3, text);
}

// A party message without the blanks before it: the party window's message button starts the
// line with one.
std::u16string_view Message(std::u16string_view text) {
    // A text of blanks alone gives an empty view; passing npos to substr would throw.
    const size_t first = text.find_first_not_of(u' ');
    return first == std::u16string_view::npos ? std::u16string_view{} : text.substr(first);
}

void NoteToSelf(std::u16string_view message) {
    std::string line = "Note to self: ";
    for (char16_t c : message) {
        // The notice takes 8-bit text, so a unit above 0xFF, such as 0x20AC, shows as a question
        // mark.
        line.push_back(c < 0x100 ? static_cast<char>(c) : '?');
    }
    Notice(line);
}

}  // namespace

// An empty word afterwards means that only spaces, or nothing, were left. "SW  2" from position 0
// gives "sw" and returns 3, so the second space stays at the front of the rest.
size_t ExtractLowerCaseWord(std::string_view source, size_t pos, std::string& word) {
    word.clear();
    while (pos < source.size() && source[pos] == ' ') {
        ++pos;
    }
    while (pos < source.size() && source[pos] != ' ') {
        const char c = source[pos++];
        word.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    if (pos < source.size()) {
        ++pos;
    }
    return pos;
}

// Does nothing unless the player wears the staff body. The first word picks the command without
// regard to ASCII case, and the rest of the line is its argument.
void CTextPrompt::RunStaffLine() {
    if (!g_Player || g_Player->graphic != kStaffBody) {
        return;
    }
    const std::string line = NarrowLine();
    std::string word;
    const size_t rest = ExtractLowerCaseWord(line, 0, word);
    // The argument points into the local line, so it is valid only during this call. For a lone
    // word the rest starts at the line's end, which gives an empty view.
    const std::string_view argument = std::string_view(line).substr(rest);
    if (word == "next") {
        std::array<uint8_t, 300> buffer{};
        const PacketWriter w = BuildTextCommandPacket(buffer, kNextTextCommand, argument);
        if (w.Ok()) {
            SendSpeechPacket(w.Packet());
        }
    } else if (word == "con") {
        AddShardConnection(argument);
    } else if (word == "dis") {
        DisconnectShardFromMenu();
    } else if (word == "sw") {
        SwitchShardBySocket(-1);
    } else {
        // An unknown command is spoken as the whole line in its original case behind "=", at once
        // and without the spam throttle.
        SayAscii("=" + line, kModeSpeech);
    }
}

// Command words are matched on the narrowed line, but messages are taken from the UTF-16 line so
// that no characters are lost on the way to the party.
void CTextPrompt::RunPartyLine() {
    const std::string line = NarrowLine();
    std::string word;
    ExtractLowerCaseWord(line, 0, word);
    const PartyTell tell = ParsePartyTell(line_);
    // The tell is tested before the words; otherwise "t5 hi" would reach the last branches and go
    // to the whole party.
    if (tell.member > 0) {
        const uint32_t serial = CPartyTable::GetMemberSerial(tell.member);
        // A tell to oneself, or one made outside a party, becomes a note. In a party, a member
        // number whose serial is 0 sends nothing.
        if (InParty() && !(g_Player && serial == g_Player->serial)) {
            if (serial != 0) {
                SendPartyPrivateMessage(tell.message, serial);
            }
        } else {
            NoteToSelf(tell.message);
        }
    } else if (word == "rem") {
        if (InParty()) {
            SendPartyRemoveMember(0);
        } else {
            Notice("You are not in a party.");
        }
    } else if (word == "add") {
        // Ignored while a target cursor is already up.
        if (!IsTargeting()) {
            SendPartyAddMember(0);
        }
    } else if (word == "quit") {
        // Leaving is a request to remove the player's own serial.
        SendPartyRemoveMember(g_Player ? g_Player->serial : 0);
    } else if (word == "accept" || word == "decline") {
        const bool accept = word == "accept";
        if (CPartyTable::HasInvitation()) {
            accept ? SendPartyAccept() : SendPartyDecline();
        } else if (InParty()) {
            Notice(accept ? "You have already joined the party."
                          : "Too late to decline, you are already in the party. Try /quit.");
        } else {
            Notice("No one has invited you to be in a party.");
        }
        // Runs after all three outcomes, so an invitation can be answered once; a second "accept"
        // finds none.
        CPartyTable::ClearInvitation();
    } else if (word == "list" || word.empty()) {
        // Returning here keeps the word "list" and blank lines from being sent as messages.
        return;
    } else if (InParty()) {
        // No command word matched, so the first word belongs to the message and the whole line
        // goes.
        SendPartyMessage(Message(line_));
    } else {
        NoteToSelf(line_);
    }
}
