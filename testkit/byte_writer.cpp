/*
 * Out-of-line parts of the byte writer. VariablePacket reserves two length bytes after the id, the
 * caller appends the body, and FinishPacket patches bytes 1 and 2 with the total size, id and
 * length included.
 */
#include "testkit/byte_writer.h"

namespace testkit {

ByteWriter& ByteWriter::FixedText(std::string_view text, size_t n) {
    for (size_t i = 0; i < n; ++i)
        U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
}

void ByteWriter::PatchU16LE(size_t offset, uint16_t v) {
    // at() throws if the offset has not been written yet, so a patch never grows the buffer.
    bytes_.at(offset) = v & 0xFF;
    bytes_.at(offset + 1) = v >> 8;
}

void ByteWriter::PatchU32LE(size_t offset, uint32_t v) {
    PatchU16LE(offset, v & 0xFFFF);
    PatchU16LE(offset + 2, v >> 16);
}

void ByteWriter::PatchU16BE(size_t offset, uint16_t v) {
    bytes_.at(offset) = v >> 8;
    bytes_.at(offset + 1) = v & 0xFF;
}

ByteWriter VariablePacket(uint8_t id) {
    ByteWriter w;
    w.U8(id).U16BE(0);
    return w;
}

std::vector<uint8_t> FinishPacket(ByteWriter& w) {
    w.PatchU16BE(1, static_cast<uint16_t>(w.Size()));
    return w.Take();
}

}  // namespace testkit
