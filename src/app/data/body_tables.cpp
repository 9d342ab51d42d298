/*
 * Parses three text tables about bodies and answers look-ups in them. Each loader walks its file
 * line by line, strips the comment and stores a row only when all its fields scan, so a malformed
 * line is skipped without failing the load. The tables live in two globals and the one
 * CMobTypeTable, and a look-up that finds no row returns a fallback, not an error.
 */
#include "app/data/body_tables.h"

#include <cctype>
#include <map>

#include "app/data/file_manager.h"
#include "app/text/text_lines.h"

namespace {

struct EquipConvEntry {
    int32_t animation;
    int32_t gump;
    uint32_t hue;  // kept with the entry; no look-up returns it
};

// Filled with -1 because a zero-initialised table would read as index 0 in every set.
std::array<std::array<int32_t, kBodyConvSets>, kBodyConvBodies> MakeEmptyBodyConv() {
    std::array<std::array<int32_t, kBodyConvSets>, kBodyConvBodies> table;
    for (auto& sets : table)
        sets.fill(-1);
    return table;
}

auto g_bodyConv = MakeEmptyBodyConv();
std::map<int32_t, std::map<int32_t, EquipConvEntry>> g_equipConv;

// Calls `line` for every line of a file of the data directory; false when it cannot be opened.
bool ForEachDataFileLine(const char* name, const std::function<void(std::string_view)>& line) {
    std::FILE* file = std::fopen(FileManager::DataPath(name).c_str(), "r");
    if (!file)
        return false;
    ForEachLine(file, line);
    std::fclose(file);
    return true;
}

const EquipConvEntry* FindEquipConv(int32_t body, int32_t itemAnimation) {
    auto bodyIt = g_equipConv.find(body);
    if (bodyIt == g_equipConv.end())
        return nullptr;
    auto it = bodyIt->second.find(itemAnimation);
    return it == bodyIt->second.end() ? nullptr : &it->second;
}

}  // namespace

void ResetBodyConv() {
    g_bodyConv = MakeEmptyBodyConv();
}

bool LoadBodyConv() {
    // Nothing is cleared here, so rows from an earlier load stay unless ResetBodyConv ran first.
    return ForEachDataFileLine("bodyconv.def", [](std::string_view line) {
        LineScanner scan(StripComment(line));
        int32_t body = 0;
        std::array<int32_t, kBodyConvSets> sets{};
        if (!scan.Int(body) || !scan.Int(sets[0]) || !scan.Int(sets[1]) || !scan.Int(sets[2]) ||
            !scan.Int(sets[3]))
            return;
        if (body >= 0 && static_cast<uint32_t>(body) < kBodyConvBodies)
            g_bodyConv[body] = sets;
    });
}

int32_t GetBodyConv(uint32_t body, int set) {
    if (body >= kBodyConvBodies || set < 0 || set >= kBodyConvSets)
        return -1;
    return g_bodyConv[body][set];
}

bool LoadEquipConv() {
    // Cleared before the file is opened, so a missing file leaves the map empty.
    g_equipConv.clear();
    return ForEachDataFileLine("Equipconv.def", [](std::string_view line) {
        LineScanner scan(StripComment(line));
        int32_t body = 0, item = 0, animation = 0, gump = 0;
        uint32_t hue = 0;
        if (scan.Int(body) && scan.Int(item) && scan.Int(animation) && scan.Int(gump) &&
            scan.Hex(hue))
            g_equipConv[body][item] = {animation, gump, hue};
    });
}

void ClearEquipConv() {
    g_equipConv.clear();
}

int32_t ConvertEquipAnim(int32_t body, int32_t itemAnimation) {
    const EquipConvEntry* entry = FindEquipConv(body, itemAnimation);
    return entry ? entry->animation : itemAnimation;
}

int32_t ConvertEquipGump(int32_t body, int32_t itemAnimation) {
    const EquipConvEntry* entry = FindEquipConv(body, itemAnimation);
    if (!entry)
        return itemAnimation + 50000;
    // For item animation 400 and new animation 500, gump -1 gives 50500, gump 60000 gives 60000,
    // and gump 0 or anything below -1 falls through to 50400.
    if (entry->gump == -1)
        return entry->animation + 50000;
    if (entry->gump > 0)
        return entry->gump;
    return itemAnimation + 50000;
}

bool CMobTypeTable::Load() {
    std::FILE* file = FileManager::Open("mobtypes.txt", "r");
    if (!file)
        return false;
    ForEachLine(file, [this](std::string_view line) {
        LineScanner scan(StripComment(line));
        int32_t body = 0;
        std::string_view word;
        uint32_t flags = 0;
        if (!scan.Int(body) || !scan.Word(word) || !scan.Hex(flags))
            return;
        // Refusing body 0 keeps its entry absent; At() maps bodies past the table to that entry,
        // so they count as unlisted.
        if (body < 1 || static_cast<uint32_t>(body) >= kBodies)
            return;
        // A letter's position is its MobType value: 'h' at index 3 is kMobHuman. A word starting
        // with another letter leaves the entry as it was.
        static constexpr char kTypeLetters[] = "msahe";
        char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
        for (int32_t type = 0; type < 5; ++type) {
            if (kTypeLetters[type] == letter)
                entries_[body] = {true, type, flags};
        }
    });
    FileManager::Close(file);
    return true;
}

void CMobTypeTable::Clear() {
    entries_.fill(Entry{});
}

int32_t CMobTypeTable::GetType(uint32_t body) const {
    return At(body).present ? At(body).type : kMobEquipment;
}

bool CMobTypeTable::IsHuman(uint32_t body) const {
    return At(body).present && At(body).type == kMobHuman;
}

bool CMobTypeTable::IsAnimal(uint32_t body) const {
    return At(body).present && At(body).type == kMobAnimal;
}

bool CMobTypeTable::IsHumanOrEquipment(uint32_t body) const {
    const Entry& e = At(body);
    // An absent entry holds type 0, so the equipment test can do without present; an unlisted body
    // gives false here although GetType reports it as equipment.
    return (e.present && e.type == kMobHuman) || e.type == kMobEquipment ||
           (e.present && (e.flags & 0x1000) != 0);
}

bool CMobTypeTable::IsCreature(uint32_t body) const {
    const Entry& e = At(body);
    // A body past the table counts as 0 here, so 5000 passes the 399 test.
    return (body < kBodies ? body : 0) <= 399 ||
           (e.present && (e.type == kMobAnimal || e.type == kMobMonster || (e.flags & 0x2000)));
}

CMobTypeTable& GetBodyInfoTable() {
    static CMobTypeTable table;
    return table;
}
