/*
 * Gathers records and raw entries in memory, in any id order, then writes them out as an index and
 * a data blob, with count_ deciding how many entries the index gets.
 */
#include "testkit/indexed_file_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

IndexedFileWriter& IndexedFileWriter::Add(uint32_t id, std::span<const uint8_t> record,
                                          int32_t extra) {
    // The entry is set before the append, while data_.size() is still the record's start. Adding
    // an id again repoints its entry and leaves the old bytes in place.
    SetEntry(id, static_cast<int32_t>(data_.size()), static_cast<int32_t>(record.size()), extra);
    data_.insert(data_.end(), record.begin(), record.end());
    return *this;
}

IndexedFileWriter& IndexedFileWriter::SetEntry(uint32_t id, int32_t offset, int32_t length,
                                               int32_t extra) {
    entries_[id] = {offset, length, extra};
    return Reserve(id + 1);
}

IndexedFileWriter& IndexedFileWriter::Reserve(uint32_t count) {
    if (count > count_)
        count_ = count;
    return *this;
}

IndexedFiles IndexedFileWriter::Build() const {
    ByteWriter index;
    // With only id 2 added, count_ is 3: 36 bytes, ids 0 and 1 all -1.
    for (uint32_t id = 0; id < count_; ++id) {
        auto it = entries_.find(id);
        Entry e = it != entries_.end() ? it->second : Entry{-1, -1, -1};
        index.U32LE(static_cast<uint32_t>(e.offset))
            .U32LE(static_cast<uint32_t>(e.length))
            .U32LE(static_cast<uint32_t>(e.extra));
    }
    return {index.Take(), data_};
}

}  // namespace testkit
