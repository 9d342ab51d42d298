// Writes the server's property list 0xD6, buff records 0xDF and mahjong table 0xDA packets from
// their formats.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testkit {

struct PropertyLineSpec {
    uint32_t cliloc = 0;
    std::u16string arguments;
    std::optional<uint16_t> byteCount;  // the stated count; the text's own size when unset
};

std::vector<uint8_t> PropertyListPacketBytes(uint16_t form, uint32_t serial, uint32_t revision,
                                             const std::vector<PropertyLineSpec>& lines,
                                             bool terminated = true);

struct BuffEntrySpec {
    uint16_t subType = 0, component = 0, number = 0, fourth = 0;
    uint8_t byteValue = 0;
    uint8_t flags[3] = {};
    uint16_t duration = 0;
    uint32_t clilocs[3] = {};
    std::u16string texts[3];
};

// `count` is the stated entry count; the entries written may be fewer or more.
std::vector<uint8_t> BuffPacketBytes(uint32_t serial, uint16_t type, uint16_t count,
                                     const std::vector<BuffEntrySpec>& entries);

struct MahjongPlayerSpec {
    uint32_t serial = 0;
    uint8_t role = 0, seat = 0;
    uint32_t score = 0, flags = 0;
    std::string name;  // written into 30 bytes, cut or padded
    uint8_t nameFlag = 0;
};
struct MahjongTileSpec {
    uint8_t id = 0, value = 0;
    uint16_t x = 0, y = 0;
    uint8_t z = 0, orientation = 0, flags = 0;
};
struct MahjongStateSpec {
    uint32_t options = 0;
    uint8_t die1 = 1, die2 = 1, dealerMark = 0;
    uint16_t dealerX = 0, dealerY = 0;
    uint8_t dealerDirection = 0;
    uint16_t wallX = 0, wallY = 0;
};

std::vector<uint8_t> MahjongPlayerBytes(const MahjongPlayerSpec& p);
std::vector<uint8_t> MahjongTileBytes(const MahjongTileSpec& t);
// The state record of sub-command 5.
std::vector<uint8_t> MahjongStateBytes(const MahjongStateSpec& s);
// The table serial, the sub-command, then the fields as given.
std::vector<uint8_t> MahjongPacketBytes(uint32_t table, uint16_t subCommand,
                                        const std::vector<uint8_t>& fields);

}  // namespace testkit
