// Server packets whose fields go to models kept elsewhere: the object property list 0xD6 (to the
// property-list cache), the buff records 0xDF (to the buff repository) and the mahjong table
// 0xDA (to the mahjong game). Every text is bounded by its cap and by the packet's end; a buff
// or mahjong packet that reaches past its end is dropped whole, a property list ends there.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "windows/world/mahjong_board.h"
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

struct MahjongPacket {
    uint32_t tableSerial = 0;
    uint16_t subCommand = 0;
    std::vector<CMahjongPlayer> players;
    std::vector<CMahjongTile> tiles;
    CMahjongState state;
};

// False for a list form above 1 and for a header cut short; the lines end at the first number
// 0 or at the packet's end.
bool DecodePropertyListPacket(std::span<const uint8_t> packet, PropertyListPacket& out);
bool DecodeBuffPacket(std::span<const uint8_t> packet, BuffPacket& out);
// False for a packet cut short; unknown sub-commands carry no fields.
bool DecodeMahjongPacket(std::span<const uint8_t> packet, MahjongPacket& out);

void HandlePropertyListPacket(std::span<const uint8_t> packet);
namespace PacketManager {
// 0xDF.
void HandlePacket(std::span<const uint8_t> packet);
}  // namespace PacketManager
void HandleMahjongPacket(std::span<const uint8_t> packet);
