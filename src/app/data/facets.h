// The facet table (the five maps of the world, each with its size, wrap size and data-file
// rows) and the difference lists that replace map and statics blocks of a facet. Facet numbers
// come from server packets, so every accessor takes any number: one outside 0..4 answers the
// "Unknown" row (sizes 0, rows -1) and difference look-ups answer -1. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

struct FacetInfo {
    const char* name;
    int32_t width;  // in tiles
    int32_t height;
    int32_t wrapWidth;
    int32_t wrapHeight;
    int32_t staticsFile;  // rows of the data-file table
    int32_t staidxFile;
    int32_t mapDiffFile;
    int32_t staDiffFile;
    int32_t staDiffIndexFile;
    int32_t mapFile;
    uint8_t criminalWarning;
};

constexpr int32_t kFacetCount = 5;
constexpr int32_t kUnknownFacet = 5;

bool IsValidFacet(int32_t facet);
// The facet's row, or the "Unknown" row.
const FacetInfo& GetFacetInfo(int32_t facet);

int32_t GetFacetWidth(int32_t facet);
int32_t GetFacetHeight(int32_t facet);
int32_t GetFacetWrapWidth(int32_t facet);
int32_t GetFacetWrapHeight(int32_t facet);
int32_t GetFacetStaticsFile(int32_t facet);
int32_t GetFacetStaidxFile(int32_t facet);
int32_t GetFacetMapDiffFile(int32_t facet);
int32_t GetFacetStaDiffFile(int32_t facet);
int32_t GetFacetStaDiffIndexFile(int32_t facet);
int32_t GetFacetMapFile(int32_t facet);
const char* GetFacetName(int32_t facet);
// The first facet whose name occurs in the text (case-sensitive), else kUnknownFacet.
int32_t FindFacetByName(std::string_view text);
// Whether harmful acts against innocents ask for the criminal warning here: always with login
// flag 2, else the current facet's own flag.
uint8_t GetCurrentFacetFlag();

// How many entries of each difference list of a facet may be used; the server sets them
// before LoadFacetDiffIndexes. Facets outside 0..4 are ignored.
void SetFacetDiffLimits(int32_t facet, uint32_t mapLimit, uint32_t staticsLimit);
// Rebuilds the block-to-difference maps of every facet from "stadifl%d.mul" and
// "mapdifl%d.mul" in the data directory. A block listed twice keeps its later index.
void LoadFacetDiffIndexes();
// Empties the maps and the limits, as at program start.
void ClearFacetDiffIndexes();

// The difference index that replaces a block, or -1 when the base files serve it.
int32_t FindStaticsDiffIndex(uint32_t block, int32_t facet);
int32_t FindMapDiffIndex(uint32_t block, int32_t facet);

// A facet's map block and statics run as the terrain reads them: the difference files when
// they replace the block, else the base files. Null when neither holds it.
const uint8_t* GetFacetMapBlock(int32_t facet, uint32_t block);
const uint8_t* GetFacetStaticsBlock(int32_t facet, uint32_t block, uint32_t* length);
