// The spell table and the rules of the six schools.
#include <algorithm>
#include <iterator>
#include <map>
#include <string>

#include "app/data/file_manager.h"
#include "world/actions/macro_file.h"
#include "world/actions/spells.h"

namespace {

// Keeps the names, reagents and words of the spells by id, and derives costs, skills, circles,
// icons and text numbers from the id. InitSpellTable has to run before the text lookups: it
// creates a row for each id in the kSchools ranges, then ReadSpellTexts fills in reagents and
// words for rows that exist. The numeric rules do not consult that map; they work from the id
// through kSchools or fixed lists. The icon and text fields of a school are bases to which the
// full spell id is added, not the position within the school.
struct School {
    int32_t kind;
    int32_t first;
    int32_t last;
    int32_t perCircle;
    int32_t icon;
    int32_t alternateIcon;
    int32_t nameText;
    int32_t infoText;
};

// The ranges must not overlap, and their order and lengths must match kNames: 64 + 17 + 10 + 6 + 8
// + 16 = 121 names.
constexpr School kSchools[] = {
    {1, 1, 64, 8, 2239, 2239, 3002010, 1061289},
    {2, 101, 117, 8, 20379, 20379, 1060408, 1061289},
    {3, 201, 210, 5, 20535, 20535, 1060384, 1061289},
    {5, 401, 406, 3, 21103, 21135, 1060194, 1062862},
    {6, 501, 508, 4, 20747, 20779, 1060109, 1062778},
    {7, 601, 616, 8, 22399, 22399, 1070425, 1071441},
};

// Ids in the gaps between schools, such as 65 or 300, give null, so callers need a fallback.
const School* SchoolOf(int32_t id) {
    const auto it = std::find_if(std::begin(kSchools), std::end(kSchools),
                                 [id](const School& s) { return id >= s.first && id <= s.last; });
    return it == std::end(kSchools) ? nullptr : &*it;
}

// Names carry no id; the position alone decides. Index 64, "Animate Dead", becomes id 101, and one
// name added or dropped would shift the names after it onto wrong ids.
constexpr const char* kNames[] = {
    "Clumsy",
    "Create Food",
    "Feeblemind",
    "Heal",
    "Magic Arrow",
    "Night Sight",
    "Reactive Armor",
    "Weaken",
    "Agility",
    "Cunning",
    "Cure",
    "Harm",
    "Magic Trap",
    "Magic Untrap",
    "Protection",
    "Strength",
    "Bless",
    "Fireball",
    "Magic Lock",
    "Poison",
    "Telekinesis",
    "Teleport",
    "Unlock",
    "Wall of Stone",
    "Arch Cure",
    "Arch Protection",
    "Curse",
    "Fire Field",
    "Greater Heal",
    "Lightning",
    "Mana Drain",
    "Recall",
    "Blade Spirits",
    "Dispel Field",
    "Incognito",
    "Magic Reflection",
    "Mind Blast",
    "Paralyze",
    "Poison Field",
    "Summ. Creature",
    "Dispel",
    "Energy Bolt",
    "Explosion",
    "Invisibility",
    "Mark",
    "Mass Curse",
    "Paralyze Field",
    "Reveal",
    "Chain Lightning",
    "Energy Field",
    "Flame Strike",
    "Gate Travel",
    "Mana Vampire",
    "Mass Dispel",
    "Meteor Swarm",
    "Polymorph",
    "Earthquake",
    "Energy Vortex",
    "Resurrection",
    "Air Elemental",
    "Summon Daemon",
    "Earth Elemental",
    "Fire Elemental",
    "Water Elemental",
    // necromancy
    "Animate Dead",
    "Blood Oath",
    "Corpse Skin",
    "Curse Weapon",
    "Evil Omen",
    "Horrific Beast",
    "Lich Form",
    "Mind Rot",
    "Pain Spike",
    "Poison Strike",
    "Strangle",
    "Summon Familiar",
    "Vampiric Embrace",
    "Vengeful Spirit",
    "Wither",
    "Wraith Form",
    "Exorcism",
    // chivalry
    "Cleanse by Fire",
    "Close Wounds",
    "Consecrate Weapon",
    "Dispel Evil",
    "Divine Fury",
    "Enemy of One",
    "Holy Light",
    "Noble Sacrifice",
    "Remove Curse",
    "Sacred Journey",
    // bushido
    "Honorable Execution",
    "Confidence",
    "Evasion",
    "Counter Attack",
    "Lightning Strike",
    "Momentum Strike",
    // ninjitsu
    "Focus Attack",
    "Death Strike",
    "Animal Form",
    "Ki Attack",
    "Surprise Attack",
    "Backstab",
    "Shadowjump",
    "Mirror Image",
    // spellweaving
    "Arcane Circle",
    "Gift of Renewal",
    "Immolating Weapon",
    "Attunement",
    "Thunderstorm",
    "Nature's Fury",
    "Summon Fey",
    "Summon Fiend",
    "Reaper Form",
    "Wildfire",
    "Essence of Wind",
    "Dryad Allure",
    "Ethereal Voyage",
    "Word of Death",
    "Gift of Life",
    "Arcane Empowerment",
};

// The name comes from kNames; reagents and words stay empty until the text file supplies them.
struct SpellRow {
    std::string name;
    std::string reagents;
    std::string words;
};

// The map is built on first use, so it exists whichever function asks first. Its ascending key
// order is what GetSpellIdByIndex counts by.
std::map<int32_t, SpellRow>& Table() {
    static std::map<int32_t, SpellRow> table;
    return table;
}

constexpr std::string_view kBadSpell = "Bad Spell";

const SpellRow* RowOf(int32_t id) {
    const auto it = Table().find(id);
    return it == Table().end() ? nullptr : &it->second;
}

// A rule table: a value for lists of ids.
struct IdValue {
    int32_t value;
    std::initializer_list<int32_t> ids;
};

// The first rule that lists the id wins, and 0 means that no rule does. The lists are temporaries
// of the calling expression, so nothing may hold on to them after the return.
int32_t LookupValue(std::initializer_list<IdValue> rules, int32_t id) {
    for (const IdValue& rule : rules) {
        if (std::find(rule.ids.begin(), rule.ids.end(), id) != rule.ids.end()) {
            return rule.value;
        }
    }
    return 0;
}

}  // namespace

void InitSpellTable() {
    std::map<int32_t, SpellRow>& table = Table();
    // Clearing frees the strings, so views returned earlier by GetSpellName and its siblings must
    // not be used past this point.
    table.clear();
    size_t next = 0;
    for (const School& s : kSchools) {
        for (int32_t id = s.first; id <= s.last; ++id) {
            // The name index runs on across the schools and is not reset for each one.
            table[id].name = kNames[next++];
        }
    }
    // This comes after the rows are made, because ReadSpellTexts skips ids without one. If the
    // file cannot be read, the names still work and the other texts are empty.
    if (const auto file = FileManager::ReadWholeFile(kSpellTextFileName)) {
        ReadSpellTexts(*file);
    }
}

// Expects lines of the form id|reagents|words: "4|A,B|C D" gives spell 4 the reagents A and B on
// separate lines and the words "C D". Lines that do not fit are skipped without stopping the read.
void ReadSpellTexts(std::span<const uint8_t> file) {
    TextLineReader reader(file);
    for (std::string line; reader.ReadTextLine(line);) {
        const size_t first = line.find('|');
        // Without a first bar, second becomes npos as well, so the single test below covers both
        // bars and first is a valid length afterwards.
        const size_t second = first == std::string::npos ? first : line.find('|', first + 1);
        if (line.empty() || line[0] == '#' || second == std::string::npos) {
            continue;
        }
        int32_t id = 0;
        const std::string_view number(line.data(), first);
        // Four digits at most keep the sum below from overflowing, and the digit check makes c -
        // '0' valid. A space before the bar is enough to reject the line.
        if (number.empty() || number.size() > 4 ||
            number.find_first_not_of("0123456789") != std::string_view::npos) {
            continue;
        }
        for (const char c : number) {
            id = id * 10 + (c - '0');
        }
        const auto it = Table().find(id);
        if (it == Table().end()) {
            continue;
        }
        std::string reagents = line.substr(first + 1, second - first - 1);
        std::replace(reagents.begin(), reagents.end(), ',', '\n');
        it->second.reagents = std::move(reagents);
        // Further bars after the second stay part of the words.
        it->second.words = line.substr(second + 1);
    }
}

int32_t GetSpellCount() {
    return static_cast<int32_t>(Table().size());
}

int32_t GetSpellIdByIndex(int32_t n) {
    // Indexes follow ascending ids, so 63 gives 64 and 64 gives 101. The range check also keeps
    // std::next from running past the end.
    if (n < 0 || n >= GetSpellCount()) {
        return -1;
    }
    return std::next(Table().begin(), n)->first;
}

std::string_view GetSpellName(int32_t id) {
    const SpellRow* row = RowOf(id);
    return row ? std::string_view(row->name) : kBadSpell;
}

std::string_view GetSpellReagents(int32_t id) {
    const SpellRow* row = RowOf(id);
    // A known spell without a text gives an empty view; only an id without a row gives "Bad
    // Spell".
    return row ? std::string_view(row->reagents) : kBadSpell;
}

std::string_view GetSpellWords(int32_t id) {
    const SpellRow* row = RowOf(id);
    return row ? std::string_view(row->words) : kBadSpell;
}

int32_t GetSpellManaCost(int32_t id) {
    // Eight spells share a circle: id 42 gives (42 - 1) / 8 = 5 and so costs 20. The bounds keep
    // the index within 0..7.
    if (id >= 1 && id <= 64) {
        constexpr int32_t kByCircle[] = {4, 6, 9, 11, 14, 20, 40, 50};
        return kByCircle[(id - 1) / 8];
    }
    // Id 401 is in no list, so its cost is 0, the same answer as for an unknown id.
    return LookupValue(
        {
            {5, {109, 404, 405}},
            {7, {104}},
            {10, {201, 202, 203, 204, 207, 210, 402, 403, 406, 503, 508, 607, 608}},
            {11, {103, 105, 106}},
            {13, {102}},
            {15, {205, 507}},
            {17, {108, 110, 112, 116}},
            {20, {206, 208, 209, 501, 505}},
            {23, {101, 107, 113, 115}},
            {24, {601, 602, 604, 606}},
            {25, {504}},
            {29, {111}},
            {30, {502, 506}},
            {32, {603, 605, 613}},
            {34, {609}},
            {40, {117, 611, 612}},
            {41, {114}},
            {50, {610, 614, 616}},
            {70, {615}},
        },
        id);
}

int32_t GetSpellTithingCost(int32_t id) {
    if (id < 201 || id > 210) {
        return 0;
    }
    // Spell 208 costs 30, 210 costs 15, and the rest of 201..210 cost 10.
    return id == 208 ? 30 : id == 210 ? 15 : 10;
}

int32_t GetSpellMinSkill(int32_t id) {
    // A 0 means that no minimum is listed, which holds for all of 1..64 and also for ids such as
    // 104, 202 and 601.
    return LookupValue(
        {
            {5, {201, 209}},
            {10, {603, 605}},
            {15, {203, 210}},
            {20, {102, 103, 105, 109, 116, 506}},
            {24, {609, 613, 616}},
            {25, {205, 401, 402}},
            {30, {108, 112, 505}},
            {35, {204}},
            {38, {607, 608, 615}},
            {40, {101, 106, 404, 508}},
            {45, {206}},
            {50, {110, 405, 507}},
            {52, {611, 612}},
            {55, {207}},
            {60, {115, 403, 501}},
            {65, {111, 208}},
            {66, {610}},
            {70, {107, 406}},
            {80, {114, 117, 504, 614}},
            {85, {502}},
            {99, {113}},
        },
        id);
}

int32_t GetSpellCircle(int32_t id) {
    const School* s = SchoolOf(id);
    // Integer division groups a school by perCircle: 208 gives (208 - 201) / 5 + 1 = 2. Unknown
    // ids count as circle 1.
    return s ? (id - s->first) / s->perCircle + 1 : 1;
}

int32_t GetSpellIconId(int32_t id) {
    const School* s = SchoolOf(id);
    // Id 101 gives 20379 + 101 = 20480; 0 stands for no icon.
    return s ? s->icon + id : 0;
}

int32_t GetSpellIconAltId(int32_t id) {
    const School* s = SchoolOf(id);
    // Differs from GetSpellIconId only for kinds 5 and 6, where it is 32 higher: 401 gives 21536
    // instead of 21504.
    return s ? s->alternateIcon + id : 0;
}

int32_t GetSpellNameClilocId(int32_t id) {
    const School* s = SchoolOf(id);
    return s ? s->nameText + id : 0;
}

int32_t GetSpellInfoClilocId(int32_t id) {
    const School* s = SchoolOf(id);
    // Unlike the name lookup, an unknown id does not give 0 here but a number counted from the
    // common base.
    return (s ? s->infoText : 1061289) + id;
}

int32_t GetSpellbookKind(uint32_t graphic) {
    switch (graphic) {
        // Both graphics count as the same kind of book. The kinds must stay those of kSchools and
        // BookKindOf, and 0 means not a known spellbook.
        case 3643:
        case 3834:
            return 1;
        case 8787:
            return 2;
        case 8786:
            return 3;
        case 9100:
            return 5;
        case 9120:
            return 6;
        case 11600:
            return 7;
        default:
            return 0;
    }
}

int32_t GetSpellbookSectionCount(int32_t kind) {
    // Kinds other than 1 and 2 give 2, including unknown ones, so the result does not tell whether
    // a kind exists.
    return kind == 1 ? 8 : kind == 2 ? 4 : 2;
}
