/*
 * Holds house designs in one list ordered by recency: Find moves its hit to the front and raises
 * the use count, and Store evicts when the list outgrows the limit. An entry matches only while
 * the house item can be found and stands at the entry's position. Component edits reach their
 * entry through Find, so they count as uses too. Saving lowers each use count by one, so designs
 * that stay unused drift towards eviction.
 */
#include "world/houses/house_design_cache.h"

#include <algorithm>
#include <charconv>

#include "app/settings/config_file.h"
#include "app/settings/settings.h"
#include "app/settings/settings_files.h"
#include "world/objects/item.h"

namespace {

using EntryList = std::list<std::unique_ptr<CHouseCacheEntry>>;

EntryList& Cache() {
    static EntryList entries;
    return entries;
}

size_t Limit() {
    // The setting is read on each call, so a lower value takes effect at the next Store or Trim.
    // The max comes before the cast because a negative number would become a huge size.
    return static_cast<size_t>(std::max<int32_t>(1, g_HouseCacheSize));
}

// A house that has moved no longer matches its old entry, which then stays in the list until it is
// evicted or the cache is cleared.
bool StandsAt(const CHouseCacheEntry& e, const CItem* house) {
    return e.serial == house->serial && e.x == house->x && e.y == house->y && e.z == house->z;
}

EntryList::iterator FindAtHouse(uint32_t serial) {
    EntryList& entries = Cache();
    const CItem* house = FindObjectBySerial(serial);
    if (!house) {
        return entries.end();
    }
    return std::find_if(entries.begin(), entries.end(),
                        [&](const auto& e) { return StandsAt(*e, house); });
}

// Up to `count` whitespace-separated decimal numbers of a line; how many were read.
size_t ParseNumbers(std::string_view line, int64_t* out, size_t count) {
    size_t n = 0;
    const char* p = line.data();
    const char* end = line.data() + line.size();
    while (n < count) {
        while (p < end && (*p == ' ' || *p == '\t' || *p == '\r')) {
            ++p;
        }
        if (p == end) {
            break;
        }
        const auto [next, ec] = std::from_chars(p, end, out[n]);
        // A number must end at a blank or at the end of the line. One like "12x", or one too large
        // for 64 bits, makes the whole line count as 0 numbers, although earlier values may
        // already be in `out`.
        if (ec != std::errc() || (next < end && *next != ' ' && *next != '\t' && *next != '\r')) {
            return 0;
        }
        p = next;
        ++n;
    }
    return n;
}

// " ver N": the version, or -1 for any other line.
int64_t VersionOf(std::string_view line) {
    // " ver 5" gives 5. The blank after the word is required, and a missing or malformed number
    // gives -1 as well.
    const size_t at = line.find_first_not_of(' ');
    if (at == std::string_view::npos || line.substr(at, 4) != "ver ") {
        return -1;
    }
    int64_t version = -1;
    return ParseNumbers(line.substr(at + 4), &version, 1) == 1 ? version : -1;
}

std::string CacheFileRelative() {
    return CharacterFilePath(kHouseCacheFileName).value_or(std::string(kHouseCacheFileName));
}

}  // namespace

// x is the low half of `xy` and y the high half. The casts to 16 signed bits bring negative
// positions back: 0xFFFF becomes -1.
CHouseCacheEntry::CHouseCacheEntry(uint32_t s, int32_t rev, int32_t count, uint32_t xy, int32_t pz)
    : serial(s),
      revision(rev),
      x(static_cast<int16_t>(xy & 0xFFFF)),
      y(static_cast<int16_t>(xy >> 16)),
      z(static_cast<int16_t>(pz)),
      components(static_cast<size_t>(std::clamp(count, 0, kHouseCacheMaxComponents))) {}

CHouseCacheEntry* CHouseDesignCache::Find(uint32_t serial) {
    EntryList& entries = Cache();
    const auto it = FindAtHouse(serial);
    if (it == entries.end()) {
        return nullptr;
    }
    CHouseCacheEntry* entry = it->get();
    // The cap bounds how long a once popular design can outlast newer ones after its use stops.
    if (entry->useCount < kHouseCacheMaxUses) {
        ++entry->useCount;
    }
    // splice relinks the node without moving the entry, so the pointer returned stays valid until
    // the entry is removed or evicted.
    entries.splice(entries.begin(), entries, it);
    return entry;
}

void CHouseDesignCache::Store(std::unique_ptr<CHouseCacheEntry> entry, bool atFront) {
    if (atFront) {
        Cache().push_front(std::move(entry));
    } else {
        Cache().push_back(std::move(entry));
    }
    // May evict the entry just stored: at the back it loses a tie in use count. Callers should
    // look it up again instead of keeping a pointer across this call.
    Trim();
}

void CHouseDesignCache::Remove(uint32_t serial) {
    const auto it = FindAtHouse(serial);
    if (it != Cache().end()) {
        Cache().erase(it);
    }
}

void CHouseDesignCache::Evict() {
    EntryList& entries = Cache();
    if (entries.empty()) {
        return;
    }
    // With a limit of 100 the first 10 entries are protected; with a limit of 5 the division gives
    // 0 and the front entry alone is protected.
    const size_t protectedCount = std::max<size_t>(1, Limit() / 10);
    // Reached only by a direct call, because Trim evicts while the list is longer than the whole
    // limit.
    if (entries.size() <= protectedCount) {
        entries.pop_back();
        return;
    }
    auto victim = std::next(entries.begin(), static_cast<std::ptrdiff_t>(protectedCount));
    for (auto it = victim; it != entries.end(); ++it) {
        // Equal counts move the choice further back, so of counts 3, 2, 2 the last entry goes, the
        // one used longest ago.
        if ((*it)->useCount <= (*victim)->useCount) {
            victim = it;
        }
    }
    entries.erase(victim);
}

void CHouseDesignCache::Trim() {
    while (Cache().size() > Limit()) {
        Evict();
    }
}

bool CHouseDesignCache::ApplyTo(uint32_t serial) {
    CHouseCacheEntry* entry = Find(serial);
    CItem* house = FindObjectBySerial(serial);
    if (!entry || !house) {
        return false;
    }
    ApplyHouseDesign(house, entry->components);
    return true;
}

bool CHouseDesignCache::AddComponent(uint32_t serial, const HouseDesignComponent& component) {
    CHouseCacheEntry* entry = Find(serial);
    if (!entry) {
        return false;
    }
    ++entry->revision;
    entry->components.push_back(component);
    return true;
}

bool CHouseDesignCache::RemoveComponent(uint32_t serial, const HouseDesignComponent& component) {
    CHouseCacheEntry* entry = Find(serial);
    if (!entry) {
        return false;
    }
    auto& components = entry->components;
    // Takes the first equal component only, so a duplicate stays in the design. The use count and
    // the place in the list have already changed in Find, even if nothing matches.
    const auto it = std::find(components.begin(), components.end(), component);
    if (it == components.end()) {
        return false;
    }
    ++entry->revision;
    // The order of the rest is kept, which matters because ApplyHouseDesign gives the first
    // component to the house item itself.
    components.erase(it);
    return true;
}

void CHouseDesignCache::Clear() {
    Cache().clear();
}

const std::list<std::unique_ptr<CHouseCacheEntry>>& CHouseDesignCache::Entries() {
    return Cache();
}

// Reads line by line in two states: without an entry in `reading` a line must be a header, with
// one it must be a component.
void CHouseDesignCache::LoadText(std::string_view text) {
    std::unique_ptr<CHouseCacheEntry> reading;
    size_t filled = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        if (const int64_t version = VersionOf(line); version >= 0) {
            // An older version ends the reading, but entries stored before this line remain.
            if (version < 5) {
                return;
            }
            continue;
        }
        int64_t v[7] = {};
        if (!reading) {
            // A header holds serial, revision, component count, x, y, z and use count. A count of
            // 0 is refused because an entry is stored only after its last component line.
            // Component lines after a refused header have five numbers and fail this same test.
            if (ParseNumbers(line, v, 7) != 7 || v[2] <= 0 || v[2] > kHouseCacheMaxComponents) {
                continue;
            }
            // Packed as the constructor expects: x 100 and y 200 give 200 * 65536 + 100 =
            // 13107300.
            const uint32_t xy =
                (static_cast<uint32_t>(v[3]) & 0xFFFF) | (static_cast<uint32_t>(v[4]) << 16);
            reading = std::make_unique<CHouseCacheEntry>(
                static_cast<uint32_t>(v[0]), static_cast<int32_t>(v[1]), static_cast<int32_t>(v[2]),
                xy, static_cast<int32_t>(v[5]));
            reading->useCount = static_cast<int32_t>(v[6]);
            filled = 0;
            continue;
        }
        if (ParseNumbers(line, v, 5) != 5) {
            continue;
        }
        reading->components[filled++] = {static_cast<uint16_t>(v[0]), static_cast<uint16_t>(v[1]),
                                         static_cast<int16_t>(v[2]), static_cast<int16_t>(v[3]),
                                         static_cast<int16_t>(v[4])};
        // Stored at the back, so the file's order, most recent first, is kept. The move leaves
        // `reading` null, and the next line is taken as a header.
        if (filled == reading->components.size()) {
            Store(std::move(reading), false);
        }
    }
    // An entry whose component lines end early is dropped.
}

std::string CHouseDesignCache::SaveText() {
    std::string out = " ver 5\n";
    for (const auto& e : Cache()) {
        // Changes the cache itself, not just the text: a count of 1 is written as 0 and stays 0,
        // and a second save lowers it again.
        --e->useCount;
        out += std::to_string(e->serial) + '\t' + std::to_string(e->revision) + '\t' +
               std::to_string(e->components.size()) + '\t' + std::to_string(e->x) + '\t' +
               std::to_string(e->y) + '\t' + std::to_string(e->z) + '\t' +
               std::to_string(e->useCount) + '\n';
        for (const HouseDesignComponent& c : e->components) {
            out += std::to_string(c.graphic) + '\t' + std::to_string(c.hue) + '\t' +
                   std::to_string(c.dx) + '\t' + std::to_string(c.dy) + '\t' +
                   std::to_string(c.dz) + '\n';
        }
    }
    return out;
}

void CHouseDesignCache::Load() {
    Clear();
    std::optional<std::vector<uint8_t>> bytes;
    // The character's own file comes first, and the bare name is read only when that gives
    // nothing. The cache was cleared before, so it stays empty if neither can be read.
    if (const std::optional<std::string> path = CharacterFilePath(kHouseCacheFileName)) {
        bytes = ReadUserSettingsFile(*path);
    }
    if (!bytes) {
        bytes = ReadSettingsFile(kHouseCacheFileName);
    }
    if (bytes) {
        LoadText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    }
}

void CHouseDesignCache::Save() {
    const std::string text = SaveText();
    // The second try is made only if the first went to a character's path; otherwise it would
    // repeat the same write.
    if (!WriteUserSettingsFile(CacheFileRelative(), text) &&
        CharacterFilePath(kHouseCacheFileName)) {
        WriteUserSettingsFile(kHouseCacheFileName, text);
    }
}
