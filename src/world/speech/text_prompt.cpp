// The text prompt's keys and characters: walking and history keys, the mode characters, the
// line's limits, and Enter, which answers a prompt, runs a command or says the line.
#include "app/settings/settings.h"
#include "gfx/text/ascii_font.h"
#include "gfx/text/unicode_font.h"
#include "gfx/text/unicode_text.h"
#include "gump/core/gump_system.h"
#include "gump/core/unicode_font_scope.h"
#include "net/login/in_world.h"
#include "platform/input_state.h"
#include "platform/virtual_keys.h"
#include "world/movement/walking.h"
#include "world/objects/player_mobile.h"
#include "world/speech/incoming_speech.h"
#include "world/speech/speech.h"
#include "world/speech/speech_line.h"

namespace {

constexpr int kLineFont = 3;

bool PlayerHasStaffBody() {
    return g_Player && g_Player->graphic == kStaffBody;
}

// The walk keys by screen direction: up, page up, right, page down, down, end, left, home.
constexpr uint32_t kWalkKeys[8] = {0x26, 0x21, 0x27, 0x22, 0x28, 0x23, 0x25, 0x24};

// The index in the table is the direction. 0 is a real direction, so "no walk key" is -1 and
// callers test for 0 or more.
int32_t WalkDirection(uint32_t key) {
    for (int32_t direction = 0; direction < 8; ++direction) {
        if (kWalkKeys[direction] == key) {
            return direction;
        }
    }
    return -1;
}

// The modes a lone character followed by a space enters.
struct SpaceMode {
    char16_t c;
    int32_t mode;
};
// The staff entry is in the table for everyone; EnterModeBySpace adds the check for it.
constexpr SpaceMode kSpaceModes[] = {
    {u'\'', kModeSpeech}, {u':', kModeEmote},    {u';', kModeWhisper}, {u'!', kModeYell},
    {u'\\', kModeGuild},  {u'|', kModeAlliance}, {u'[', kModeStaff},
};

}  // namespace

void CTextPrompt::SetMode(int32_t value) {
    mode_ = value;
}

// Keeps the low byte of each unit, which loses nothing for units up to 0xFF.
std::string CTextPrompt::NarrowLine() const {
    std::string out;
    out.reserve(line_.size());
    for (char16_t c : line_) {
        out.push_back(static_cast<char>(c));
    }
    return out;
}

bool CTextPrompt::OnKeyDown(uint32_t virtualKey, uint32_t keyFlags) {
    const bool ctrl = platform::IsKeyDown(platform::kVkControl);
    const bool alt = platform::IsKeyDown(platform::kVkMenu);
    // Alt+F4 and Alt+Tab are refused before the world and modal tests, which answer true for
    // whatever reaches them.
    if (alt && (virtualKey == platform::kVkF1 + 3 || virtualKey == platform::kVkTab)) {
        return false;
    }
    if (!InWorldFlag || GetModalGump()) {
        return true;
    }
    if (const int32_t direction = WalkDirection(virtualKey); direction >= 0) {
        RequestKeyboardWalk(direction, keyFlags);
        return true;
    }
    // Ctrl+Q steps to older lines and Ctrl+W to newer ones. Without Ctrl both still return true
    // but do nothing.
    if (virtualKey == 'Q' || virtualKey == 'W') {
        if (ctrl) {
            Recall(virtualKey == 'Q' ? -1 : 1);
        }
        return true;
    }
    return virtualKey == 'V';
}

void CTextPrompt::Recall(int32_t step) {
    if (history_.empty()) {
        return;
    }
    if (step < 0) {
        // After three lines the index is 3, the next free slot, so stepping back gives 2, the
        // newest. From 0 it wraps to the last record, as does an index beyond the end.
        historyIndex_ = historyIndex_ == 0 || historyIndex_ > history_.size() ? history_.size() - 1
                                                                              : historyIndex_ - 1;
    } else {
        // Stepping forward from the last record, or from the free slot behind it, wraps to 0.
        historyIndex_ = historyIndex_ + 1 >= history_.size() ? 0 : historyIndex_ + 1;
    }
    line_ = history_[historyIndex_].text;
    mode_ = history_[historyIndex_].mode;
    // Makes OnChar drop the next character, so the one following this key press does not end up in
    // the recalled line.
    recalled_ = true;
    Draw();
}

// Adds the character or silently leaves the line as it was. The width is measured before the
// character is added, so the last one accepted may carry the line past the maximum.
void CTextPrompt::AppendChar(char16_t c) {
    const size_t limit = mode_ == kModeParty ? kPartyLineMax : kSpeechLineMax;
    if (line_.size() >= limit) {
        return;
    }
    if (g_UnicodeSpeech) {
        // The scope has to cover both the width and the glyph test, as both work on the font it
        // selects.
        UnicodeFontScope scope(g_BarkFontNumber);
        if (UnicodeFont::TextWidth(line_) >= kSpeechLineMaxWidth || !UnicodeFont::HasGlyph(c)) {
            return;
        }
    } else {
        int w = 0, h = 0, ascent = 0;
        MeasureAsciiLine(kLineFont, NarrowLine(), w, h, ascent);
        if (c > 0xFF || w >= kSpeechLineMaxWidth || !HasAsciiGlyph(kLineFont, c)) {
            return;
        }
    }
    line_.push_back(c);
}

// Enters a mode at once from the first character of a line. On false the mode is unchanged and
// OnChar treats the character as text.
bool CTextPrompt::EnterModeByCharacter(char16_t c) {
    int32_t entered = -1;
    if (c == u'\\' && !g_IgnoreGuildChat) {
        entered = kModeGuild;
    } else if (c == u'|' && !g_IgnoreAllianceChat) {
        entered = kModeAlliance;
    } else if (c == u'[' && IsStaffRunActive()) {
        entered = kModeStaff;
    } else if (c == u'/') {
        entered = kModeParty;
    } else if ((c == u'.' || c == u'=') && PlayerHasStaffBody()) {
        entered = kModeStaffCommand;
    }
    if (entered < 0) {
        return false;
    }
    mode_ = entered;
    return true;
}

bool CTextPrompt::EnterModeBySpace(char16_t c) {
    for (const SpaceMode& entry : kSpaceModes) {
        // With no staff run active "[" matches nothing, and the space is typed like any other.
        if (entry.c == c && (entry.mode != kModeStaff || IsStaffRunActive())) {
            mode_ = entry.mode;
            return true;
        }
    }
    return false;
}

void CTextPrompt::OnChar(uint32_t code) {
    if (!InWorldFlag) {
        return;
    }
    if (recalled_) {
        recalled_ = false;
        return;
    }
    const auto c = static_cast<char16_t>(code);
    if (code == 10 || code == 13) {
        Enter();
    } else if (code == 8) {
        if (!line_.empty()) {
            line_.pop_back();
            // Deleting the last character leaves emote, whisper, yell and staff command at once.
            // Party, guild and alliance last until another backspace on the empty line.
            if (line_.empty() && mode_ != kModeParty && mode_ != kModeGuild &&
                mode_ != kModeAlliance && mode_ != kModeStaff) {
                mode_ = kModeSpeech;
            }
        } else if (mode_ == kModeParty || mode_ == kModeGuild || mode_ == kModeAlliance) {
            mode_ = kModeSpeech;
        }
    } else if (line_.empty() &&
               std::u16string_view(u"\\|[/.=").find(c) != std::u16string_view::npos) {
        // A character that opens no mode becomes text; "." and "=" are then stored without
        // AppendChar's width and glyph tests.
        if (!EnterModeByCharacter(c)) {
            if (c == u'/' || c == u'.' || c == u'=') {
                line_.push_back(c);
            } else {
                AppendChar(c);
            }
        }
    } else if (c == u' ' && line_.size() == 1 && EnterModeBySpace(line_[0])) {
        line_.clear();
    } else if (code >= 0x20 && code <= 0xFFFF) {
        if ((c == u'/' || c == u'.' || c == u'=') && line_.size() < kSpeechLineMax) {
            line_.push_back(c);
        } else {
            AppendChar(c);
        }
    }
    Draw();
}

void CTextPrompt::Enter() {
    if (line_.empty()) {
        mode_ = kModeSpeech;
        return;
    }
    // Recorded before the line is used, so prompt answers and commands can be recalled as well as
    // speech.
    HistoryRecord record{line_, mode_};
    // The history is a ring: it grows until it holds kSpeechHistoryMax records, then the write
    // index returns to 0 and the oldest is overwritten.
    if (history_.size() <= historyWrite_) {
        history_.push_back(std::move(record));
    } else {
        history_[historyWrite_] = std::move(record);
    }
    historyWrite_ = historyWrite_ + 1 >= kSpeechHistoryMax ? 0 : historyWrite_ + 1;
    // Pointing at the next free slot makes the first step back land on the line just entered.
    historyIndex_ = historyWrite_;

    // A waiting server prompt takes the line whatever the mode, so this test comes before the mode
    // is looked at.
    if (IsServerPromptPending()) {
        const std::u16string line = line_;
        if (g_UnicodeSpeech) {
            SendWidePromptReply(1, line);
        } else {
            SendPromptReply(1, NarrowLine());
        }
        return;
    }
    if (mode_ == kModeStaffCommand) {
        RunStaffLine();
    } else if (mode_ == kModeParty) {
        RunPartyLine();
    } else if (g_UnicodeSpeech) {
        // The mode's number is itself the speech type sent, so the modes that get here must keep
        // the values of their types.
        SaySpeech(line_, static_cast<uint8_t>(mode_));
    } else {
        SayAsciiChecked(NarrowLine(), static_cast<uint8_t>(mode_));
    }
    // Cleared last, because the speech calls above take their text and type from these members.
    line_.clear();
    mode_ = kModeSpeech;
}
