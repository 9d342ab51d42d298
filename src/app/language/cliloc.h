// Localized strings: the table of texts read from the "cliloc" files of the user's language,
// looked up by id, and the filling of their numbered argument tokens (~1_NAME~, ~#1044060~)
// from the tab-separated argument texts the server sends.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/text/wstring.h"

// Ids from id to text, in id order. Each text keeps at most kClilocMaxTextBytes bytes of UTF-8.
class CClilocTable {
public:
    // Reads one cliloc file found through the file manager; its records
    // replace the texts of ids already in the table. False (with an error report) when the
    // file cannot be opened.
    bool Load(std::string_view fileName);
    // The same over a file's bytes: a 6-byte header, then records {u32 id, byte flag, u16 length,
    // UTF-8 text} to the end. A record cut short by the end of the file ends the reading.
    void LoadBytes(std::span<const uint8_t> bytes);
    void Free();

    // The UTF-8 text of an id, or nothing when the id is not in the table.
    std::optional<std::string_view> Find(uint32_t id) const;
    size_t Size() const { return entries_.size(); }
    // True the first time an id is noted as asked for but missing, until the table is freed.
    bool NoteMissing(uint32_t id);

private:
    struct Entry {
        uint32_t id;
        uint32_t offset;  // into text_
        uint16_t length;
    };
    std::vector<Entry> entries_;  // sorted by id, one per id
    std::string text_;
    std::vector<uint32_t> missing_;  // sorted
};

inline constexpr size_t kClilocMaxTextBytes = 4080;
inline constexpr size_t kClilocMaxUnits = 8191;
inline constexpr size_t kClilocMaxArguments = 32;
inline constexpr uint32_t kClilocNestedFirst = 500000;
inline constexpr uint32_t kClilocNestedLast = 1999999;

// The table of the user's language, filled by LoadClilocs (language.h).
CClilocTable& ClilocTable();

// The text of an id. A missing id gives "Error (DizaDizaro) : StringId Not Found : <id>", a
// record without text "Error (DizaDizaro) : Null String : <id>"; both are empty when silent.
// The first time an id is missing (not silent) the report log says so, with the same words.
CWString& GetClilocString(CWString& out, uint32_t id, bool silent = false);
std::u16string ClilocText(uint32_t id, bool silent = false);

// Fills the tokens of `text` (the text of `id`) from the tab-separated argument text; at most 32
// arguments are taken. An empty argument text leaves the text as it is.
void FormatClilocArgs(CWString& text, std::u16string_view arguments, uint32_t id);
std::u16string FormatClilocArgs(std::u16string_view text, std::u16string_view arguments,
                                uint32_t id);
// The substitution itself over a list of arguments. A bad token turns the whole result into one
// of the "Error (TID): ..." texts.
std::u16string InsertClilocArgs(std::u16string_view text,
                                std::span<const std::u16string_view> arguments, uint32_t id);
