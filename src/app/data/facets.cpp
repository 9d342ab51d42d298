/*
 * Answers facet questions from a constant table and decides for each map or statics block whether
 * a difference file or the base file serves it. SetFacetDiffLimits has to come before
 * LoadFacetDiffIndexes, which reads no more entries than the limits allow; the block getters then
 * consult the loaded lists. Map look-ups go through a cache of one answer, which must be reset
 * whenever the lists change.
 */
#include "app/data/facets.h"

#include <cstdio>
#include <map>
#include <string>

#include "app/data/data_files.h"
#include "app/data/file_manager.h"
#include "net/login/login_flow.h"
#include "world/terrain/terrain_view.h"

namespace {

// Has one row more than there are facets: index 5 is the row that GetFacetInfo falls back to.
constexpr FacetInfo kFacets[kFacetCount + 1] = {
    {"Ostwyn", 7168, 4096, 5120, 4096, 2, 1, 27, 18, 17, 0, 1},
    {"Lirasel", 7168, 4096, 5120, 4096, 2, 1, 28, 20, 19, 0, 0},
    {"Cadrevon", 2304, 1600, 2304, 1600, 34, 33, 29, 22, 21, 32, 0},
    {"Thessar", 2560, 2048, 2560, 2048, 41, 40, 30, 24, 23, 39, 0},
    {"Essvane Islands", 1448, 1448, 1448, 1448, 46, 45, 31, 26, 25, 44, 0},
    {"Unknown", 0, 0, 0, 0, -1, -1, -1, -1, -1, -1, 0},
};

// The limits outlive a reload of the maps; only ClearFacetDiffIndexes resets both.
struct FacetDiffs {
    uint32_t mapLimit = 0;
    uint32_t staticsLimit = 0;
    std::map<uint32_t, int32_t> map;
    std::map<uint32_t, int32_t> statics;
};

// Facet -1 never passes IsValidFacet, so an empty cache matches no look-up. A result of -1 is
// remembered like any other.
struct MapDiffCache {
    int32_t facet = -1;
    uint32_t block = 0;
    int32_t result = -1;
};

FacetDiffs g_diffs[kFacetCount];
MapDiffCache g_cache;

// Reads "<list><facet>.mul": the i-th block number read maps to difference index i.
void LoadList(const char* list, int32_t facet, uint32_t limit, std::map<uint32_t, int32_t>& out) {
    // Emptied before the file is opened, so a missing file leaves no stale entries and the base
    // files serve the facet.
    out.clear();
    std::string name = list + std::to_string(facet) + ".mul";
    std::FILE* file = std::fopen(FileManager::DataPath(name).c_str(), "rb");
    if (!file)
        return;
    uint8_t bytes[4];
    // Ends at the limit or at the first incomplete number, and a limit of 0 reads nothing. A file
    // holding 70, 12, 70 gives 12 -> 1 and 70 -> 2.
    for (uint32_t i = 0; i < limit && std::fread(bytes, 1, 4, file) == 4; ++i)
        out[ReadU32LE(bytes)] = static_cast<int32_t>(i);
    std::fclose(file);
}

// Index 0 is a real answer, so callers test for >= 0, not for non-zero.
int32_t Find(const std::map<uint32_t, int32_t>& diffs, uint32_t block) {
    auto it = diffs.find(block);
    return it == diffs.end() ? -1 : it->second;
}

}  // namespace

bool IsValidFacet(int32_t facet) {
    return facet >= 0 && facet < kFacetCount;
}

const FacetInfo& GetFacetInfo(int32_t facet) {
    return kFacets[IsValidFacet(facet) ? facet : kUnknownFacet];
}

int32_t GetFacetWidth(int32_t facet) {
    return GetFacetInfo(facet).width;
}
int32_t GetFacetHeight(int32_t facet) {
    return GetFacetInfo(facet).height;
}
int32_t GetFacetWrapWidth(int32_t facet) {
    return GetFacetInfo(facet).wrapWidth;
}
int32_t GetFacetWrapHeight(int32_t facet) {
    return GetFacetInfo(facet).wrapHeight;
}
int32_t GetFacetStaticsFile(int32_t facet) {
    return GetFacetInfo(facet).staticsFile;
}
int32_t GetFacetStaidxFile(int32_t facet) {
    return GetFacetInfo(facet).staidxFile;
}
int32_t GetFacetMapDiffFile(int32_t facet) {
    return GetFacetInfo(facet).mapDiffFile;
}
int32_t GetFacetStaDiffFile(int32_t facet) {
    return GetFacetInfo(facet).staDiffFile;
}
int32_t GetFacetStaDiffIndexFile(int32_t facet) {
    return GetFacetInfo(facet).staDiffIndexFile;
}
int32_t GetFacetMapFile(int32_t facet) {
    return GetFacetInfo(facet).mapFile;
}
const char* GetFacetName(int32_t facet) {
    return GetFacetInfo(facet).name;
}

// Table order decides, not the position in the text: one that names Thessar before Ostwyn gives 0.
int32_t FindFacetByName(std::string_view text) {
    for (int32_t facet = 0; facet < kFacetCount; ++facet) {
        if (text.find(kFacets[facet].name) != std::string_view::npos)
            return facet;
    }
    return kUnknownFacet;
}

uint8_t GetCurrentFacetFlag() {
    if (TestLoginFlag(2))
        return 1;
    return GetFacetInfo(CurrentFacet).criminalWarning;
}

// Lists already loaded stay as they are; new limits count from the next LoadFacetDiffIndexes.
void SetFacetDiffLimits(int32_t facet, uint32_t mapLimit, uint32_t staticsLimit) {
    if (!IsValidFacet(facet))
        return;
    g_diffs[facet].mapLimit = mapLimit;
    g_diffs[facet].staticsLimit = staticsLimit;
}

void LoadFacetDiffIndexes() {
    for (int32_t f = 0; f < kFacetCount; ++f)
        LoadList("stadifl", f, g_diffs[f].staticsLimit, g_diffs[f].statics);
    for (int32_t f = 0; f < kFacetCount; ++f)
        LoadList("mapdifl", f, g_diffs[f].mapLimit, g_diffs[f].map);
    // The cached answer may belong to a list just replaced.
    g_cache = MapDiffCache{};
}

// Because the limits go to 0 as well, a load after this reads no entries until they are set again.
void ClearFacetDiffIndexes() {
    for (FacetDiffs& d : g_diffs)
        d = FacetDiffs{};
    g_cache = MapDiffCache{};
}

int32_t FindStaticsDiffIndex(uint32_t block, int32_t facet) {
    return IsValidFacet(facet) ? Find(g_diffs[facet].statics, block) : -1;
}

int32_t FindMapDiffIndex(uint32_t block, int32_t facet) {
    if (!IsValidFacet(facet))
        return -1;
    // Serves repeated questions about the same block without a search of the map.
    if (g_cache.facet == facet && g_cache.block == block)
        return g_cache.result;
    g_cache = {facet, block, Find(g_diffs[facet].map, block)};
    return g_cache.result;
}

// The difference index is a record number in the difference file, not a block number: a block
// listed third is read from record 2.
const uint8_t* GetFacetMapBlock(int32_t facet, uint32_t block) {
    int32_t diff = FindMapDiffIndex(block, facet);
    if (diff >= 0)
        return GetDataRecord(GetFacetMapDiffFile(facet), static_cast<uint32_t>(diff));
    return GetDataRecord(GetFacetMapFile(facet), block);
}

// Once the list names the block, the difference files' answer stands, null included; the base
// files are not tried after it.
const uint8_t* GetFacetStaticsBlock(int32_t facet, uint32_t block, uint32_t* length) {
    int32_t diff = FindStaticsDiffIndex(block, facet);
    if (diff >= 0) {
        return LookupIndexedEntry(GetFacetStaDiffIndexFile(facet), GetFacetStaDiffFile(facet),
                                  static_cast<uint32_t>(diff), length, nullptr);
    }
    return LookupIndexedEntry(GetFacetStaidxFile(facet), GetFacetStaticsFile(facet), block, length,
                              nullptr);
}
