// The text rules of the key=value settings files: lines, the key token, the value as the
// reader applies it and as a single value is read back, and the value forms (on, true, false,
// numbers).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Copies a text setting into its buffer of kSettingTextSize bytes, cut to fit, 0-terminated.
void CopySettingText(char* destination, std::string_view text);
// The item-property mode an "ItemPropsMode" value begins with (any case): 0 "At Icon",
// 1 "Always Up", 2 "Follow Mouse", 3 "Single Click"; -1 for none.
int ItemPropsModeFromText(std::string_view text);

// The lines of a file without their line ends. A carriage return or line feed ends a line, and a
// line end of the other kind right after it belongs to the same break ("\r\n" or "\n\r").
std::vector<std::string_view> SplitLines(std::string_view text);

struct ConfigLine {
    std::string_view key;    // the first token: up to space, tab, CR, LF, FF or "="
    std::string_view after;  // everything after the one character that ended the key
    bool hasKey = false;     // false when the line holds no such break at all
};
ConfigLine SplitConfigLine(std::string_view line);

// The value as it is applied: leading tabs, CR, LF and FF skipped (not spaces, not "="), up to
// the next tab, CR, LF or FF, so it may hold spaces.
std::string_view AppliedValue(std::string_view after);
// The value as a single key is read back: leading blanks skipped, up to the first blank.
std::string_view ReadBackValue(std::string_view after);

bool IsOnForm(std::string_view value);     // "on" or "yes", any case
bool IsTrueForm(std::string_view value);   // "true", "yes", "on" or a non-zero number
bool IsFalseForm(std::string_view value);  // "false", "no", "off" or "0"
// A decimal number as the C library reads it: leading blanks, a sign, digits up to the first
// other character; 0 when there are none, held to the 32-bit range.
int32_t ParseConfigInt(std::string_view value);
