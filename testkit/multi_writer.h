// Writes multi.idx/multi.mul pairs: per multi id a list of 12-byte records (u16 graphic, i16 x,
// y, z offsets, u32 flags, little-endian), and the same records in network byte order as the
// editing-mode multi write carries them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "testkit/indexed_file_writer.h"
#include "testkit/temp_dir.h"

namespace testkit {

struct MultiRecordSpec {
    uint16_t graphic = 0;
    int16_t x = 0, y = 0, z = 0;
    uint32_t flags = 1;
};

std::vector<uint8_t> MultiRecordBytes(const std::vector<MultiRecordSpec>& records);
std::vector<uint8_t> MultiRecordBytesBE(const std::vector<MultiRecordSpec>& records);

class MultiWriter {
public:
    MultiWriter& Add(uint32_t multiId, const std::vector<MultiRecordSpec>& records);
    // Makes the index hold `count` entries; ids without records stay missing.
    MultiWriter& Reserve(uint32_t count);
    IndexedFiles Build() const { return files_.Build(); }
    // Writes "multi.idx" and "multi.mul" into the directory.
    void WriteTo(const TempDir& dir) const;

private:
    IndexedFileWriter files_;
};

}  // namespace testkit
