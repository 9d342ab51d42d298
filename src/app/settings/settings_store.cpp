/*
 * Looks options up by name in the row tables and reads or writes the live variables through the
 * rows' pointers. Getters, default getters and setters of a kind share one finder, and an
 * unmatched key reads as 0 or an empty text. For certain names the setters also pass the value to
 * the part of the program that uses it, mostly before the row is written. Start-up options differ:
 * setting one leaves the live variable as it is and parks the value in the row. The two resets
 * write the variables directly, so none of the setters' side effects run.
 */
#include "app/settings/settings_store.h"

#include <cstdio>
#include <cstring>

#include "app/language/language.h"
#include "app/report/memory.h"
#include "app/settings/char_data.h"
#include "app/settings/config_text.h"
#include "app/settings/game_state.h"
#include "app/settings/settings.h"
#include "app/settings/settings_rows.h"
#include "app/shell/main_window.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "gfx/draw/back_buffer.h"
#include "gfx/world/transparency.h"
#include "gump/dialogs/popup_help.h"
#include "windows/character/items/item_props.h"
#include "world/houses/house_design_cache.h"
#include "world/view/game_area_edge_gump.h"
#include "world/view/target_lists.h"
#include "world/view/world_view_gump.h"

namespace {

// The key is the row's key or a beginning of it, unit against byte.
bool Matches(std::u16string_view key, const char* rowKey) {
    // Without this test the loop below would run no steps and an empty key would match the first
    // row of a table.
    if (key.empty())
        return false;
    size_t i = 0;
    for (; i < key.size(); ++i) {
        // The key may be shorter than the row's key but not longer: "Sound" matches "SoundVol",
        // while "SoundVolume" meets the ending zero at index 8 and fails. The cast keeps bytes
        // above 0x7F from turning negative where char is signed, so the byte 0xE9 equals the unit
        // 0x00E9.
        if (rowKey[i] == 0 || key[i] != static_cast<unsigned char>(rowKey[i]))
            return false;
    }
    return true;
}

// Row is deduced as const for the read-only tables and as mutable for the start-up rows, so one
// search serves both. The first hit wins, so a row whose key begins another row's key must stand
// before it, or its full name would find the longer one.
template <typename Row, size_t N>
Row* Find(Row (&rows)[N], std::u16string_view key) {
    for (Row& row : rows) {
        if (Matches(key, row.key))
            return &row;
    }
    return nullptr;
}

const BoolSettingRow* FindBool(std::u16string_view key) {
    return Find(kBoolSettingRows, key);
}

// A "Key$" name: the start-up row of Key.
StartupSettingRow* FindStartup(std::u16string_view key) {
    // A bare "$" passes this test but leaves an empty name, which matches no row.
    if (key.empty() || key.back() != u'$')
        return nullptr;
    return Find(kStartupSettingRows, key.substr(0, key.size() - 1));
}

const ColorSettingRow* FindColor(std::u16string_view key) {
    return Find(kColorSettingRows, key);
}

const IntSettingRow* FindInt(std::u16string_view key) {
    return Find(kIntSettingRows, key);
}

const IntSettingRow* FindFont(std::u16string_view key) {
    int language = GetLanguageIndex();
    // A language number outside 0..5 falls back to block 0, so the index stays inside the table.
    if (language < 0 || language >= static_cast<int>(kFontLanguageBlocks))
        language = 0;
    return Find(kFontSettingRows[language], key);
}

const IntSettingRow* FindBuffIcons(std::u16string_view key) {
    return Find(kBuffIconsSettingRows, key);
}

const TextSettingRow* FindText(std::u16string_view key) {
    return Find(kTextSettingRows, key);
}

// A pending value hides the live one, so a reader sees the latest choice even though the running
// program still works with the old value.
uint8_t CurrentStartupValue(const StartupSettingRow& row) {
    return row.pendingSet ? row.pendingValue : *row.value;
}

enum class PseudoColor { None, SpeechHue, EmoteHue, PartyMessage, GuildChat, AllianceChat };

// These colours have no row because their setters do more than one store or use separate globals.
// Shortened names work here too: "%" alone gives SpeechHue, the first entry.
PseudoColor FindPseudoColor(std::u16string_view key) {
    static constexpr struct {
        const char* key;
        PseudoColor kind;
    } kPseudo[] = {{"%SpeechHue", PseudoColor::SpeechHue},
                   {"%EmoteHue", PseudoColor::EmoteHue},
                   {"%PartyMessageColor", PseudoColor::PartyMessage},
                   {"%GuildChatColor", PseudoColor::GuildChat},
                   {"%AllianceChatColor", PseudoColor::AllianceChat}};
    for (const auto& p : kPseudo) {
        if (Matches(key, p.key))
            return p.kind;
    }
    return PseudoColor::None;
}

std::string Narrow(std::u16string_view value) {
    std::string out;
    out.reserve(value.size());
    // Only the low byte of each unit survives: U+00E9 stays 0xE9, but U+0141 becomes 0x41, an "A".
    for (char16_t u : value)
        out += static_cast<char>(u & 0xFF);
    return out;
}

bool ReadSize(const char* text, int& width, int& height) {
    // Both are zeroed first, so a text that fails to parse leaves defined numbers: "800x600" gives
    // 800 and 600, "800" gives 800 and 0 and returns false.
    width = height = 0;
    return std::sscanf(text, "%dx%d", &width, &height) == 2;
}

}  // namespace

bool IsBoolSetting(std::u16string_view key) {
    return FindBool(key) || FindStartup(key);
}

uint8_t GetBoolSetting(std::u16string_view key) {
    if (const BoolSettingRow* row = FindBool(key))
        return *row->value;
    if (const StartupSettingRow* row = FindStartup(key))
        return CurrentStartupValue(*row);
    return 0;
}

uint8_t GetBoolSettingDefault(std::u16string_view key) {
    if (const BoolSettingRow* row = FindBool(key))
        return row->defaultValue;
    if (const StartupSettingRow* row = FindStartup(key))
        return row->defaultValue;
    return 0;
}

void SetBoolSetting(std::u16string_view key, uint8_t value) {
    // The names are tried in turn and at most one side effect runs, before the value is stored. A
    // "Key$" name is longer than the name it is built on, so it triggers none of them.
    if (Matches(key, "FullScreen")) {
        SetFullScreen(value != 0);
    } else if (Matches(key, "PopupHelpEnabled")) {
        g_PopupHelp.active = 0;
    } else if (Matches(key, "PopupHelpSticky")) {
        g_PopupHelp.sticky = value;
    } else if (Matches(key, "PopupHelpPersistant")) {
        g_PopupHelp.persistent = value;
    } else if (Matches(key, "Sound")) {
        EnableSound(value != 0);
    } else if (Matches(key, "Music")) {
        EnableMusic(value != 0);
    } else if (Matches(key, "CurrentStatusGump")) {
        TargetLists::ResetDisplay(value != 0, false);
    }

    if (const BoolSettingRow* row = FindBool(key)) {
        *row->value = value;
    } else if (StartupSettingRow* row = FindStartup(key)) {
        // Compared with the pending value if there is one, else with the live one. With live 0,
        // setting 1 raises the flag; setting 0 again differs from the pending 1 and raises it once
        // more, so going back does not clear it.
        if (value != CurrentStartupValue(*row))
            g_SettingsRestartFlag = 1;
        row->pendingSet = 1;
        row->pendingValue = value;
    }
}

bool IsColorSetting(std::u16string_view key) {
    return FindColor(key) || FindPseudoColor(key) != PseudoColor::None;
}

int32_t GetColorSetting(std::u16string_view key) {
    if (const ColorSettingRow* row = FindColor(key))
        return *row->value;
    switch (FindPseudoColor(key)) {
        case PseudoColor::SpeechHue:
            return g_SpeechHue;
        case PseudoColor::EmoteHue:
            return g_EmoteHue;
        case PseudoColor::PartyMessage:
            return g_PartyMessageColor;
        case PseudoColor::GuildChat:
            return g_GuildChatColor;
        case PseudoColor::AllianceChat:
            return g_AllianceChatColor;
        case PseudoColor::None:
            break;
    }
    return 0;
}

int32_t GetColorSettingDefault(std::u16string_view key) {
    if (const ColorSettingRow* row = FindColor(key))
        return row->defaultValue;
    PseudoColor pseudo = FindPseudoColor(key);
    // Each call draws a new hue, so a caller that shows the default and then stores it must keep
    // the result of one call.
    if (pseudo == PseudoColor::SpeechHue || pseudo == PseudoColor::EmoteHue)
        return RandomBelow(1000) + 1;
    return 0;
}

void SetColorSetting(std::u16string_view key, int32_t value) {
    if (Matches(key, "PopupHelpTextColor"))
        g_PopupHelp.textColor = value;
    PseudoColor pseudo = FindPseudoColor(key);
    // Stored ahead of the row lookup, so the early return below cannot skip it; the switch
    // therefore has nothing left to do for this kind.
    if (pseudo == PseudoColor::PartyMessage) {
        g_PartyMessageColor = value;
    }
    if (const ColorSettingRow* row = FindColor(key)) {
        *row->value = value;
        return;
    }
    // The speech and emote hues are also kept per character. With a slot outside the range only
    // the current global changes, and the per-character arrays are not touched.
    int slot = g_CurrentCharacterSlot;
    bool slotOk = slot >= 0 && slot < kCharacterSlots;
    switch (pseudo) {
        case PseudoColor::SpeechHue:
            // Cut to 16 bits, so 0x10005 is stored as 5.
            g_SpeechHue = static_cast<uint16_t>(value);
            if (slotOk)
                g_CharDataHues.speech[slot] = static_cast<uint16_t>(value);
            break;
        case PseudoColor::EmoteHue:
            g_EmoteHue = static_cast<uint16_t>(value);
            if (slotOk)
                g_CharDataHues.emote[slot] = static_cast<uint16_t>(value);
            break;
        case PseudoColor::GuildChat:
            g_GuildChatColor = value;
            break;
        case PseudoColor::AllianceChat:
            g_AllianceChatColor = value;
            break;
        case PseudoColor::PartyMessage:
        case PseudoColor::None:
            break;
    }
}

int32_t GetIntSetting(std::u16string_view key) {
    const IntSettingRow* row = FindInt(key);
    return row ? *row->value : 0;
}

int32_t GetIntSettingDefault(std::u16string_view key) {
    const IntSettingRow* row = FindInt(key);
    return row ? row->defaultValue : 0;
}

void SetIntSetting(std::u16string_view key, int32_t value) {
    if (Matches(key, "CircleTransRadius"))
        SetTransparencyRadius(value);
    else if (Matches(key, "PopupHelpPreDelay"))
        g_PopupHelp.preDelay = value;
    else if (Matches(key, "SoundVol"))
        SetSoundMasterVolume(value);
    else if (Matches(key, "MusicVol"))
        SetMusicVolume(value);
    if (const IntSettingRow* row = FindInt(key))
        *row->value = value;
    // Comes after the row's variable is written, so the new size is already in place when the trim
    // runs.
    if (Matches(key, "HouseCacheSize"))
        CHouseDesignCache::Trim();
}

int32_t GetFontSetting(std::u16string_view key) {
    const IntSettingRow* row = FindFont(key);
    return row ? *row->value : 0;
}

int32_t GetFontSettingDefault(std::u16string_view key) {
    const IntSettingRow* row = FindFont(key);
    return row ? row->defaultValue : 0;
}

void SetFontSetting(std::u16string_view key, int32_t value) {
    if (Matches(key, "PopupHelpTextFont"))
        g_PopupHelp.textFont = value;
    if (const IntSettingRow* row = FindFont(key))
        *row->value = value;
}

int32_t GetBuffIconsSetting(std::u16string_view key) {
    const IntSettingRow* row = FindBuffIcons(key);
    return row ? *row->value : 0;
}

int32_t GetBuffIconsSettingDefault(std::u16string_view key) {
    const IntSettingRow* row = FindBuffIcons(key);
    return row ? row->defaultValue : 0;
}

void SetBuffIconsSetting(std::u16string_view key, int32_t value) {
    if (const IntSettingRow* row = FindBuffIcons(key))
        *row->value = value;
}

std::string GetStringSetting(std::u16string_view key) {
    const TextSettingRow* row = FindText(key);
    return row ? std::string(row->value) : std::string();
}

std::string GetStringSettingDefault(std::u16string_view key) {
    const TextSettingRow* row = FindText(key);
    return row ? std::string(row->defaultValue) : std::string();
}

// Can call itself once: when the resolution is 640x480 and the window 800x600, the inner call
// stores 800x600 as the resolution, its own check then fails and the recursion ends.
void SetStringSetting(std::u16string_view key, std::u16string_view value) {
    std::string narrow = Narrow(value);
    if (Matches(key, "GamePlayWindowSize")) {
        int width, height;
        // The size is applied first, then the edge gumps are laid out and the world view is told,
        // so both run with the new size set. This happens on every call, even if the size is the
        // same as before.
        ReadSize(narrow.c_str(), width, height);
        SetScreenSize(width, height);
        CGameAreaEdgeGump::LayoutAll();
        NotifyWorldViewResized(width, height);
    }
    // Must be worked out before the row is written, while the old resolution is still there to
    // compare with. Case is ignored, so "800X600" after "800x600" is no change.
    bool resolutionChanged =
        Matches(key, "FullScreenRes") && !EqualsNoCase(narrow, g_FullScreenRes);
    if (Matches(key, "ItemPropsMode")) {
        // A negative mode means that the text names none; the current mode then stays, though a
        // matching row still receives the text below.
        if (const int mode = ItemPropsModeFromText(narrow); mode >= 0) {
            ItemProps::SetMode(mode, false);
        }
    }
    if (const TextSettingRow* row = FindText(key))
        CopySettingText(row->value, narrow);
    // Leaving and re-entering full screen makes the new resolution take effect. It has to follow
    // the copy, and it is skipped in a window, where the stored text is enough.
    if (resolutionChanged && IsFullScreenActive()) {
        SetFullScreen(false);
        SetFullScreen(true);
    }
    // The full-screen resolution is never smaller than the game window.
    if (EqualsNoCase(g_FullScreenRes, "640x480") && EqualsNoCase(g_GamePlayWindowSize, "800x600"))
        SetStringSetting(u"FullScreenRes", u"800x600");
}

bool IsKnownSettingKey(std::string_view line) {
    if (line == kSettingsSeparator)
        return true;
    ConfigLine parsed = SplitConfigLine(line);
    if (!parsed.hasKey)
        return false;
    std::u16string key(parsed.key.begin(), parsed.key.end());
    // Widening a signed char fills the upper byte: 0xE9 becomes 0xFFE9. The mask brings it back to
    // 0x00E9, the form that Matches compares.
    for (char16_t& u : key)
        u &= 0xFF;
    if (FindBool(key) || FindColor(key) || FindPseudoColor(key) != PseudoColor::None ||
        FindInt(key) || FindFont(key) || FindBuffIcons(key) || FindText(key))
        return true;
    // Files carry start-up keys without the "$", while FindStartup demands it, so it is added for
    // the lookup.
    return FindStartup(key + u'$') != nullptr;
}

void ResetOptionDefaults() {
    for (const BoolSettingRow& row : kBoolSettingRows)
        *row.value = row.defaultValue;
    for (const ColorSettingRow& row : kColorSettingRows)
        *row.value = row.defaultValue;
    for (const IntSettingRow& row : kIntSettingRows)
        *row.value = row.defaultValue;
    // The font rows of the other languages keep their values.
    int language = GetLanguageIndex();
    for (const IntSettingRow& row : kFontSettingRows[language < 6 && language >= 0 ? language : 0])
        *row.value = row.defaultValue;
    for (const IntSettingRow& row : kBuffIconsSettingRows)
        *row.value = row.defaultValue;
}

void ResetSettingsStore() {
    ResetOptionDefaults();
    for (StartupSettingRow& row : kStartupSettingRows) {
        *row.value = row.defaultValue;
        // Clearing pendingSet is what makes readers return to the live variable, which has just
        // received its default.
        row.pendingSet = 0;
        row.pendingValue = 0;
    }
    for (const TextSettingRow& row : kTextSettingRows)
        CopySettingText(row.value, row.defaultValue);
    g_SettingsRestartFlag = 0;
}
