// The data-file table: the 49 installed data files that the client maps read-only at start-up
// and reaches by row number, with the two look-ups every reader uses (a record of a file of
// fixed-size records, and an id's record through an index file), the rewrite of one indexed
// record for editing-mode patches, the animation-file selector and the step-frame table.
// Every look-up is bounded by the mapped size: a damaged file gives no record, never a read
// outside the mapping. Module state behind OpenDataFiles/CloseDataFiles; main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "app/data/cmapped_file.h"
#include "app/data/data_formats.h"

struct DataFileInfo {
    int32_t recordSize;  // -1: variable-length records reached through an index file
    const char* name;
    bool required;
    bool present;  // set at start-up when the file can be opened
};

constexpr size_t kDataFileCount = 49;

// Row numbers of the table, as callers name the files.
namespace DataFile {
enum : int {
    Map0 = 0,
    Staidx0 = 1,
    Statics0 = 2,
    ArtIdx = 3,
    Art = 4,
    AnimIdx = 5,
    Anim = 6,
    SoundIdx = 7,
    Sound = 8,
    TexIdx = 9,
    TexMaps = 10,
    GumpIdx = 11,
    GumpArt = 12,
    MultiIdx = 13,
    Multi = 14,
    SkillsIdx = 15,
    Skills = 16,
    StaDifI0 = 17,  // then stadif0, stadifi1, stadif1 ... stadif4 up to row 26
    StaDif0 = 18,
    MapDif0 = 27,  // mapdif0 .. mapdif4 are rows 27..31
    Map2 = 32,
    Staidx2 = 33,
    Statics2 = 34,
    Anim2Idx = 35,
    Anim2 = 36,
    Anim3Idx = 37,
    Anim3 = 38,
    Map3 = 39,
    Staidx3 = 40,
    Statics3 = 41,
    Anim4Idx = 42,
    Anim4 = 43,
    Map4 = 44,
    Staidx4 = 45,
    Statics4 = 46,
    Anim5Idx = 47,
    Anim5 = 48,
};
}  // namespace DataFile

// The table as it stands (present flags included); row outside 0..48 gives null.
const DataFileInfo* GetDataFileInfo(int row);
bool IsDataFilePresent(int row);
// The mapped bytes of a row; empty when the row is not mapped.
std::span<const uint8_t> GetDataFileBytes(int row);

// The cache file's name: "cache0.qm" in the base data directory.
void MakeCacheFileName();
const std::string& GetCacheFileName();

// Marks the rows whose files exist and maps every row. A missing required file ends the program
// with a fatal report naming it; a required file that exists but cannot be mapped gets a
// "File Error" box and stays unmapped. Later calls do nothing until CloseDataFiles.
void OpenDataFiles();
// Unmaps every row, deletes the cache file and forgets the table's state.
void CloseDataFiles();

// Record n of a file of fixed-size records, or null when the row is not present or the record
// does not lie wholly inside the mapped file.
const uint8_t* GetDataRecord(int row, uint32_t n);

// The record of `id` in the data file through its index file, or null. The entry's length and
// extra go to the outputs (either may be null; the length is 0 whenever the result is null,
// the extra is written when the id has an entry): a negative offset, or a record reaching outside
// the mapped data file, gives null with length 0 but the extra still written. After the process
// has begun to exit the result is null with length 0. Looking up the animation index (row 5)
// while an alternate animation set is selected and present uses that set, and the selector goes
// back to 0. The pointer stays valid until the pair is rewritten or the files are closed.
const uint8_t* LookupIndexedEntry(int indexRow, int dataRow, uint32_t id, uint32_t* length,
                                  int32_t* extra);

// Whether the index holds a record of `id` that the data file cannot give (a damaged index, or a
// data file cut short): an entry other than "no record" (offset -1, or length 0) that reaches
// outside the mapped data file. False when either file is not present.
bool IsIndexedEntryDamaged(int indexRow, int dataRow, uint32_t id);

// The bounded look-up itself, over the bytes of an index file and of its data file.
const uint8_t* FindIndexedRecord(std::span<const uint8_t> index, std::span<const uint8_t> data,
                                 uint32_t id, uint32_t* length, int32_t* extra);

// Ids a patch may write: the ids of these formats are 16-bit.
constexpr uint32_t kMaxPatchedId = 0xFFFF;

// Rewrites the record of `id` (in place when the old record is at least as long and lies inside
// the data file, else appended to it; an empty record removes the id's record) and maps both files
// again. Only editing-mode patches call it. False when an id lies past kMaxPatchedId and past the
// index, or either file cannot be opened for update (the files are then mapped again as they were).
bool WriteDataRecord(int indexRow, int dataRow, uint32_t id, int32_t extra,
                     std::span<const uint8_t> data);

// Selects the alternate animation set (1..4: anim2..anim5) for the next animation look-up.
void SetAnimFileSelector(uint8_t set);
uint8_t GetAnimFileSelector();

// Frames of one walking and one running step of a body ("animinfo.mul").
struct StepFrames {
    uint8_t walk = 4;
    uint8_t run = 2;
};
constexpr size_t kAnimInfoBodies = 1000;

// Fills the step-frame table; a missing file gives (4, 2) everywhere, a damaged entry gets
// (4, 2) and one warning box.
void LoadAnimInfo();
// The entry of a body; bodies of 1000 or more use the entry of body 50.
StepFrames GetStepFrames(uint32_t body);
