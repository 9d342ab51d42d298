// The "options" layout table: the localized string table whose entries lay out the options
// window's pages. Entry 0 is the restart message; then "##" + "#TAB<d>" + title + description
// opens page d, and each label + marker pair ("#CHECKBOX", "#COLOR", "#HUE", "#SLIDER[min-max]",
// "#RADIO[a|b|...]", "#UNIFONT", "#DUMMY", then "%" and the setting key) adds an item to the
// open page; "#END" or a missing entry ends it. The table is outside input: a malformed entry
// ends the reading there and keeps what was read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CStringTable;

inline constexpr int32_t kOptionPageCount = 10;
inline constexpr size_t kMaxRadioChoices = 12;

enum class OptionKind : uint8_t { Checkbox, Color, Hue, Slider, Radio, Font, Label };

struct OptionEntry {
    int32_t tab = 0;
    OptionKind kind = OptionKind::Label;
    std::u16string key;
    std::u16string label;
    int32_t minimum = 0;
    int32_t maximum = 0;
    // At most kMaxRadioChoices: the rest of a longer list is dropped.
    std::vector<std::u16string> choices;
};

struct OptionsTable {
    std::u16string restartMessage;
    std::array<std::u16string, kOptionPageCount> titles;
    std::array<std::u16string, kOptionPageCount> descriptions;
    std::vector<OptionEntry> entries;
    // The reading stopped at a malformed entry (reported once).
    bool malformed = false;
};

// Reads the whole table; a label "#n" becomes the localized string n.
OptionsTable ParseOptionsTable(const CStringTable& table);
