/*
 * Holds the mapped data files in one module-wide state and turns a row and an id into a
 * bounds-checked pointer into a mapping. OpenDataFiles locates and maps the rows; an indexed
 * look-up then reads the 12-byte entry from the index row and follows its offset and length into
 * the data row. WriteDataRecord is the path that changes these files: it drops both mappings,
 * writes through ordinary file handles and maps the pair again. CloseDataFiles puts the whole
 * state back to its defaults, after which OpenDataFiles can run again.
 */
#include "app/data/data_files.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/data/file_manager.h"
#include "app/report/report.h"
#include "app/shell/startup.h"
#include "platform/file.h"
#include "platform/message_box.h"

namespace {

// The position of a row must equal its number in DataFile, because look-ups index by that number.
// Present starts out false everywhere and is settled by OpenDataFiles. The record size 196 equals
// kMapBlockSize and 12 equals kIndexEntrySize. Rows 0..16 are required, the others optional.
constexpr DataFileInfo kTable[kDataFileCount] = {
    {196, "map0.mul", true, false},     {12, "staidx0.mul", true, false},
    {-1, "statics0.mul", true, false},  {12, "artidx.mul", true, false},
    {-1, "art.mul", true, false},       {12, "anim.idx", true, false},
    {-1, "anim.mul", true, false},      {12, "soundidx.mul", true, false},
    {-1, "sound.mul", true, false},     {12, "texidx.mul", true, false},
    {-1, "texmaps.mul", true, false},   {12, "gumpidx.mul", true, false},
    {-1, "gumpart.mul", true, false},   {12, "multi.idx", true, false},
    {-1, "multi.mul", true, false},     {12, "skills.idx", true, false},
    {-1, "skills.mul", true, false},    {12, "stadifi0.mul", false, false},
    {-1, "stadif0.mul", false, false},  {12, "stadifi1.mul", false, false},
    {-1, "stadif1.mul", false, false},  {12, "stadifi2.mul", false, false},
    {-1, "stadif2.mul", false, false},  {12, "stadifi3.mul", false, false},
    {-1, "stadif3.mul", false, false},  {12, "stadifi4.mul", false, false},
    {-1, "stadif4.mul", false, false},  {196, "mapdif0.mul", false, false},
    {196, "mapdif1.mul", false, false}, {196, "mapdif2.mul", false, false},
    {196, "mapdif3.mul", false, false}, {196, "mapdif4.mul", false, false},
    {196, "map2.mul", false, false},    {12, "staidx2.mul", false, false},
    {-1, "statics2.mul", false, false}, {12, "anim2.idx", false, false},
    {-1, "anim2.mul", false, false},    {12, "anim3.idx", false, false},
    {-1, "anim3.mul", false, false},    {196, "map3.mul", false, false},
    {12, "staidx3.mul", false, false},  {-1, "statics3.mul", false, false},
    {12, "anim4.idx", false, false},    {-1, "anim4.mul", false, false},
    {196, "map4.mul", false, false},    {12, "staidx4.mul", false, false},
    {-1, "statics4.mul", false, false}, {12, "anim5.idx", false, false},
    {-1, "anim5.mul", false, false},
};

// Index and data rows of the alternate animation sets, by selector value 1..4.
constexpr int kAnimSetRows[5][2] = {{DataFile::AnimIdx, DataFile::Anim},
                                    {DataFile::Anim2Idx, DataFile::Anim2},
                                    {DataFile::Anim3Idx, DataFile::Anim3},
                                    {DataFile::Anim4Idx, DataFile::Anim4},
                                    {DataFile::Anim5Idx, DataFile::Anim5}};

// The constant rows are copied in here because their present flags change at run time. `files`
// runs parallel to `table`, row for row.
struct State {
    std::array<DataFileInfo, kDataFileCount> table;
    std::array<CMappedFile, kDataFileCount> files;
    std::string cacheFileName;
    bool opened = false;
    // 0 stands for the default animation pair; 1..4 pick a row of kAnimSetRows.
    uint8_t animSelector = 0;
    std::array<StepFrames, kAnimInfoBodies> stepFrames;

    State() { std::copy(std::begin(kTable), std::end(kTable), table.begin()); }
};

State g;

bool ValidRow(int row) {
    return row >= 0 && static_cast<size_t>(row) < kDataFileCount;
}

// Reads the entry of `id` from index bytes; false when it lies outside them.
bool ReadIndexEntry(std::span<const uint8_t> index, uint32_t id, IndexEntry& entry) {
    // Worked out in 64 bits, since id + 1 would wrap to 0 for the highest 32-bit id. For id 2 the
    // end is 36, so the entry is read from byte 24 and an index of 35 bytes fails.
    uint64_t end = (uint64_t{id} + 1) * kIndexEntrySize;
    if (end > index.size())
        return false;
    entry = DecodeIndexEntry(index.data() + (end - kIndexEntrySize));
    return true;
}

bool WriteAll(platform::File& file, long offset, std::span<const uint8_t> data) {
    // A seek that does not report the wanted position stops the write before any byte lands in the
    // wrong place.
    if (file.Seek(offset) != offset)
        return false;
    return data.empty() || file.Write(data.data(), data.size()) == static_cast<long>(data.size());
}

// The counterpart of DecodeIndexEntry: three 32-bit fields, low byte first, whatever the byte
// order of the host. The casts to unsigned make the shifts plain bit extraction, so -1 is stored
// as four 0xFF bytes.
bool WriteEntry(platform::File& index, uint32_t id, const IndexEntry& entry) {
    uint8_t bytes[kIndexEntrySize];
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(entry.offset) >> (8 * i));
        bytes[4 + i] = static_cast<uint8_t>(static_cast<uint32_t>(entry.length) >> (8 * i));
        bytes[8 + i] = static_cast<uint8_t>(static_cast<uint32_t>(entry.extra) >> (8 * i));
    }
    return WriteAll(index, static_cast<long>(uint64_t{id} * kIndexEntrySize), bytes);
}

// Writes the entry and the bytes of one record; `old` is the id's entry before, if it had one.
bool WriteRecordFiles(platform::File& index, platform::File& dataFile, uint64_t entries,
                      uint32_t id, int32_t extra, std::span<const uint8_t> data,
                      const IndexEntry* old) {
    // Ids between the old end of the index and this one get empty entries.
    for (uint64_t gap = entries; gap < id; ++gap) {
        // With 10 entries in the index and id 12, entries 10 and 11 are written here. Zeros would
        // not do: offset 0 with length 0 reads as a real, empty record, while offset -1 reads as
        // none.
        if (!WriteEntry(index, static_cast<uint32_t>(gap), IndexEntry{-1, -1, -1}))
            return false;
    }
    int32_t newLength = static_cast<int32_t>(data.size());
    // Removing a record touches only the index. Its old bytes stay in the data file with no entry
    // pointing at them, and the extra value is still stored.
    if (newLength == 0)
        return WriteEntry(index, id, IndexEntry{-1, 0, extra});
    long end = dataFile.Size();
    if (end < 0)
        return false;
    // An old record is rewritten in place only when it lies wholly inside the data file: an
    // entry that points past the end is damaged, and trusting it would grow the file to its
    // offset.
    if (old && old->offset >= 0 && old->length >= newLength &&
        int64_t{old->offset} + old->length <= end) {
        // An old record at 1000 of length 50 replaced by 30 bytes becomes (1000, 30). The shorter
        // length counts from then on, so a later record of 40 bytes is appended instead of reusing
        // the space.
        return WriteEntry(index, id, IndexEntry{old->offset, newLength, extra}) &&
               WriteAll(dataFile, old->offset, data);
    }
    // A longer record, or one whose old entry is damaged, goes to the end of the data file.
    if (end > INT32_MAX - newLength)
        return false;
    // The entry can hold `end` because the test above keeps end + newLength within INT32_MAX, the
    // largest value its signed fields take.
    return WriteEntry(index, id, IndexEntry{static_cast<int32_t>(end), newLength, extra}) &&
           WriteAll(dataFile, end, data);
}

}  // namespace

MapBlock DecodeMapBlock(const uint8_t* p) {
    MapBlock block;
    block.header = ReadU32LE(p);
    // DecodeMapCell takes the start of the block, not of the cells, because it skips the 4-byte
    // header itself: cell 1 is read from byte 7.
    for (size_t i = 0; i < kMapBlockCells; ++i)
        block.cells[i] = DecodeMapCell(p, i);
    return block;
}

const DataFileInfo* GetDataFileInfo(int row) {
    return ValidRow(row) ? &g.table[row] : nullptr;
}

bool IsDataFilePresent(int row) {
    return ValidRow(row) && g.table[row].present;
}

std::span<const uint8_t> GetDataFileBytes(int row) {
    if (!ValidRow(row))
        return {};
    return g.files[row].Bytes();
}

void MakeCacheFileName() {
    // The cache file is one per data directory: a second client would share it.
    if (GetReportInstanceCount() != 0)
        ReportFatal("Another instance of QM is already running.\n");
    // No separator is added, so the directory string has to end with one. Setting this name also
    // arms the deletion in CloseDataFiles, which skips an empty name.
    g.cacheFileName = FileManager::GetPrimaryDir() + "cache0.qm";
}

const std::string& GetCacheFileName() {
    return g.cacheFileName;
}

void OpenDataFiles() {
    if (g.opened)
        return;
    g.opened = true;
    // Each file is found and mapped once; only a file that is there but does not map is opened
    // again, to tell a present file (empty, or not mappable) from one that cannot be opened.
    // The directory is looked at once for all the names, and a name its listing lacks is not
    // tried.
    std::array<std::string_view, kDataFileCount> names;
    // `names`, `locations` and `mapped` all keep the table's order, so one row number serves every
    // array below.
    for (size_t row = 0; row < kDataFileCount; ++row)
        names[row] = g.table[row].name;
    const std::vector<FileManager::DataFileLocation> locations =
        FileManager::LocateDataFiles(names);
    // Every file there is mapped at once, side by side.
    std::vector<CMappedFile*> there;
    for (size_t row = 0; row < kDataFileCount; ++row) {
        // Even an absent row gets its path, since the fatal report below prints it.
        g.files[row].Init(locations[row].path.string());
        if (!locations[row].absent)
            there.push_back(&g.files[row]);
    }
    CMappedFile::OpenAllQuietly(there);
    std::array<bool, kDataFileCount> mapped{};
    for (size_t row = 0; row < kDataFileCount; ++row) {
        const std::string& path = g.files[row].Path();
        if (locations[row].absent) {
            g.table[row].present = false;
        } else {
            // A file that failed in OpenAllQuietly shows up here as a null view.
            mapped[row] = g.files[row].View() != nullptr;
            platform::File probe;
            g.table[row].present = mapped[row] || (!g.files[row].WasMissing() &&
                                                   probe.Open(path, platform::OpenMode::Read));
        }
        if (!g.table[row].present && g.table[row].required) {
            // Has to come before ReportFatal, which ends the program.
            FileManager::ReportMissingDataFile(g.table[row].name);
            ReportFatal(
                "Failed to open '%s' from HD using a maximum install. Either this file is not "
                "readable, your system needs to be rebooted, or the file does not exist and you "
                "either need to reinstall or switch to a non-maximum install.\n",
                path.c_str());
        }
    }
    // A required file that is there but does not map says why.
    for (size_t row = 0; row < kDataFileCount; ++row) {
        // Done in a loop of its own so that the fatal report for a missing file comes before any
        // of these boxes. Optional rows that did not map stay silent, and look-ups in them find no
        // bytes.
        if (!mapped[row] && g.table[row].required)
            g.files[row].Open(true);
    }
}

void CloseDataFiles() {
    for (CMappedFile& file : g.files)
        file.Close();
    if (!g.cacheFileName.empty()) {
        // With an error code the removal does not throw when the file cannot be deleted; the
        // outcome is ignored.
        std::error_code ec;
        std::filesystem::remove(g.cacheFileName, ec);
    }
    // This also clears the cache name and the selector and puts the step frames back to (4, 2), so
    // MakeCacheFileName and LoadAnimInfo are needed again after a reopen.
    g = State{};
}

const uint8_t* FindIndexedRecord(std::span<const uint8_t> index, std::span<const uint8_t> data,
                                 uint32_t id, uint32_t* length, int32_t* extra) {
    // Cleared first so that each early return below leaves the length at 0.
    if (length)
        *length = 0;
    IndexEntry entry;
    if (!ReadIndexEntry(index, id, entry))
        return nullptr;
    if (extra)
        *extra = entry.extra;
    // Negative values are refused before the casts, which would turn them into huge numbers. With
    // 100 data bytes, offset 90 and length 10 pass, while length 11 fails. An entry of length 0
    // inside the file gives a non-null pointer, so callers must tell null from empty.
    if (entry.offset < 0 || entry.length < 0 || data.empty() ||
        static_cast<uint64_t>(entry.offset) + static_cast<uint64_t>(entry.length) > data.size())
        return nullptr;
    if (length)
        *length = static_cast<uint32_t>(entry.length);
    return data.data() + entry.offset;
}

const uint8_t* GetDataRecord(int row, uint32_t n) {
    // Files reached through an index have record size -1 and are turned away here, as n * size
    // means nothing for them.
    if (!IsDataFilePresent(row) || g.table[row].recordSize <= 0)
        return nullptr;
    std::span<const uint8_t> bytes = g.files[row].Bytes();
    uint64_t size = static_cast<uint64_t>(g.table[row].recordSize);
    // For map0.mul and n = 1 the file needs at least 392 bytes, and the record starts at byte 196.
    // A present but unmapped row has no bytes and fails here.
    if ((uint64_t{n} + 1) * size > bytes.size())
        return nullptr;
    return bytes.data() + uint64_t{n} * size;
}

const uint8_t* LookupIndexedEntry(int indexRow, int dataRow, uint32_t id, uint32_t* length,
                                  int32_t* extra) {
    if (length)
        *length = 0;
    if (!IsDataFilePresent(indexRow) || !IsDataFilePresent(dataRow))
        return nullptr;
    // Selector 1 swaps in Anim2Idx and Anim2. When the selected pair is not present, the look-up
    // stays with the pair asked for and the selector is kept for a later call.
    if (indexRow == DataFile::AnimIdx && g.animSelector >= 1 && g.animSelector <= 4) {
        const int* set = kAnimSetRows[g.animSelector];
        if (IsDataFilePresent(set[0]) && IsDataFilePresent(set[1])) {
            indexRow = set[0];
            dataRow = set[1];
            // Cleared before the record is searched, so the selection is used up even when the id
            // has no record in that set.
            g.animSelector = 0;
        }
    }
    if (IsProcessExiting())
        return nullptr;
    return FindIndexedRecord(g.files[indexRow].Bytes(), g.files[dataRow].Bytes(), id, length,
                             extra);
}

bool IsIndexedEntryDamaged(int indexRow, int dataRow, uint32_t id) {
    if (!IsDataFilePresent(indexRow) || !IsDataFilePresent(dataRow))
        return false;
    IndexEntry entry;
    // Only -1 means "no record" here. An offset of -2 goes on to FindIndexedRecord, which refuses
    // all negative offsets, and so counts as damage. An id past the end of the index does not.
    if (!ReadIndexEntry(g.files[indexRow].Bytes(), id, entry) || entry.offset == -1 ||
        entry.length == 0)
        return false;
    uint32_t length = 0;
    return !FindIndexedRecord(g.files[indexRow].Bytes(), g.files[dataRow].Bytes(), id, &length,
                              nullptr);
}

bool WriteDataRecord(int indexRow, int dataRow, uint32_t id, int32_t extra,
                     std::span<const uint8_t> data) {
    if (!ValidRow(indexRow) || !ValidRow(dataRow) || g.table[indexRow].recordSize <= 0)
        return false;
    // Read while the index is still mapped. The division drops a trailing partial entry: 30 bytes
    // count as 2 entries, and writing id 2 overwrites the 6 left over.
    uint64_t entries = g.files[indexRow].Size() / kIndexEntrySize;
    // An id above kMaxPatchedId may be rewritten but not added, which also limits the gap filling
    // in WriteRecordFiles to 65535 entries.
    if ((id > kMaxPatchedId && id >= entries) || data.size() > INT32_MAX)
        return false;

    CMappedFile& indexMap = g.files[indexRow];
    CMappedFile& dataMap = g.files[dataRow];
    IndexEntry old;
    // `old` is a decoded copy, so it outlives the unmapping below.
    bool hadEntry = ReadIndexEntry(indexMap.Bytes(), id, old);
    indexMap.Unmap();
    platform::File index;
    if (!index.Open(indexMap.Path(), platform::OpenMode::ReadWrite)) {
        indexMap.Open(true);
        return false;
    }
    dataMap.Unmap();
    platform::File dataFile;
    if (!dataFile.Open(dataMap.Path(), platform::OpenMode::ReadWrite)) {
        // Undoes the steps so far: the index handle is closed before its file is mapped again.
        dataMap.Open(true);
        index.Close();
        indexMap.Open(true);
        return false;
    }

    bool ok =
        WriteRecordFiles(index, dataFile, entries, id, extra, data, hadEntry ? &old : nullptr);
    // Both handles are closed before either file is mapped again. The mapping is restored even
    // when the write failed, so look-ups go on with whatever the files now hold.
    index.Close();
    dataFile.Close();
    indexMap.Open(true);
    dataMap.Open(true);
    return ok;
}

// The value is stored unchecked; LookupIndexedEntry ignores anything outside 1..4.
void SetAnimFileSelector(uint8_t set) {
    g.animSelector = set;
}

uint8_t GetAnimFileSelector() {
    return g.animSelector;
}

void LoadAnimInfo() {
    // Defaults go in first, so a missing file or a refused entry needs no further handling.
    g.stepFrames.fill(StepFrames{});
    std::FILE* file = FileManager::Open("animinfo.mul", "rb");
    if (!file)
        return;
    // Two bytes per body, walk then run: body 3 uses bytes 6 and 7. The buffer starts as zeros, so
    // bodies past the end of a short file read as 0 and are treated as damaged.
    uint8_t bytes[kAnimInfoBodies * 2] = {};
    FileManager::Read(bytes, 1, sizeof bytes, file);
    FileManager::Close(file);
    bool damaged = false;
    for (size_t body = 0; body < kAnimInfoBodies; ++body) {
        uint8_t walk = bytes[body * 2];
        uint8_t run = bytes[body * 2 + 1];
        // One zero rejects the whole pair: (6, 0) leaves (4, 2), not (6, 2).
        if (walk == 0 || run == 0)
            damaged = true;
        else
            g.stepFrames[body] = {walk, run};
    }
    if (damaged) {
        platform::ShowMessageBox("File Error",
                                 "Your \"animinfo.mul\" file is corrupted!\nYou will need to "
                                 "recopy it from the original CD.\n\nDefaulting settings "
                                 "temporarily...",
                                 platform::MessageBoxKind::Warning);
    }
}

StepFrames GetStepFrames(uint32_t body) {
    return g.stepFrames[body < kAnimInfoBodies ? body : 50];
}
