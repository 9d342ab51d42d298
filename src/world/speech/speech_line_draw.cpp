// Drawing the speech line: the mode's label, the line and the caret, in the mode's hue.
#include <string>

#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "gump/core/gump_system.h"
#include "windows/world/overlays/speech_line_gump.h"
#include "windows/world/party/party_gump.h"
#include "world/speech/party_line.h"
#include "world/speech/speech_line.h"

namespace {

struct LineStyle {
    std::u16string label;
    uint16_t hue = 0;
    int32_t font = 0;
};

// Picks label, hue and font together for one mode. Any mode without a case of its own, plain
// speech among them, takes the default: no label, and the speech hue and font.
LineStyle StyleOf(int32_t mode) {
    const auto speechHue = static_cast<uint16_t>(g_SpeechHue);
    switch (mode) {
        case kModeEmote:
            return {u"Emote: ", g_EmoteHue, g_EmoteFont};
        case kModeStaffCommand:
            return {u"C: ", 995, g_SpeechFont};
        case kModeWhisper:
            return {u"Whisper: ", speechHue, g_SpeechFont};
        case kModeYell:
            return {u"Yell: ", speechHue, g_SpeechFont};
        case kModeParty:
            return {u"Party: ", 1153, g_SpeechFont};
        case kModeGuild:
            return {u"Guild: ", static_cast<uint16_t>(g_GuildChatColor), g_SpeechFont};
        case kModeAlliance:
            return {u"Alliance: ", static_cast<uint16_t>(g_AllianceChatColor), g_SpeechFont};
        case kModeStaff:
            return {u"GM: ", 34, g_SpeechFont};
        default:
            return {u"", speechHue, g_SpeechFont};
    }
}

}  // namespace

// Rebuilds the whole shown text on each call. Label and caret go into a local string, so line_
// keeps just what was typed and can be sent as it is.
void CTextPrompt::Draw() {
    LineStyle style = StyleOf(mode_);
    std::u16string_view body = line_;
    if (mode_ == kModeParty) {
        // A party line addressed to one member (member above 0) swaps the label for that member's
        // name and shows the message without its address; other party lines keep "Party: ".
        if (const PartyTell tell = ParsePartyTell(line_); tell.member > 0) {
            const std::string name = CPartyTable::GetMemberName(tell.member);
            style.label = u"Tell [" + std::u16string(name.begin(), name.end()) + u"]: ";
            body = tell.message;
        }
    }
    std::u16string shown = style.label + std::u16string(body);
    // The caret shows while no gump holds the keyboard focus.
    if (!GetKeyboardFocus()) {
        shown += u'_';
    }
    CSpeechLineGump* gump = GetSpeechLineGump();
    if (!gump) {
        new CSpeechLineGump(shown, style.hue, style.font, g_UnicodeSpeech != 0);
    } else if (g_UnicodeSpeech) {
        gump->SetWideText(shown, style.hue);
    } else {
        // Keeps the low byte of each unit; AppendChar turns away units above 0xFF while Unicode
        // speech is off.
        gump->SetText(std::string(shown.begin(), shown.end()), style.hue, style.font);
    }
}

void DrawSpeechLine() {
    if (CTextPrompt* prompt = GetTextPrompt()) {
        prompt->Draw();
    }
}

// Both arguments are ignored: StyleOf reads the settings at each draw, so redrawing is enough to
// pick up a changed hue or font.
void RefreshSpeechLine(uint16_t, int32_t) {
    DrawSpeechLine();
}
