/*
 * Turns the live settings into text lines and merges them into the global and the character's
 * settings file. Both saves follow the same path: read the old file, keep the lines the store does
 * not recognise, append a freshly formatted block and write the whole text back. IsKnownSettingKey
 * decides what is kept, so a key written here must also be found there, or its old line would
 * survive beside the new one at each save.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/language/language.h"
#include "app/settings/char_data.h"
#include "app/settings/config_file.h"
#include "app/settings/config_text.h"
#include "app/settings/settings_files.h"
#include "app/settings/settings_rows.h"
#include "app/settings/settings_store.h"

namespace {

void Line(std::string& out, const char* key, std::string_view value) {
    out += key;
    out += '=';
    out += value;
    out += "\r\n";
}

// The temporary string lives until the inner call returns, so the view passed on stays valid.
void Line(std::string& out, const char* key, int32_t value) {
    Line(out, key, std::to_string(value));
}

// Spreads a 15-bit colour, five bits each for red, green and blue, over three bytes whose low
// three bits are 0. 0x7C00 gives "#f80000" and 0x7FFF gives "#f8f8f8"; bits above the 15 are
// ignored.
std::string ColorText(int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", (value >> 7) & 0xF8, (value >> 2) & 0xF8,
                  (value & 0x1F) << 3);
    return text;
}

// The lines of a settings file that the store does not write itself, in order, without the
// empty lines at the end.
std::vector<std::string_view> KeptLines(std::string_view text) {
    // The views point into the caller's text, so its bytes must outlive the result.
    std::vector<std::string_view> kept;
    for (std::string_view line : SplitLines(text)) {
        if (!IsKnownSettingKey(line))
            kept.push_back(line);
    }
    // Empty lines at the end of the old file would otherwise end up in front of the separator.
    while (!kept.empty() && kept.back().empty())
        kept.pop_back();
    return kept;
}

std::string_view AsText(const std::vector<uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

std::string FormatSettingsLines(bool characterFile) {
    std::string out;
    out += kSettingsSeparator;
    out += "\r\n";
    for (const BoolSettingRow& row : kBoolSettingRows) {
        if (characterFile && std::strcmp(row.key, "RememberAcctPW") == 0)
            continue;
        Line(out, row.key, *row.value ? "on" : "off");
    }
    for (const StartupSettingRow& row : kStartupSettingRows) {
        // The pending value is what gets saved, under the plain key, since the next start is to
        // take it. One equal to the default leaves no line.
        uint8_t current = row.pendingSet ? row.pendingValue : *row.value;
        if (current != row.defaultValue)
            Line(out, row.key, current ? "on" : "off");
    }
    for (const ColorSettingRow& row : kColorSettingRows) {
        if (*row.value == row.defaultValue)
            continue;
        // Hues are written as decimal numbers, other colours as "#rrggbb".
        if (row.kind == static_cast<uint8_t>(ColorKind::Hue))
            Line(out, row.key, *row.value);
        else
            Line(out, row.key, ColorText(*row.value));
    }
    for (const IntSettingRow& row : kIntSettingRows) {
        if (*row.value != row.defaultValue)
            Line(out, row.key, *row.value);
    }
    int language = GetLanguageIndex();
    for (const IntSettingRow& row :
         kFontSettingRows[language >= 0 && language < 6 ? language : 0]) {
        if (*row.value != row.defaultValue)
            Line(out, row.key, *row.value);
    }
    // Written even at their defaults, as the flags are, unlike the groups that skip unchanged
    // values.
    for (const IntSettingRow& row : kBuffIconsSettingRows)
        Line(out, row.key, *row.value);
    for (const TextSettingRow& row : kTextSettingRows) {
        if (std::strcmp(row.value, row.defaultValue) != 0)
            Line(out, row.key, row.value);
    }
    return out;
}

void SaveGlobalConfig() {
    auto existing = ReadSettingsFile(kGlobalConfigName);
    if (!existing)
        return;
    std::string out;
    for (std::string_view line : KeptLines(AsText(*existing))) {
        out += line;
        out += "\r\n";
    }
    out += FormatSettingsLines(false);
    WriteUserSettingsFile(kGlobalConfigName, out);
}

void SaveCharacterConfig() {
    SaveGlobalConfig();
    SaveCharData();
    auto path = CharacterFilePath(kGlobalConfigName);
    // Without a character path the work ends here, with the global file and the character data
    // already handled.
    if (!path)
        return;
    auto existing = ReadUserSettingsFile(*path);
    std::string out;
    if (existing) {
        for (std::string_view line : KeptLines(AsText(*existing))) {
            // The test ignores case, so it also drops a spelling such as "rememberacctpw", which
            // the store's case-sensitive lookup keeps.
            if (StartsWithNoCase(line, "AcctPassword") ||
                StartsWithNoCase(line, "RememberAcctPW") || StartsWithNoCase(line, "NumPassTries"))
                continue;
            out += line;
            out += "\r\n";
        }
    }
    out += FormatSettingsLines(true);
    WriteUserSettingsFile(*path, out);
}
