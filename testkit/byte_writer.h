// Little- and big-endian byte writer for building data-file and packet fixtures in tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace testkit {

class ByteWriter {
public:
    ByteWriter& U8(uint8_t v) {
        bytes_.push_back(v);
        return *this;
    }
    ByteWriter& U16LE(uint16_t v) { return U8(v & 0xFF).U8(v >> 8); }
    ByteWriter& U32LE(uint32_t v) { return U16LE(v & 0xFFFF).U16LE(v >> 16); }
    ByteWriter& U16BE(uint16_t v) { return U8(v >> 8).U8(v & 0xFF); }
    ByteWriter& U32BE(uint32_t v) { return U16BE(v >> 16).U16BE(v & 0xFFFF); }
    ByteWriter& Bytes(std::span<const uint8_t> b) {
        bytes_.insert(bytes_.end(), b.begin(), b.end());
        return *this;
    }
    // Text padded with zero bytes (or cut) to exactly n bytes.
    ByteWriter& FixedText(std::string_view text, size_t n);
    ByteWriter& Zeros(size_t n) {
        bytes_.resize(bytes_.size() + n, 0);
        return *this;
    }
    // Overwrites a little-endian 16/32-bit value at an offset already written (lengths, counts).
    void PatchU16LE(size_t offset, uint16_t v);
    void PatchU32LE(size_t offset, uint32_t v);
    void PatchU16BE(size_t offset, uint16_t v);

    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& Data() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// A packet with a length field: the id, then the big-endian length that FinishPacket fills in.
ByteWriter VariablePacket(uint8_t id);
// Writes the whole size into the length field after the id and hands over the bytes.
std::vector<uint8_t> FinishPacket(ByteWriter& w);

}  // namespace testkit
