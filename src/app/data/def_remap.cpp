/*
 * Fills ten remap tables from text files and answers which id stands in for another.
 * CDefRemapSet::Load runs the Load of each table, which parses line by line and hands new ids to
 * the virtual Insert; the art and sound tables override it to drop entries for ids that have data
 * of their own. Lookup later asks the virtual Contains, through which the body tables hide ids
 * that have a body conversion. These overrides read art, the sound index, tile flags and body
 * conversions, so those must be loaded first.
 */
#include "app/data/def_remap.h"

#include <cctype>
#include <cstdio>
#include <random>

#include "app/data/body_tables.h"
#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "app/text/text_lines.h"
#include "gfx/draw/art.h"
#include "world/objects/tile_data.h"

namespace {

constexpr uint32_t kItemFlagRemapKeep = 0x40000;
constexpr int32_t kSoundHeaderBytes = 40;

// Takes the leading digits off `s`, without skipping blanks or a sign. On failure both `s` and
// `value` are left as they were.
bool ReadU16(std::string_view& s, uint16_t& value) {
    uint32_t v = 0;
    size_t digits = 0;
    while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) {
        v = v * 10 + static_cast<uint32_t>(s[digits] - '0');
        // Tested after each digit, so `v` cannot wrap however long the run of digits is: 65536
        // fails at its fifth digit.
        if (v > 0xFFFF)
            return false;
        ++digits;
    }
    if (digits == 0)
        return false;
    value = static_cast<uint16_t>(v);
    s.remove_prefix(digits);
    return true;
}

// The alternatives after "{": each number found by skipping to the next digit, until "}".
bool ReadList(std::string_view& s, std::vector<uint16_t>& list) {
    while (!s.empty()) {
        char c = s.front();
        if (c == '}') {
            s.remove_prefix(1);
            return true;
        }
        // Everything else but "}" is a separator, so "5, -7 x9}" gives 5, 7 and 9. A number above
        // 65535 refuses the whole line.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            uint16_t value = 0;
            if (!ReadU16(s, value))
                return false;
            list.push_back(value);
        } else {
            s.remove_prefix(1);
        }
    }
    return false;
}

}  // namespace

// "100 {200, 201} 33 # note" gives id 100, alternatives 200 and 201, and hue 33. Parsing works on
// local copies and the outputs are set only at the end, so a refused line changes neither.
bool ParseDefLine(std::string_view line, uint16_t& id, CDefRemapEntry& entry) {
    LineScanner scan(line);
    scan.SkipBlanks();
    std::string_view s = scan.Rest();
    if (s.empty() || s.front() == '#')
        return false;
    uint16_t parsedId = 0;
    if (!ReadU16(s, parsedId))
        return false;
    // Text between the id and the brace is skipped without a check.
    size_t open = s.find('{');
    if (open == std::string_view::npos)
        return false;
    s.remove_prefix(open + 1);
    CDefRemapEntry parsed;
    if (!ReadList(s, parsed.alternatives))
        return false;
    LineScanner tail(s);
    if (!tail.Int(parsed.hue))
        return false;
    tail.SkipBlanks();
    if (!tail.Rest().empty() && tail.Rest().front() != '#')
        return false;
    id = parsedId;
    entry = std::move(parsed);
    return true;
}

void CDefRemapTable::Load(const std::filesystem::path& path) {
    // Only the count restarts here; existing entries stay unless the caller clears them.
    accepted_ = 0;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return;
    ForEachLine(file, [this](std::string_view line) {
        uint16_t id = 0;
        CDefRemapEntry entry;
        if (!ParseDefLine(line, id, entry))
            return;
        // Counts well-formed lines, including repeated ids and those Insert drops, so it can
        // exceed the number of entries.
        ++accepted_;
        // The plain test: while loading, a later line never replaces the first for its id.
        if (!CDefRemapTable::Contains(id))
            Insert(id, std::move(entry));
    });
    std::fclose(file);
}

bool CDefRemapTable::Contains(uint32_t id) const {
    // The range test guards the cast, without which 0x10005 would match the entry of 5.
    return id <= 0xFFFF && entries_.contains(static_cast<uint16_t>(id));
}

void CDefRemapTable::Insert(uint16_t id, CDefRemapEntry entry) {
    entries_[id] = std::move(entry);
}

uint32_t CDefRemapTable::Lookup(uint32_t id, uint32_t seed) const {
    // Contains is virtual and FindEntry is not: a body table can deny an id here although an entry
    // for it is stored.
    if (!Contains(id))
        return id;
    const CDefRemapEntry* entry = FindEntry(id);
    if (!entry || entry->alternatives.empty())
        return id;
    // A generator of our own per call: the same seed always picks the same alternative, and
    // the program's shared random numbers are left alone.
    std::minstd_rand pick(seed);
    // The chosen id is not looked up again, so replacements do not chain. A single alternative is
    // returned whatever the seed.
    return entry->alternatives[pick() % entry->alternatives.size()];
}

const CDefRemapEntry* CDefRemapTable::FindEntry(uint32_t id) const {
    if (id > 0xFFFF)
        return nullptr;
    auto it = entries_.find(static_cast<uint16_t>(id));
    return it == entries_.end() ? nullptr : &it->second;
}

void CDefRemapTable::Clear() {
    entries_.clear();
    accepted_ = 0;
}

void CArtDefRemapTable::Load(const std::filesystem::path& path) {
    // The base class does the reading but calls Insert virtually, so the art filter below applies
    // to each line.
    CDefRemapTable::Load(path);
    for (uint32_t item = 0; item < kTileDataCount; ++item) {
        // This is the shared tile data, changed in place: clearing the remap table later does not
        // bring a removed flag back.
        ItemTileData& tile = GetMutableItemTileData(item);
        if (!(tile.flags & kItemFlagRemapKeep))
            continue;
        // Items sit at 0x4000 and up among the art ids, so item 5 is looked up as 0x4005. Without
        // an entry the id comes back unchanged, the flags compared are the item's own, and the
        // flag stays.
        uint32_t chosen = Lookup(item + 0x4000, 0);
        // A replacement below 0x4000 is not an item and counts as lacking the flag.
        uint32_t chosenFlags = chosen >= 0x4000 ? GetItemTileFlags(chosen - 0x4000) : 0;
        if (!(chosenFlags & kItemFlagRemapKeep))
            tile.flags &= ~kItemFlagRemapKeep;
    }
}

void CArtDefRemapTable::Insert(uint16_t id, CDefRemapEntry entry) {
    if (GetArtPixels(id).empty())
        CDefRemapTable::Insert(id, std::move(entry));
}

void CSoundDefRemapTable::Insert(uint16_t id, CDefRemapEntry entry) {
    // Null when the sound index is not present or ends before this id; the entry is then accepted.
    const uint8_t* record = GetDataRecord(DataFile::SoundIdx, id);
    IndexEntry sound = record ? DecodeIndexEntry(record) : IndexEntry{};
    // A length of 40 still counts as missing, 41 as a sound.
    if (!record || sound.offset == -1 || sound.length <= kSoundHeaderBytes)
        CDefRemapTable::Insert(id, std::move(entry));
}

bool CBodyDefRemapTable::Contains(uint32_t id) const {
    // A conversion value of -1 means none. Columns 0 and 1 count only when the files of their set
    // are present, columns 2 and 3 regardless. Load uses the base test, so entries for converted
    // bodies are stored and merely hidden here.
    if (id < 2048) {
        bool anim2 = IsDataFilePresent(DataFile::Anim2Idx) && IsDataFilePresent(DataFile::Anim2);
        bool anim3 = IsDataFilePresent(DataFile::Anim3Idx) && IsDataFilePresent(DataFile::Anim3);
        if ((anim2 && GetBodyConv(id, 0) != -1) || (anim3 && GetBodyConv(id, 1) != -1) ||
            GetBodyConv(id, 2) != -1 || GetBodyConv(id, 3) != -1)
            return false;
    }
    return CDefRemapTable::Contains(id);
}

// The pointers refer to members of this very set, so the list is built anew for each call. Load
// and Destroy share it, which keeps them covering the same tables.
std::array<CDefRemapSet::File, 10> CDefRemapSet::Files() {
    return {{{&sound, "sound.def"},
             {&gump, "gump.def"},
             {&anim1, "anim1.def"},
             {&anim2, "anim2.def"},
             {&anim3, "anim3.def"},
             {&anim4, "anim4.def"},
             {&art, "art.def"},
             {&texterr, "texterr.def"},
             {&body, "body.def"},
             {&corpse, "corpse.def"}}};
}

bool CDefRemapSet::Load() {
    for (const File& f : Files()) {
        // Load keeps the first entry for an id, so without this step entries from an earlier load
        // would win over the file's.
        f.table->Clear();
        f.table->Load(FileManager::DataPath(f.name));
    }
    // True even when files are missing; their tables are simply empty.
    return true;
}

void CDefRemapSet::Destroy() {
    for (const File& f : Files())
        f.table->Clear();
}

CDefRemapSet& GetDefRemapSet() {
    // Built on the first call and kept until the program ends; Destroy only empties its tables, so
    // Load can fill them again.
    static CDefRemapSet set;
    return set;
}
