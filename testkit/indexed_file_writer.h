// Builds an index file of 12-byte entries and its data file: records by id, plus raw entries for
// damaged indexes (offset -1, records running past the data's end).
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace testkit {

struct IndexedFiles {
    std::vector<uint8_t> index;
    std::vector<uint8_t> data;
};

class IndexedFileWriter {
public:
    // Appends the record's bytes to the data file and points the id's entry at them.
    IndexedFileWriter& Add(uint32_t id, std::span<const uint8_t> record, int32_t extra = 0);
    // Sets the id's entry as given, whatever the data holds.
    IndexedFileWriter& SetEntry(uint32_t id, int32_t offset, int32_t length, int32_t extra = 0);
    // Makes the index hold at least `count` entries (missing ones have offset -1).
    IndexedFileWriter& Reserve(uint32_t count);

    IndexedFiles Build() const;

private:
    struct Entry {
        int32_t offset, length, extra;
    };
    std::map<uint32_t, Entry> entries_;
    std::vector<uint8_t> data_;
    uint32_t count_ = 0;
};

}  // namespace testkit
