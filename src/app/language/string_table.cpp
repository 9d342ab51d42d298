/*
 * Parses IFF string tables into vectors that share one index, and keeps the loaded tables in one
 * list for the whole process. GetStringTable searches that list first; on a miss it makes a table
 * whose Load picks a file and hands the bytes to LoadBytes, and only a table that parsed joins the
 * list. INFO is read before the other chunks because its string count sizes the vectors they fill.
 * The list owns the tables, so a returned pointer lasts until FreeStringTables or a reload that
 * drops its table.
 */
#include "app/language/string_table.h"

#include <memory>

#include "app/data/file_manager.h"
#include "app/language/iff_reader.h"
#include "app/language/language.h"
#include "app/report/report.h"
#include "app/settings/config_text.h"

namespace {

// Held by unique_ptr so that a table's address stays the same when the vector grows.
std::vector<std::unique_ptr<CStringTable>>& Tables() {
    static std::vector<std::unique_ptr<CStringTable>> tables;
    return tables;
}

// Reads `count` records of `fields` numbers each; a chunk that holds fewer leaves the rest 0.
template <typename Fill>
void ReadRecords(CIffReader& r, uint32_t count, Fill fill) {
    // The count comes from INFO, not from this chunk, so the bytes left are tested before each
    // record: with a count of 10 and three records, fill runs for 0, 1 and 2.
    for (uint32_t i = 0; i < count && r.BytesLeft() > 0; ++i)
        fill(i);
}

std::u16string ReadWideString(CIffReader& r) {
    std::u16string s;
    auto bytes = r.Remaining();
    size_t i = 0;
    // Units are little-endian pairs, so bytes 0x41 0x04 give 0x0441. Testing i + 1 keeps an odd
    // last byte from being read as half a unit.
    for (; i + 1 < bytes.size(); i += 2) {
        char16_t u = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (u == 0) {
            i += 2;
            // The skip takes in the terminator, so the next call starts on the next string; for
            // "ab" i is 6 here.
            r.Skip(i);
            return s;
        }
        s += u;
    }
    // Without a terminator the units gathered so far are the string, and everything left is
    // consumed, an odd byte included.
    r.Skip(bytes.size());
    return s;
}

}  // namespace

bool CStringTable::LoadBytes(std::span<const uint8_t> bytes) {
    CIffReader r(bytes);
    r.SetName(name_);
    if (!r.EnterForm(IffTag("DATA")) || !r.EnterForm(IffTag("LANG")) ||
        !r.EnterChunk(IffTag("INFO")))
        return false;
    infoCode_ = r.ReadString();
    charSize_ = r.ReadU32();
    infoValue1_ = r.ReadU32();
    infoName_ = r.ReadString();
    infoValue2_ = r.ReadU32();
    uint32_t count = r.ReadU32();
    r.ExitChunk(IffTag("INFO"));
    // Every string holds at least its terminator, so a count beyond the file's size is damage.
    if (!r.Ok() || (charSize_ != 1 && charSize_ != 2) || count < 1 || count > bytes.size())
        return false;
    // Sized in full before any text is read, so a short or absent TEXT chunk leaves empty strings
    // and GetCount still equals the INFO count.
    strings_.assign(count, CWString());

    while (!r.AtEnd()) {
        uint32_t tag = r.PeekTag();
        if (tag == 0)
            break;
        // Nested forms and chunks that cannot be entered are stepped over; if that fails too, the
        // loop has to end, as nothing would move the reader on.
        if (r.IsForm(0) || !r.EnterChunk(tag)) {
            if (!r.SkipElement())
                break;
            continue;
        }
        if (tag == IffTag("TEXT")) {
            ReadRecords(r, count, [&](uint32_t i) {
                if (charSize_ == 1)
                    strings_[i] = CWString::FromAscii(r.ReadString().c_str());
                else
                    strings_[i] = CWString(ReadWideString(r));
            });
        } else if (tag == IffTag("COLR")) {
            colors_.assign(count, 0);
            ReadRecords(r, count, [&](uint32_t i) {
                // The three initialisers run in the order written, which is the order of the
                // numbers in the file.
                uint32_t red = r.ReadU32(), green = r.ReadU32(), blue = r.ReadU32();
                // Only the low byte of each number counts: 255, 128, 0 is packed as 0xFF8000.
                colors_[i] = (red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF);
            });
        } else if (tag == IffTag("FONT")) {
            fonts_.assign(count, 0);
            ReadRecords(r, count, [&](uint32_t i) { fonts_[i] = r.ReadU32(); });
        } else if (tag == IffTag("POSN")) {
            positions_.assign(count, {});
            ReadRecords(r, count, [&](uint32_t i) {
                // The cast gives the number its sign back: 0xFFFFFFFF becomes -1.
                positions_[i].x = static_cast<int32_t>(r.ReadU32());
                positions_[i].y = static_cast<int32_t>(r.ReadU32());
            });
        } else if (tag == IffTag("TIME")) {
            times_.assign(count, {});
            ReadRecords(r, count, [&](uint32_t i) {
                times_[i].start = static_cast<int32_t>(r.ReadU32());
                times_[i].end = static_cast<int32_t>(r.ReadU32());
            });
        } else if (tag == IffTag("TKEY")) {
            keys_.clear();
            // Each record names its own string index, so the entries need not follow the order of
            // the strings.
            ReadRecords(r, count, [&](uint32_t) {
                KeyEntry entry;
                entry.index = r.ReadU32();
                uint32_t keyCount = r.ReadU32();
                for (uint32_t k = 0; k < keyCount && r.BytesLeft() >= 4; ++k) {
                    // Keys beyond kStringTableMaxKeys are read but not kept, so that the next
                    // record still starts in the right place.
                    uint32_t key = r.ReadU32();
                    if (k < kStringTableMaxKeys)
                        entry.keys.push_back(key);
                }
                keys_.push_back(std::move(entry));
            });
        }
        // Unknown tags get here too, which passes over their contents unread.
        r.ExitChunk(tag);
    }
    loaded_ = true;
    return true;
}

bool CStringTable::Load(std::string_view name, std::string_view code, bool exact) {
    name_ = name;
    std::vector<std::string> codes = {std::string(code)};
    if (!exact) {
        codes.push_back(GetLanguageCode());
        codes.push_back(GetDefaultLanguageCode());
    }
    for (const std::string& c : codes) {
        std::string file = std::string(name) + "." + c;
        for (const std::string& candidate : {file, "language/" + file}) {
            // The first file that can be read decides the result; if LoadBytes rejects it, no
            // later candidate is tried.
            if (auto bytes = FileManager::ReadWholeFile(candidate))
                return LoadBytes(*bytes);
        }
    }
    return false;
}

const CWString* CStringTable::GetString(uint32_t indexOrKey) const {
    // A single key entry switches the whole table to look-up by key, and plain indexes are then no
    // longer accepted.
    if (keys_.empty())
        return indexOrKey < strings_.size() ? &strings_[indexOrKey] : nullptr;
    for (const KeyEntry& entry : keys_) {
        for (uint32_t key : entry.keys) {
            // The entry's index is file data, so it is checked against the strings; the first
            // entry with the key settles the answer, even when that is null.
            if (key == indexOrKey)
                return entry.index < strings_.size() ? &strings_[entry.index] : nullptr;
        }
    }
    return nullptr;
}

const CWString* CStringTable::FindByTime(int32_t time, int32_t& index) const {
    for (size_t i = 0; i < times_.size(); ++i) {
        // Both ends count as inside and the lowest index wins: with ranges 0-10 and 10-20, time 10
        // gives index 0.
        if (times_[i].start <= time && time <= times_[i].end) {
            index = static_cast<int32_t>(i);
            return &strings_[i];
        }
    }
    index = -1;
    return nullptr;
}

CStringTable* GetStringTable(std::string_view name, std::string_view code,
                             std::string_view tableName, bool reload, bool required, bool exact) {
    auto& tables = Tables();
    auto matches = [&](const CStringTable& t, std::string_view c) {
        return EqualsNoCase(t.Name(), name) && EqualsNoCase(t.InfoCode().substr(0, 3), c) &&
               EqualsNoCase(t.InfoName(), tableName);
    };
    std::vector<std::string> codes = {std::string(code.substr(0, 3))};
    if (!exact) {
        codes.push_back(GetLanguageCode());
        codes.push_back(GetDefaultLanguageCode());
    }
    if (reload) {
        // Drops only tables of the requested code, not those of the fallback codes. Pointers to a
        // dropped table become invalid.
        std::erase_if(tables, [&](const auto& t) { return matches(*t, codes[0]); });
    }
    for (const std::string& c : codes) {
        // The order of the codes comes before age; within one code the table loaded last is found
        // first.
        for (auto it = tables.rbegin(); it != tables.rend(); ++it) {
            if (matches(**it, c))
                return it->get();
        }
    }
    auto table = std::make_unique<CStringTable>();
    // Load gets the code uncut, since it becomes the file's extension, while the search above
    // compares three letters.
    if (!table->Load(name, code, exact)) {
        if (required)
            ReportFatal("Couldn't load the string table (%.*s)!\n", static_cast<int>(name.size()),
                        name.data());
        return nullptr;
    }
    tables.push_back(std::move(table));
    return tables.back().get();
}

void FreeStringTables() {
    Tables().clear();
}
