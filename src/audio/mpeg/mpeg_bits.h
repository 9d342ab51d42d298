// Most-significant-bit-first reader over a buffer that the caller pads with at least 8 readable
// bytes past the last bit it will ask for; the position is in bits and is never checked here.
#pragma once

#include <cstdint>
#include <cstring>

namespace mpeg {

class BitCursor {
public:
    BitCursor() = default;
    BitCursor(const uint8_t* data, uint32_t bit_position) : data_(data), pos_(bit_position) {}

    const uint8_t* Data() const { return data_; }
    uint32_t Position() const { return pos_; }
    void SetPosition(uint32_t bit_position) { pos_ = bit_position; }
    void Skip(uint32_t bits) { pos_ += bits; }

    // The next n bits (0..25) without moving.
    uint32_t Peek(uint32_t n) const {
        uint32_t word;
        std::memcpy(&word, data_ + (pos_ >> 3), 4);
        word = __builtin_bswap32(word) << (pos_ & 7);
        return n == 0 ? 0 : word >> (32 - n);
    }
    // At least the next 57 bits, left-aligned in 64.
    uint64_t PeekWord() const {
        uint64_t word;
        std::memcpy(&word, data_ + (pos_ >> 3), 8);
        return __builtin_bswap64(word) << (pos_ & 7);
    }
    uint32_t Read(uint32_t n) {
        uint32_t v = Peek(n);
        pos_ += n;
        return v;
    }
    // Up to 32 bits.
    uint32_t ReadLong(uint32_t n) {
        if (n <= 16) {
            return Read(n);
        }
        uint32_t high = Read(n - 16);
        return (high << 16) | Read(16);
    }

private:
    const uint8_t* data_ = nullptr;
    uint32_t pos_ = 0;
};

}  // namespace mpeg
