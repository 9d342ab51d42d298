// The text of macro action lines: action names, the word forms of their arguments, and line
// reading for the macro and key name files.
#include <algorithm>
#include <array>
#include <string>

#include "windows/character/skills/skill_names.h"
#include "world/actions/macro_arguments.h"
#include "world/actions/macro_file.h"
#include "world/actions/spells.h"

namespace {

using namespace MacroActionId;

// The position is the meaning: an entry's index plus 1 is its action number, so "Say" is 1 and
// "Walk" is 5. The order has to match MacroActionId, or lines would be read and written as other
// actions.
constexpr std::array<std::string_view, kCount> kActionNames = {
    "Say",
    "Emote",
    "Whisper",
    "Yell",
    "Walk",
    "War/Peace",
    "Paste",
    "Open",
    "Close",
    "Minimize",
    "Maximize",
    "OpenDoor",
    "UseSkill",
    "LastSkill",
    "CastSpell",
    "LastSpell",
    "LastObject",
    "Bow",
    "Salute",
    "QuitGame",
    "AllNames",
    "LastTarget",
    "TargetSelf",
    "Arm/Disarm",
    "WaitForTarg",
    "TargetNext",
    "AttackLast",
    "Delay",
    "CircleTrans",
    "Command",
    "CloseGumps",
    "AlwaysRun",
    "SaveDesktop",
    "KillGumpOpen",
    "PrimaryAbility",
    "SecondaryAbility",
    "EquipLastWeapon",
    "SetUpdateRange",
    "ModifyUpdateRange",
    "IncreaseUpdateRange",
    "DecreaseUpdateRange",
    "MaxUpdateRange",
    "MinUpdateRange",
    "DefaultUpdateRange",
    "UpdateRangeInfo",
    "EnableRangeColor",
    "DisableRangeColor",
    "ToggleRangeColor",
    "InvokeVirtue",
    "SelectNext",
    "SelectPrevious",
    "SelectNearest",
    "AttackSelectedTarget",
    "UseSelectedTarget",
    "CurrentTarget",
    "TargetSystemOn/Off",
    "ToggleBuffIconWindow",
};

struct Alias {
    std::string_view name;
    int32_t action;
};
// Extra names understood on reading only. Writing takes the name from kActionNames, so
// "UseLastObject" comes back as "LastObject".
constexpr Alias kAliases[] = {
    {"WresDisarm", PrimaryAbility},
    {"WresStun", SecondaryAbility},
    {"UseLastObject", LastObject},
    {"ToggleReticleOn/Off", TargetSystemOnOff},
};

// The index is the stored number, from 0 for "NW" to 7 for "W".
constexpr std::string_view kDirections[] = {"NW", "N", "NE", "E", "SE", "S", "SW", "W"};
// The index is the window number, so entries can't be reordered without changing what stored
// numbers mean.
constexpr std::string_view kWindows[] = {
    "Configuration",
    "Paperdoll",
    "Status",
    "Journal",
    "Skills",
    "MageSpellbook",
    "Chat",
    "Backpack",
    "Overview",
    "Mail",
    "PartyManifest",
    "PartyChat",
    "NecroSpellbook",
    "PaladinSpellbook",
    "CombatBook",
    "BushidoSpellbook",
    "NinjitsuSpellbook",
    "Guild",
    "SpellWeavingSpellbook",
    "QuestLog",
};
// Numbered from 1.
constexpr std::string_view kHands[] = {"LeftHand", "RightHand"};
constexpr std::string_view kVirtues[] = {"Honor", "Sacrifice", "Valor"};
constexpr std::string_view kCategories[] = {"Hostile", "Party", "Follower", "Object", "Mobile"};

// The text form gives Command no argument (the editor gives it a text).
MacroArgument ArgumentOf(int32_t action) {
    return action == Command ? MacroArgument::None : MacroArgumentOf(action);
}

// The step through uint8_t prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9 where
// char is signed.
std::u16string Widen(std::string_view text) {
    std::u16string out;
    for (const char c : text) {
        out += static_cast<char16_t>(static_cast<uint8_t>(c));
    }
    return out;
}

// Sizes are compared first because std::equal takes its length from `a` alone and would read past
// a shorter `b`. Case folding covers A to Z only.
bool Equal(std::u16string_view a, std::string_view b, bool anyCase) {
    auto lower = [anyCase](char16_t c) {
        return anyCase && c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char y) {
               return lower(x) == lower(static_cast<uint8_t>(y));
           });
}

// The position of the word in the list (plus `base`), or `missing`.
template <size_t N>
int32_t WordIndex(std::u16string_view word, const std::string_view (&list)[N], bool anyCase,
                  int32_t base, int32_t missing) {
    for (size_t i = 0; i < N; ++i) {
        if (Equal(word, list[i], anyCase)) {
            return static_cast<int32_t>(i) + base;
        }
    }
    return missing;
}

// Numbers outside the list give an empty view. Callers with lists counted from 1 pass n - 1, so an
// unset 0 arrives as -1 and is caught here.
template <size_t N>
std::string_view WordAt(const std::string_view (&list)[N], int32_t n) {
    return n >= 0 && static_cast<size_t>(n) < N ? list[n] : std::string_view();
}

// Splits at blanks only, and runs of them yield no empty words: "Walk  NW" gives "Walk" and "NW".
// The views point into the given text, which must outlive them.
std::vector<std::u16string_view> Words(std::u16string_view text) {
    std::vector<std::u16string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == u' ') {
            ++i;
        }
        size_t end = i;
        while (end < text.size() && text[end] != u' ') {
            ++end;
        }
        if (end > i) {
            words.push_back(text.substr(i, end - i));
        }
        i = end;
    }
    return words;
}

// A name ends at its first zero unit or at the full width of kSkillNameUnits. The index isn't
// checked, so n must be below kSkillNameCount.
std::u16string SkillName(size_t n) {
    const char16_t* name = SkillNameTable[n];
    return std::u16string(name, std::find(name, name + kSkillNameUnits, u'\0'));
}

// The last match wins, none gives 0.
int32_t SkillNumber(const std::u16string& name) {
    int32_t found = 0;
    for (size_t n = 0; n < kSkillNameCount; ++n) {
        if (!name.empty() && SkillName(n) == name) {
            found = static_cast<int32_t>(n);
        }
    }
    return found;
}

// Compares names exactly, case included, and returns the spell's id rather than its index in the
// list. The last match wins and no match gives 0.
int32_t SpellNumber(const std::u16string& name) {
    int32_t found = 0;
    for (int32_t i = 0; i < GetSpellCount(); ++i) {
        const int32_t id = GetSpellIdByIndex(i);
        if (Widen(GetSpellName(id)) == name) {
            found = id;
        }
    }
    return found;
}

}  // namespace

bool TextLineReader::ReadTextLine(std::string& line) {
    line.clear();
    // Checked before reading, so a file that closes with a line end yields no extra empty line.
    if (pos_ >= bytes_.size()) {
        return false;
    }
    while (pos_ < bytes_.size()) {
        const uint8_t c = bytes_[pos_++];
        if (c == '\r' || c == '\n') {
            // Only two different characters form one line end. CR LF is taken as a pair, while LF
            // LF ends two lines, the second of them empty.
            const uint8_t other = c == '\r' ? '\n' : '\r';
            if (pos_ < bytes_.size() && bytes_[pos_] == other) {
                ++pos_;
            }
            return true;
        }
        // Bytes beyond the limit are still consumed, so the next call starts at the next line and
        // not in the middle of this one.
        if (line.size() < kTextLineLimit) {
            line += static_cast<char>(c);
        }
    }
    // The last line counts even without a line end.
    return true;
}

std::string_view GetMacroActionName(int32_t action) {
    return action >= 1 && action <= kCount ? kActionNames[action - 1] : std::string_view();
}

std::string_view GetMacroWindowName(int32_t window) {
    return WordAt(kWindows, window);
}

// The first word names the action, and the argument kind decides how the others are read. An
// unknown argument word falls back to a default number; only a missing or unknown action name
// fails, leaving `action` reset.
bool ParseMacroAction(std::u16string_view text, MacroAction& action) {
    const std::vector<std::u16string_view> words = Words(text);
    action = MacroAction{};
    if (words.empty()) {
        return false;
    }
    for (const Alias& alias : kAliases) {
        if (Equal(words[0], alias.name, false)) {
            action.action = alias.action;
        }
    }
    // Runs only while no alias has matched, since the loop condition also asks for an action of 0.
    for (size_t i = 0; i < kActionNames.size() && action.action == 0; ++i) {
        if (Equal(words[0], kActionNames[i], false)) {
            action.action = static_cast<int32_t>(i) + 1;
        }
    }
    if (action.action == 0) {
        return false;
    }
    // The words are joined with single blanks, so "Say  hello   there" keeps the text "hello
    // there".
    std::u16string rest;
    for (size_t i = 1; i < words.size(); ++i) {
        rest += (i > 1 ? u" " : u"");
        rest += words[i];
    }
    // Without a second word this is empty, equals no list entry, and so leads to the defaults
    // below.
    const std::u16string_view next = words.size() > 1 ? words[1] : std::u16string_view();
    switch (ArgumentOf(action.action)) {
        case MacroArgument::Text:
            action.text = rest;
            break;
        case MacroArgument::Direction:
            action.number = WordIndex(next, kDirections, false, 0, 0);
            break;
        case MacroArgument::Window:
            // "Spellbook" is a second name for window 5 and is written back as "MageSpellbook".
            // Unknown names give window 0.
            action.number =
                Equal(next, "Spellbook", false) ? 5 : WordIndex(next, kWindows, false, 0, 0);
            break;
        case MacroArgument::Skill:
            action.number = SkillNumber(rest);
            break;
        case MacroArgument::Spell:
            action.number = SpellNumber(rest);
            break;
        case MacroArgument::Hand:
            // Every word other than "LeftHand", a missing one included, means the right hand.
            action.number = Equal(next, kHands[0], true) ? 1 : 2;
            break;
        case MacroArgument::Virtue:
            // Counted from 1: "valor" has index 2 and becomes 3, and an unknown word gives 1.
            action.number = WordIndex(next, kVirtues, true, 1, 1);
            break;
        case MacroArgument::TargetKind:
            action.number = WordIndex(next, kCategories, true, 1, 1);
            break;
        case MacroArgument::None:
            break;
    }
    return true;
}

// The reverse of ParseMacroAction: Walk with number 1 becomes "Walk N". A number without a word
// leaves the action name alone.
std::u16string FormatMacroAction(const MacroAction& action) {
    std::u16string text = Widen(GetMacroActionName(action.action));
    std::u16string argument;
    const int32_t n = action.number;
    switch (ArgumentOf(action.action)) {
        case MacroArgument::Text:
            argument = action.text;
            break;
        case MacroArgument::Direction:
            argument = Widen(WordAt(kDirections, n));
            break;
        case MacroArgument::Window:
            argument = Widen(WordAt(kWindows, n));
            break;
        case MacroArgument::Skill:
            // SkillName indexes its table unchecked, so both bounds are tested first.
            if (n >= 0 && static_cast<size_t>(n) < kSkillNameCount) {
                argument = SkillName(static_cast<size_t>(n));
            }
            break;
        case MacroArgument::Spell:
            // This name is never written as an argument; such an action keeps only its own name.
            if (GetSpellName(n) != "Bad Spell") {
                argument = Widen(GetSpellName(n));
            }
            break;
        case MacroArgument::Hand:
            argument = Widen(n == 1 ? kHands[0] : kHands[1]);
            break;
        case MacroArgument::Virtue:
            argument = Widen(WordAt(kVirtues, n - 1));
            break;
        case MacroArgument::TargetKind:
            argument = Widen(WordAt(kCategories, n - 1));
            break;
        case MacroArgument::None:
            break;
    }
    // The blank is added only with an argument, so no line gets a trailing blank from an empty
    // one.
    if (!argument.empty()) {
        text += u' ';
        text += argument;
    }
    return text;
}
