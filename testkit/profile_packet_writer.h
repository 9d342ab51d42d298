// The server's profile answer (0xB8) as the shard sends it, and the forms a damaged one takes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

struct ProfileFields {
    uint32_t serial = 0;
    std::string title;
    std::u16string first;
    std::u16string second;
    // Without it the title and both texts have no terminator at the packet's end.
    bool terminated = true;
};

// Variable: serial, the 8-bit title and a zero byte, then each text as big-endian units and a
// zero unit.
std::vector<uint8_t> WriteProfilePacket(const ProfileFields& fields);

}  // namespace testkit
