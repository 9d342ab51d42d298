/*
 * Turns an id into text by trying the range tables from the highest base down, then the tooltips,
 * then the localized strings, and returns the first hit. The tables sit in a cache that also
 * remembers failed look-ups until ResetGumpTexts empties it.
 */
#include "gump/core/gump_text.h"

#include <array>

#include "app/language/cliloc.h"
#include "app/language/language.h"
#include "app/language/string_table.h"

namespace {

struct GumpTextTable {
    int32_t base;
    const char* name;
};

// From the highest base down; an id past the end of its table falls into the one below.
constexpr std::array<GumpTextTable, 8> kRangeTables = {{
    {5400, "gt_5400"},
    {5000, "gt_5000"},
    {4000, "gt_4000"},
    {2400, "gt_2400"},
    {2310, "gt_2310"},
    {2000, "gt_2000"},
    {1010, "gt_1010"},
    {0, "gt_0000"},
}};
constexpr int32_t kToolTipBase = 100000;
constexpr int32_t kFirstClilocId = 500000;

// Each table is looked for once: a missing one is not searched on disk at every tooltip.
struct TableCache {
    bool looked = false;
    const CStringTable* table = nullptr;
};
// The slots follow the order of kRangeTables, with one more at the end for the tooltips.
std::array<TableCache, kRangeTables.size() + 1> g_tables;

const CStringTable* Table(size_t slot, const char* name) {
    TableCache& c = g_tables[slot];
    if (!c.looked) {
        c.looked = true;
        c.table = GetStringTable(name, GetLanguageCode(), name, false, false, false);
    }
    return c.table;
}

const CWString* Lookup(size_t slot, const char* name, int32_t entry) {
    const CStringTable* table = Table(slot, name);
    if (!table || entry < 0 || static_cast<uint32_t>(entry) >= table->GetCount()) {
        return nullptr;
    }
    return table->GetString(static_cast<uint32_t>(entry));
}

}  // namespace

// Id 5003 is below base 5400, so it is tried as entry 3 of gt_5000. If that table is missing or
// too short, it becomes entry 1003 of gt_4000, then 2603 of gt_2400, and so on down to entry 5003
// of gt_0000. An id of 500000 or more goes through all the tables before the localized strings.
std::optional<CWString> GetGumpText(int32_t id) {
    if (id < 0) {
        return std::nullopt;
    }
    for (size_t i = 0; i < kRangeTables.size(); ++i) {
        if (id >= kRangeTables[i].base) {
            if (const CWString* text = Lookup(i, kRangeTables[i].name, id - kRangeTables[i].base)) {
                return *text;
            }
        }
    }
    if (id >= kToolTipBase) {
        if (const CWString* text = Lookup(kRangeTables.size(), "tooltips", id - kToolTipBase)) {
            return *text;
        }
    }
    if (id >= kFirstClilocId) {
        CWString text;
        GetClilocString(text, static_cast<uint32_t>(id), true);
        if (!text.IsEmpty()) {
            return text;
        }
    }
    return std::nullopt;
}

void ResetGumpTexts() {
    g_tables = {};
}
