// The mahjong table's game model: its players, tiles, dealer and wall-break indicators, seen from
// the viewer's seat.
#pragma once

#include <cstdint>
#include <string>

// One player of 0xDA: the serial, the seat and the unnamed fields passed through.
struct CMahjongPlayer {
    uint32_t serial = 0;
    uint8_t first = 0;
    uint8_t seat = 0;
    uint32_t third = 0;
    uint32_t fourth = 0;
    std::string name;  // at most 29 characters
    uint8_t last = 0;
    uint8_t GetSeat() const { return seat; }
};

// One tile: the two leading bytes, the position and three trailing bytes.
struct CMahjongTile {
    uint8_t first = 0;
    uint8_t second = 0;
    uint16_t x = 0;
    uint16_t y = 0;
    uint8_t third = 0, fourth = 0, fifth = 0;
};

// The table state of sub-command 5.
struct CMahjongState {
    uint32_t first = 0;
    uint8_t second = 0, third = 0, fourth = 0;
    uint16_t dealerX = 0, dealerY = 0;
    uint8_t fifth = 0;
    uint16_t wallX = 0, wallY = 0;
};

struct CMahjongGame {
    uint32_t tableSerial = 0;

    void SetViewSeat(uint8_t seat);
    // Turns a point within a width x height frame into the viewer's frame.
    void RotatePoint(int32_t x, int32_t y, int32_t& outX, int32_t& outY, int32_t width,
                     int32_t height);
    void UpdatePlayer(const CMahjongPlayer& player);
    void ClearPlayers();
    void AddPlayer(const CMahjongPlayer& player);
    void MoveTile(const CMahjongTile& tile);
    void SortByHeight();
    void Reset();
    void SetState(const CMahjongState& state);
    void MoveDealerIndicator(int32_t x, int32_t y);
    void MoveWallBreakIndicator(int32_t x, int32_t y);
};
