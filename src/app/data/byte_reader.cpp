/*
 * Reads integers, byte runs and text fields from a span, with each read passing through Take
 * before it touches the data or moves the cursor.
 */
#include "app/data/byte_reader.h"

#include <cstring>

bool ByteReader::Take(size_t n) {
    // pos_ never exceeds the size, so the subtraction cannot wrap, whereas pos_ + n could for a
    // huge n.
    if (failed_ || n > data_.size() - pos_) {
        failed_ = true;
        pos_ = data_.size();
        return false;
    }
    return true;
}

uint8_t ByteReader::U8() {
    if (!Take(1))
        return 0;
    return data_[pos_++];
}

uint16_t ByteReader::U16LE() {
    if (!Take(2))
        return 0;
    uint16_t v = static_cast<uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
}

uint32_t ByteReader::U32LE() {
    if (!Take(4))
        return 0;
    // Widened before the shift: a byte promoted to int and shifted by 24 could reach the sign bit.
    uint32_t v = uint32_t(data_[pos_]) | uint32_t(data_[pos_ + 1]) << 8 |
                 uint32_t(data_[pos_ + 2]) << 16 | uint32_t(data_[pos_ + 3]) << 24;
    pos_ += 4;
    return v;
}

uint16_t ByteReader::U16BE() {
    if (!Take(2))
        return 0;
    uint16_t v = static_cast<uint16_t>(data_[pos_] << 8 | data_[pos_ + 1]);
    pos_ += 2;
    return v;
}

uint32_t ByteReader::U32BE() {
    if (!Take(4))
        return 0;
    uint32_t v = uint32_t(data_[pos_]) << 24 | uint32_t(data_[pos_ + 1]) << 16 |
                 uint32_t(data_[pos_ + 2]) << 8 | uint32_t(data_[pos_ + 3]);
    pos_ += 4;
    return v;
}

std::span<const uint8_t> ByteReader::Bytes(size_t n) {
    if (!Take(n))
        return {};
    auto out = data_.subspan(pos_, n);
    pos_ += n;
    return out;
}

std::string_view ByteReader::FixedText(size_t n) {
    auto bytes = Bytes(n);
    const char* text = reinterpret_cast<const char*>(bytes.data());
    // The view points into the source bytes, and a field with no zero byte yields all n
    // characters.
    size_t len = bytes.empty() ? 0 : strnlen(text, bytes.size());
    return std::string_view(text, len);
}

void ByteReader::Seek(size_t offset) {
    // Seeking to exactly the end is allowed, and a seek never clears an earlier failure.
    if (failed_ || offset > data_.size()) {
        failed_ = true;
        pos_ = data_.size();
        return;
    }
    pos_ = offset;
}
