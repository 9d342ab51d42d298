/*
 * Sorts incoming speech by type and turns it into bark windows. Types with a speaker look it up,
 * check the ignore list, set the journal's prefix and then show the line over it, or queue it for
 * translation; without a speaker the line goes to the system line. Guild, alliance and staff lines
 * carry their prefix in the text instead. The journal prefix is shared state, so it must be set
 * just before the line it belongs to is made.
 */
#include "world/speech/incoming_speech.h"

#include "app/language/cliloc.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/text/wide_text.h"
#include "chat/translation.h"
#include "gfx/world/world_view.h"
#include "gump/core/gump_tree.h"
#include "windows/world/overlays/bark_gump.h"
#include "world/objects/item.h"
#include "world/speech/journal.h"
#include "world/speech/word_filter.h"

namespace {

bool g_staffRun = false;

// The speaker comes back as a serial, not a pointer, since it may be destroyed while the
// translation is under way.
void OnTranslatedSpeech(void*, int32_t value, std::u16string_view,
                        std::u16string_view translation) {
    ShowTranslatedOverheadText(static_cast<uint32_t>(value), translation);
}

std::u16string Widen(std::string_view text) {
    return {text.begin(), text.end()};
}

void SystemLine(std::u16string_view text, uint16_t hue, int32_t font, std::string_view language) {
    // Cleared first, so the line does not carry a speaker set for an earlier one.
    Journal::SetPrefix(Journal::kPrefixNone);
    CreateUnicodeBarkGump(nullptr, text, hue, font, language, nullptr);
}

// A guild, alliance or staff line: the prefix, the speaker's name and the text, concatenated.
void PrefixedLine(std::u16string_view tag, std::string_view name, std::u16string_view text,
                  uint16_t hue, std::string_view language) {
    // Tag "[Guild]", name "Rook" and text "hi" give "[Guild][Rook]: hi".
    std::u16string line(tag);
    line += u"[";
    line += Widen(name);
    line += u"]: ";
    line += text;
    SystemLine(line, hue, g_SpeechFont, language);
}

// False for an ignored speaker; else the journal is told to name it.
bool TakeSpeaker(CItem* speaker, Journal::PrefixMode mode, std::string_view name) {
    if (IsIgnored(speaker->serial)) {
        return false;
    }
    Journal::SetPrefix(mode, name);
    return true;
}

}  // namespace

void ShowIncomingSpeech(uint32_t serial, uint16_t, uint8_t type, uint16_t hue, uint16_t font,
                        std::string_view language, std::string_view name, std::u16string& text) {
    // Lines dropped here never reach the switch, so they neither start nor end a staff run.
    if (text.empty() || GetDeathScreenStep() != 0) {
        return;
    }
    // Without a NUL, find gives npos and the minimum falls back to the length limit.
    name = name.substr(0, std::min(name.find('\0'), Journal::kSpeakerNameBytes - 1));
    if (g_ObscenityFilter) {
        // Done in place ahead of the switch, so the translation queue gets the filtered text too.
        FilterWideText(text.data());
    }
    switch (type) {
        case 0:
        case 2:
        case 3:
        case 4:
        case 8:
        case 9: {
            CItem* speaker = FindObjectBySerial(serial);
            if (!speaker) {
                SystemLine(text, hue, font, language);
                return;
            }
            if (!TakeSpeaker(speaker, Journal::kPrefixSpeaker, name)) {
                return;
            }
            // The line is held back only if all three steps succeed; otherwise it is shown at
            // once, untranslated.
            if (g_TranslationServerAutomatic && Translation::SetTargetLanguage(language) &&
                Translation::QueueLine(Widen(name), text, OnTranslatedSpeech, nullptr,
                                       static_cast<int32_t>(serial)) >= 0) {
                // No line is made now, so the prefix TakeSpeaker set is withdrawn.
                Journal::ResetPrefix();
                return;
            }
            speaker->TrimOverheadTexts();
            CreateUnicodeBarkGump(speaker, text, hue, font, language, nullptr);
            return;
        }
        case 6: {
            // The no-speaker serial skips the lookup and ends as a system line.
            CItem* item = serial != kNoSpeaker ? FindObjectBySerial(serial) : nullptr;
            if (!item) {
                SystemLine(text, hue, font, language);
                return;
            }
            if (!TakeSpeaker(item, Journal::kPrefixYouSee, name)) {
                return;
            }
            CGump* window = FindGumpHoldingItem(item);
            item->TrimOverheadTexts();
            CreateUnicodeBarkGump(item, text, hue, font, language, window);
            return;
        }
        case 7: {
            CItem* speaker = FindObjectBySerial(serial);
            if (!speaker) {
                SystemLine(text, hue, font, language);
                return;
            }
            if (!TakeSpeaker(speaker, Journal::kPrefixSpeaker, name)) {
                return;
            }
            // Type 7 clears the speaker's earlier texts where the types above trim them, and it is
            // not offered for translation.
            speaker->ClearOverheadTexts();
            CreateUnicodeBarkGump(speaker, text, hue, font, language, nullptr);
            return;
        }
        case 13:
            if (!g_IgnoreGuildChat) {
                PrefixedLine(u"[Guild]", name, text, static_cast<uint16_t>(g_GuildChatColor),
                             language);
            }
            return;
        case 14:
            if (!g_IgnoreAllianceChat) {
                PrefixedLine(u"[Alliance]", name, text, static_cast<uint16_t>(g_AllianceChatColor),
                             language);
            }
            return;
        case 15:
            // The notice precedes the first line of a run only. Type 16 ends the run and still
            // shows its own line, so the next type 15 brings the notice again.
            if (!g_staffRun) {
                g_staffRun = true;
                SystemLine(ClilocText(kStaffRunNotice), kStaffHue, g_SpeechFont, language);
            }
            PrefixedLine(u"[GM]", name, text, kStaffHue, language);
            return;
        case 16:
            g_staffRun = false;
            PrefixedLine(u"[GM]", name, text, kStaffHue, language);
            return;
        default:
            return;
    }
}

bool IsStaffRunActive() {
    return g_staffRun;
}

void ResetStaffRun() {
    g_staffRun = false;
}
