// The test shard's mahjong table: a table item beside the player whose use opens the board with
// the player seated at the bottom as its operator and Ann at the top, a wall of tiles in the
// middle and both hands dealt. The player's requests (0xDA) are applied and echoed as the
// server's records; after each of the player's tile moves Ann moves one of her tiles too.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/testshard/shard_packets.h"

namespace testshard {

class ShardMahjong {
public:
    static constexpr int kTiles = 136;

    // The table serial, the player's and Ann's serials and names.
    void Seat(uint32_t table, uint32_t player, std::string playerName, uint32_t ann);
    uint32_t Table() const { return table_; }
    // The messages that open the board: 25, the players (2), the tiles (4) and the state (5).
    std::vector<Packet> Open() const;
    // The answers to a request, and what the shard notes of it (empty for none).
    std::vector<Packet> OnRequest(const Packet& request, std::string& note);

private:
    struct Tile {
        uint8_t value = 0;
        uint16_t x = 0, y = 0;
        uint8_t z = 0, orientation = 0, flags = 0;
    };
    struct Player {
        uint32_t serial = 0;
        uint8_t role = 0, seat = 0;
        uint32_t score = 0, flags = 0;
        std::string name;
    };

    Packet Message(uint16_t sub, const Packet& fields) const;
    Packet TileRecord(int id) const;
    Packet Players() const;
    Packet State() const;

    uint32_t table_ = 0;
    std::array<Tile, kTiles> tiles_{};
    std::array<Player, 2> players_{};
    uint32_t options_ = 1;
    uint8_t die1_ = 3, die2_ = 5, dealerMark_ = 1, dealerDirection_ = 0;
    uint16_t dealerX_ = 560, dealerY_ = 560, wallX_ = 100, wallY_ = 100;
    int annMoves_ = 0;
    uint32_t rolls_ = 0;
};

}  // namespace testshard
