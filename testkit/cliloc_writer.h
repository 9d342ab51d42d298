// Builds localized-string ("cliloc") files for tests: a 6-byte header, then one record per text
// {u32 id, flag byte, u16 length, UTF-8 bytes}, all little-endian.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "testkit/byte_writer.h"

namespace testkit {

class ClilocWriter {
public:
    ClilocWriter();
    ClilocWriter& Add(uint32_t id, std::string_view utf8);
    // A record whose length field claims `claimed` bytes while only `text` follows (damaged).
    ClilocWriter& AddClaiming(uint32_t id, uint16_t claimed, std::string_view text);
    std::vector<uint8_t> Take() { return w_.Take(); }

private:
    ByteWriter w_;
};

}  // namespace testkit
