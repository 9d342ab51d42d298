// Server packets whose fields go to models kept elsewhere: the object property list 0xD6 (to the
// property-list cache), the buff records 0xDF (to the buff repository) and the mahjong table
// 0xDA (to the mahjong game). Every text is bounded by its cap and by the packet's end; a buff
// or mahjong packet that reaches past its end is dropped whole, a property list ends there.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "windows/world/mahjong/mahjong_board.h"
#include "world/actions/buff_repository.h"

inline constexpr size_t kPropertyArgumentUnits = 512;
inline constexpr size_t kBuffTextUnits = 100;
inline constexpr uint16_t kMaxBuffEntries = 20;

struct PropertyLine {
    uint32_t cliloc = 0;
    std::u16string arguments;  // at most 511 units
};

struct PropertyListPacket {
    uint32_t serial = 0;
    uint32_t revision = 0;
    std::vector<PropertyLine> lines;
};

struct BuffPacket {
    uint16_t type = 0;
    uint16_t count = 0;                // as sent; 0 removes the type
    std::vector<CBuffRecord> entries;  // at most 20
};

// A tile record of 0xDA, in the server's frame.
struct MahjongTileRecord {
    uint8_t id = 0, value = 0;
    uint16_t x = 0, y = 0;
    uint8_t z = 0, orientation = 0, flags = 0;
};

// The table state of sub-command 5, in the server's frame.
struct MahjongStateRecord {
    uint32_t options = 0;
    uint8_t die1 = 0, die2 = 0, dealerMark = 0;
    uint16_t dealerX = 0, dealerY = 0;
    uint8_t dealerDirection = 0;
    uint16_t wallX = 0, wallY = 0;
};

struct MahjongPacket {
    uint32_t tableSerial = 0;
    uint16_t subCommand = 0;
    std::vector<CMahjongPlayer> players;  // seats as the server numbers them
    std::vector<MahjongTileRecord> tiles;
    MahjongStateRecord state;
};

// False for a list form above 1 and for a header cut short; the lines end at the first number
// 0 or at the packet's end.
bool DecodePropertyListPacket(std::span<const uint8_t> packet, PropertyListPacket& out);
bool DecodeBuffPacket(std::span<const uint8_t> packet, BuffPacket& out);
// False for a packet cut short; unknown sub-commands carry no fields. Records are kept as sent;
// the handler drops those whose seats, orientations or directions lie outside 0 to 3.
bool DecodeMahjongPacket(std::span<const uint8_t> packet, MahjongPacket& out);

void HandlePropertyListPacket(std::span<const uint8_t> packet);
namespace PacketManager {
// 0xDF.
void HandlePacket(std::span<const uint8_t> packet);
}  // namespace PacketManager
void HandleMahjongPacket(std::span<const uint8_t> packet);
