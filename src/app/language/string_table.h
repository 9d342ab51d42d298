// Named string tables in the interface language ("intro", "chat", ...): IFF files of strings
// with optional colours, fonts, positions, time ranges and look-up keys, loaded once and kept
// until exit.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/text/wstring.h"

inline constexpr size_t kStringTableMaxKeys = 1000;

class CStringTable {
public:
    struct Position {
        int32_t x = 0, y = 0;
    };
    struct TimeRange {
        int32_t start = 0, end = 0;
    };
    struct KeyEntry {
        uint32_t index = 0;
        std::vector<uint32_t> keys;
    };

    // Reads the first of name.code, language/name.code and, unless exact, the same with the user
    // code and the default code; false when none is found or the file is no usable table (no
    // INFO, a character size other than 1 or 2, or no strings).
    bool Load(std::string_view name, std::string_view code, bool exact);
    bool LoadBytes(std::span<const uint8_t> bytes);

    const std::string& Name() const { return name_; }
    const std::string& InfoCode() const { return infoCode_; }
    const std::string& InfoName() const { return infoName_; }
    uint32_t CharacterSize() const { return charSize_; }
    uint32_t InfoValue1() const { return infoValue1_; }
    uint32_t InfoValue2() const { return infoValue2_; }
    bool IsLoaded() const { return loaded_; }

    uint32_t GetCount() const { return static_cast<uint32_t>(strings_.size()); }
    // By index, or by key when the table has keys; null when there is no such string.
    const CWString* GetString(uint32_t indexOrKey) const;
    // The first string whose time range holds `time`, with its index; null and -1 when none.
    const CWString* FindByTime(int32_t time, int32_t& index) const;

    std::span<const uint32_t> Colors() const { return colors_; }
    std::span<const uint32_t> Fonts() const { return fonts_; }
    std::span<const Position> Positions() const { return positions_; }
    std::span<const TimeRange> Times() const { return times_; }
    std::span<const KeyEntry> Keys() const { return keys_; }

private:
    bool loaded_ = false;
    std::string name_;
    std::string infoCode_;
    std::string infoName_;
    uint32_t charSize_ = 0;
    uint32_t infoValue1_ = 0;
    uint32_t infoValue2_ = 0;
    std::vector<CWString> strings_;
    std::vector<TimeRange> times_;
    std::vector<Position> positions_;
    std::vector<uint32_t> colors_;
    std::vector<uint32_t> fonts_;
    std::vector<KeyEntry> keys_;
};

// A loaded table whose name, INFO code and INFO table name match (any case) for the code, then,
// unless exact, the user code and the default code; else the table is loaded. With reload a
// loaded match is dropped and read again. Null when it cannot be found; fatal when required.
CStringTable* GetStringTable(std::string_view name, std::string_view code,
                             std::string_view tableName, bool reload, bool required, bool exact);
void FreeStringTables();
