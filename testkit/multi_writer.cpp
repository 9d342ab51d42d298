/*
 * Serialises multi records as fixed 12-byte entries, little-endian for the files and big-endian
 * for packets. MultiWriter collects the file form per id in an IndexedFileWriter, which yields
 * index and data together.
 */
#include "testkit/multi_writer.h"

#include "testkit/byte_writer.h"

namespace testkit {

std::vector<uint8_t> MultiRecordBytes(const std::vector<MultiRecordSpec>& records) {
    ByteWriter w;
    for (const MultiRecordSpec& r : records) {
        // The casts keep the two's complement bits of negative offsets: x = -2 is stored as FE FF.
        w.U16LE(r.graphic)
            .U16LE(static_cast<uint16_t>(r.x))
            .U16LE(static_cast<uint16_t>(r.y))
            .U16LE(static_cast<uint16_t>(r.z))
            .U32LE(r.flags);
    }
    return w.Take();
}

std::vector<uint8_t> MultiRecordBytesBE(const std::vector<MultiRecordSpec>& records) {
    ByteWriter w;
    for (const MultiRecordSpec& r : records) {
        w.U16BE(r.graphic)
            .U16BE(static_cast<uint16_t>(r.x))
            .U16BE(static_cast<uint16_t>(r.y))
            .U16BE(static_cast<uint16_t>(r.z))
            .U32BE(r.flags);
    }
    return w.Take();
}

MultiWriter& MultiWriter::Add(uint32_t multiId, const std::vector<MultiRecordSpec>& records) {
    files_.Add(multiId, MultiRecordBytes(records));
    return *this;
}

MultiWriter& MultiWriter::Reserve(uint32_t count) {
    files_.Reserve(count);
    return *this;
}

void MultiWriter::WriteTo(const TempDir& dir) const {
    // One Build() supplies both files, so the index matches the data.
    const IndexedFiles files = Build();
    dir.Write("multi.idx", files.index);
    dir.Write("multi.mul", files.data);
}

}  // namespace testkit
