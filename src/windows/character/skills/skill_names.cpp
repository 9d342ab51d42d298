/*
 * Keeps the one skill table of the program, made of names, flags, display order and groups.
 * Loading packs the readable records into consecutive slots, clears the slots left over and then
 * sorts an index by name, so names and flags stay where they were stored. SkillDisplayOrder reads
 * that index to turn a place in the list into a skill number. The groups are independent of
 * loading and change here only through the resets.
 */
#include "windows/character/skills/skill_names.h"

#include <algorithm>
#include <cstring>

#include "app/data/data_files.h"
#include "app/report/report.h"

char16_t SkillNameTable[kSkillNameCount][kSkillNameUnits];

namespace {

SkillTable g_table = [] {
    SkillTable t;
    ResetSkillGroupsTo(t.groups);
    return t;
}();

// Plain unit-by-unit comparison, as the names' bytes compare.
bool NameGreater(const char16_t* a, const char16_t* b) {
    for (size_t i = 0; i < kSkillNameUnits; ++i) {
        if (a[i] != b[i]) {
            return a[i] > b[i];
        }
        // Both units are equal here, so a zero ends both names and whatever follows it is not
        // compared.
        if (a[i] == 0) {
            return false;
        }
    }
    return false;
}

// Sorts skill numbers instead of the names themselves. With "Beta" in slot 0 and "Alpha" in slot 1
// the order becomes 1, 0. Fewer than two names need no swap.
void SortDisplayOrder(SkillTable& t) {
    t.displayOrder.fill(0);
    for (int32_t i = 0; i < t.count; ++i) {
        t.displayOrder[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    }
    // Neighbouring pairs until a pass swaps nothing: equal names keep their order.
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int32_t i = 0; i + 1 < t.count; ++i) {
            uint8_t& a = t.displayOrder[static_cast<size_t>(i)];
            uint8_t& b = t.displayOrder[static_cast<size_t>(i) + 1];
            if (NameGreater(SkillNameTable[a], SkillNameTable[b])) {
                std::swap(a, b);
                swapped = true;
            }
        }
    }
}

// Whether the index names a record for the id (an entry other than offset -1 or length 0).
bool IndexNamesRecord(std::span<const uint8_t> index, uint32_t id) {
    constexpr size_t kEntry = 12;
    // Entries are 12 bytes each: id 2 starts at byte 24, and the index must hold at least 36 bytes
    // for it to count.
    const size_t at = size_t{id} * kEntry;
    if (index.size() < at + kEntry) {
        return false;
    }
    auto i32 = [&index](size_t from) {
        // Little-endian bytes. The top one is widened to unsigned first, since shifting a set high
        // bit into a signed int would be unsafe to rely on; four 0xFF bytes give -1.
        return static_cast<int32_t>(index[from] | (index[from + 1] << 8) | (index[from + 2] << 16) |
                                    (static_cast<uint32_t>(index[from + 3]) << 24));
    };
    return i32(at) != -1 && i32(at + 4) != 0;
}

}  // namespace

void ResetSkillGroupsTo(SkillGroups& groups) {
    // The default values give a count of 1 and group 0 for every skill, so only the name is left
    // to set.
    groups = {};
    std::strcpy(groups.names[0].data(), "Miscellaneous");
}

SkillTable& GetSkillTable() {
    return g_table;
}

void ResetSkillTable() {
    g_table = {};
    ResetSkillGroupsTo(g_table.groups);
    for (auto& name : SkillNameTable) {
        std::fill(std::begin(name), std::end(name), u'\0');
    }
}

int32_t SkillDisplayOrder(int32_t position) {
    if (position < 0 || position >= static_cast<int32_t>(kSkillNameCount)) {
        return 0;
    }
    // The sorted part holds just the numbers below the count, so later places can stand for
    // themselves without repeating one. With 50 names loaded, place 52 gives 52.
    if (position >= g_table.count) {
        return position;
    }
    return g_table.displayOrder[static_cast<size_t>(position)];
}

void LoadSkillNames() {
    LoadSkillNamesFrom(GetDataFileBytes(DataFile::SkillsIdx), GetDataFileBytes(DataFile::Skills));
}

void LoadSkillNamesFrom(std::span<const uint8_t> index, std::span<const uint8_t> data) {
    SkillTable& t = g_table;
    t.count = 0;
    int32_t damaged = 0;
    for (uint32_t j = 0; j < kSkillNameCount; ++j) {
        uint32_t length = 0;
        const uint8_t* record = FindIndexedRecord(index, data, j, &length, nullptr);
        // Only a record the index names but the lookup could not deliver counts as damaged; an
        // entry marked empty is normal.
        damaged += !record && IndexNamesRecord(index, j) ? 1 : 0;
        // The count never runs ahead of j, so the slot is inside the table. After a skipped record
        // the later ones move up: if only record 3 is missing, record 4 lands in slot 3.
        char16_t* slot = SkillNameTable[t.count];
        std::fill(slot, slot + kSkillNameUnits, u'\0');
        // A missing record (or one without its flag byte) leaves the slot empty for the next.
        if (!record || length < 1) {
            t.flags[static_cast<size_t>(t.count)] = 0;
            continue;
        }
        t.flags[static_cast<size_t>(t.count)] = record[0];
        // The first byte is the flags, so a record of 6 bytes has at most 5 name units. The cap of
        // 79 keeps the last unit of the slot zero as terminator.
        const size_t units = std::min<size_t>(length - 1, kSkillNameUnits - 1);
        for (size_t c = 0; c < units && record[1 + c] != 0; ++c) {
            slot[c] = record[1 + c];
        }
        ++t.count;
    }
    for (size_t i = static_cast<size_t>(t.count); i < kSkillNameCount; ++i) {
        t.flags[i] = 0;
        std::fill(std::begin(SkillNameTable[i]), std::end(SkillNameTable[i]), u'\0');
    }
    if (damaged > 0) {
        ReportPrint("LoadSkillNames: %d records of skills.idx/skills.mul are damaged and left out",
                    damaged);
    }
    // Must come last, as it compares the final names and uses the final count.
    SortDisplayOrder(t);
}
