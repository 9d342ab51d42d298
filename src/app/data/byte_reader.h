// Bounded reader over outside bytes (packets, data files, settings files). A read past the end
// yields 0 and sets a sticky failure flag, so a parser reads its fields and checks Ok() once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}
    ByteReader(const void* data, size_t size) : data_(static_cast<const uint8_t*>(data), size) {}

    bool Ok() const { return !failed_; }
    size_t Position() const { return pos_; }
    size_t Size() const { return data_.size(); }
    size_t Remaining() const { return data_.size() - pos_; }
    std::span<const uint8_t> Data() const { return data_; }

    uint8_t U8();
    uint16_t U16LE();
    uint32_t U32LE();
    uint16_t U16BE();
    uint32_t U32BE();
    int8_t I8() { return static_cast<int8_t>(U8()); }
    int16_t I16LE() { return static_cast<int16_t>(U16LE()); }
    int32_t I32LE() { return static_cast<int32_t>(U32LE()); }
    int16_t I16BE() { return static_cast<int16_t>(U16BE()); }
    int32_t I32BE() { return static_cast<int32_t>(U32BE()); }

    // The next n bytes, or an empty span (and failure) when fewer remain.
    std::span<const uint8_t> Bytes(size_t n);
    // A fixed-size 8-bit text field, cut at its first zero byte.
    std::string_view FixedText(size_t n);
    void Skip(size_t n) { Bytes(n); }
    // Moves to an absolute offset; past the end fails and leaves the reader at the end.
    void Seek(size_t offset);

private:
    bool Take(size_t n);

    std::span<const uint8_t> data_;
    size_t pos_ = 0;
    bool failed_ = false;
};
