// Builds IFF files for tests: nested FORMs and CHUNKs with their big-endian sizes filled in
// when each element ends, and an odd-sized CHUNK padded with one byte.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "testkit/byte_writer.h"

namespace testkit {

class IffWriter {
public:
    IffWriter& BeginForm(std::string_view type);
    IffWriter& BeginChunk(std::string_view tag);
    // Ends the innermost open element.
    IffWriter& End();
    IffWriter& Chunk(std::string_view tag, std::span<const uint8_t> data);

    // Contents of the open element.
    IffWriter& U8(uint8_t v) {
        w_.U8(v);
        return *this;
    }
    IffWriter& U32LE(uint32_t v) {
        w_.U32LE(v);
        return *this;
    }
    IffWriter& U32BE(uint32_t v) {
        w_.U32BE(v);
        return *this;
    }
    // The text and its terminating zero byte.
    IffWriter& Text(std::string_view text);
    // UTF-16 units, little-endian, and a terminating zero unit.
    IffWriter& WideText(std::u16string_view text);
    IffWriter& Bytes(std::span<const uint8_t> bytes) {
        w_.Bytes(bytes);
        return *this;
    }

    // Ends every open element and returns the file.
    std::vector<uint8_t> Take();

private:
    void Tag(std::string_view tag);

    ByteWriter w_;
    struct Open {
        size_t sizeOffset;
        bool chunk;
    };
    std::vector<Open> open_;
};

}  // namespace testkit
